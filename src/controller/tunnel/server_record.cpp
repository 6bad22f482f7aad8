/*
 * Carries server and credential values from JSON replies into the stores, and from there into the
 * text a tunnel is started with. Saving renders each JSON value as text and puts the private key
 * in the secret store, the others in the preferences. Loading joins both into one ordered map,
 * from which the configuration is written. Allowed routes are passed in separately, chosen by the
 * kill switch.
 */
#include "controller/tunnel/server_record.h"

#include "core/keys.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace corvanta {

const QStringList &ServerMap::keys() {
    // Before "::" only namespaces and types are looked up, so keys:: means the namespace here, not
    // this method. The list's order becomes the order of a loaded map.
    static const QStringList order{
        keys::hostIp, keys::hostName, keys::hostCountry, keys::hostState,
        keys::privateKey, keys::publicKey, keys::peerPublicKey, keys::address,
        keys::dns, keys::allowedIps, keys::endpoint, keys::persistentKeepalive,
    };
    return order;
}

QString ServerMap::value(const QString &key) const {
    for (const auto &[k, v] : entries_) {
        if (k == key)
            return v;
    }
    return QString();
}

// Replacing in place keeps one entry per key, at its first position; value() stops at the first
// match and relies on that.
void ServerMap::insert(const QString &key, const QString &value) {
    for (auto &entry : entries_) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    entries_.append({key, value});
}

std::optional<QString> ServerRecord::hostState() const {
    return stores_.preferences->getString(keys::hostState);
}

std::optional<QString> ServerRecord::hostCountry() const {
    return stores_.preferences->getString(keys::hostCountry);
}

ServerMap ServerRecord::load() const {
    ServerMap map;
    for (const QString &key : ServerMap::keys()) {
        // The choice of store must match saveWireGuardCredentials, or the key would be looked for
        // where it was never written. Absent values become empty texts, so the map holds every
        // listed key.
        const auto value = key == keys::privateKey ? stores_.secrets->get(key) : stores_.preferences->getString(key);
        map.insert(key, value.value_or(QString()));
    }
    return map;
}

QCoro::Task<KillSwitch> ServerRecord::getKillSwitchValue() const {
    co_return killSwitchFromStored(stores_.preferences->getString(keys::killSwitch));
}

QCoro::Task<> ServerRecord::setKillSwitchValue(bool on) const {
    co_await stores_.preferences->setString(keys::killSwitch, switchStoredText(on));
}

QString ServerRecord::renderValue(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers lose their decimal point: 25.0 gives "25". The bound is 2^53, below which
        // a double holds each integer exactly and the cast cannot overflow. Others get 17 digits,
        // enough to read the same double back.
        if (std::trunc(number) == number && std::abs(number) < 9.007199254740992e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

// Each entry of the reply is stored, whether or not ServerMap lists it, and a JSON null is stored
// as the text "null". Keys absent from the reply keep their earlier values.
void ServerRecord::saveWireGuardCredentials(const QJsonObject &credentials) const {
    for (auto it = credentials.begin(); it != credentials.end(); ++it) {
        const QString text = renderValue(it.value());
        if (it.key() == keys::privateKey)
            stores_.secrets->set(it.key(), text);
        else
            stores_.preferences->setString(it.key(), text);
    }
}

// Only Off selects the half routes; any other value gets the default ones.
QString ServerRecord::allowedIpsFor(KillSwitch killSwitch) {
    return killSwitch == KillSwitch::Off ? kHalfRoutes : kDefaultRoutes;
}

// Values go in unescaped, and an absent one leaves its line blank after the equals sign. The
// peer's key is read from publicKey, not peerPublicKey, and the map's own allowedIps entry is
// ignored in favour of the argument.
QString ServerRecord::buildConfiguration(const ServerMap &map, const QString &allowedIps) {
    return QStringLiteral("[Interface]\nPrivateKey = ") + map.value(keys::privateKey) +
           QStringLiteral("\nAddress = ") + map.value(keys::address) +
           QStringLiteral("\nDNS = ") + map.value(keys::dns) +
           QStringLiteral("\n\n[Peer]\nPublicKey = ") + map.value(keys::publicKey) +
           QStringLiteral("\nAllowedIPs = ") + allowedIps +
           QStringLiteral("\nPersistentKeepalive = ") + map.value(keys::persistentKeepalive) +
           QStringLiteral("\nEndpoint = ") + map.value(keys::endpoint) +
           QStringLiteral("\n        ");
}

} // namespace corvanta
