#pragma once

#include "platform/linux/linux_tunnel_control.h"
#include "platform/tunnel_cleanup.h"
#include "platform/tunnel_control.h"
#include "tunneld/polkit_authority.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

namespace corvanta {

// The tunnel service's object on the system bus: the tunnel control of the
// client, offered to callers that polkit authorises. The service owns the
// tunnel and its interface name; a caller hands in nothing but the
// configuration text, which is checked here again as strictly as the
// client checks it.
//
// Calls are authorised and handed to the tunnel control in the order they
// arrive. A refused call gets org.freedesktop.DBus.Error.AccessDenied and
// changes nothing; a call that fails gets com.corvanta.corvantavpn.Tunnel.Error.Failed
// with the reason. Every public slot is a method of the interface.
class TunnelService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.corvanta.corvantavpn.Tunnel")
    // The last stage the tunnel reported ("connected", ...), "" before any.
    Q_PROPERTY(QString Stage READ stage)
    Q_PROPERTY(QString InterfaceName READ interfaceName CONSTANT)

public:
    TunnelService(TunnelControl &control, TunnelCleanup &cleanup, QString interfaceName, QDBusConnection bus,
                  PolkitAuthority &authority, QObject *parent = nullptr);

    QString stage() const;
    QString interfaceName() const { return interfaceName_; }

public Q_SLOTS:
    // Ready for a start; picks up a tunnel left up by an earlier run.
    void Initialize();
    // Brings the tunnel up from a configuration text; progress comes as StageChanged.
    void Start(const QString &configuration);
    void Stop();
    // The clean-up of a left-over interface and of a left-over wireguard-go,
    // each with its exit code and error output.
    int RemoveAdapters(QString &errorOutput);
    int DeleteService(QString &errorOutput);

Q_SIGNALS:
    void StageChanged(const QString &stage);

private:
    enum class Request { initialize, start, stop, removeAdapters, deleteService };

    void accept(Request request, QString configuration = {});
    QCoro::Task<> serve(QDBusMessage call, Request request, QString configuration);
    QCoro::Task<QVariantList> perform(Request request, QString configuration);

    TunnelControl &control_;
    TunnelCleanup &cleanup_;
    const QString interfaceName_;
    QDBusConnection bus_;
    PolkitAuthority &authority_;
    std::shared_ptr<RequestQueue> arrivals_;
};

} // namespace corvanta
