#pragma once

#include "core/stores.h"
#include "core/switch_setting.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace corvanta {

// The saved server map: exactly the twelve record entries, in their fixed
// order, each the stored text or "" when absent.
class ServerMap {
public:
    static const QStringList &keys();

    QString value(const QString &key) const;
    const QList<QPair<QString, QString>> &entries() const { return entries_; }
    void insert(const QString &key, const QString &value);

private:
    QList<QPair<QString, QString>> entries_;
};

// The chosen location and the WireGuard credentials issued for it, kept in the
// stores across runs, and the configuration text built from them.
class ServerRecord {
public:
    // Without the kill switch all traffic still goes into the tunnel through
    // routes that do not replace the machine's default routes; the IPv6
    // halves keep IPv6 from leaving beside the tunnel.
    static inline const QString kHalfRoutes = QStringLiteral("0.0.0.0/1, 128.0.0.0/1, ::/1, 8000::/1");
    static inline const QString kDefaultRoutes = QStringLiteral("0.0.0.0/0, ::/0");

    explicit ServerRecord(Stores stores) : stores_(stores) {}

    // The two display fields: no value when the key is absent.
    std::optional<QString> hostState() const;
    std::optional<QString> hostCountry() const;
    // The twelve-entry map (PrivateKey from the protected store).
    ServerMap load() const;

    // The kill-switch setting as stored now.
    QCoro::Task<KillSwitch> getKillSwitchValue() const;
    // Stores the switch's position; completes when the store has written it.
    QCoro::Task<> setKillSwitchValue(bool on) const;

    // Stores every member of a credentials reply under its own name, rendered
    // as text; PrivateKey goes to the protected store. Writes are not awaited:
    // the stores' in-memory view changes at once.
    void saveWireGuardCredentials(const QJsonObject &credentials) const;
    static QString renderValue(const QJsonValue &value);

    // The half routes when the kill switch is off, the default routes
    // otherwise (an unrecognised stored text included).
    static QString allowedIpsFor(KillSwitch killSwitch);
    static QString buildConfiguration(const ServerMap &map, const QString &allowedIps);

private:
    Stores stores_;
};

} // namespace corvanta
