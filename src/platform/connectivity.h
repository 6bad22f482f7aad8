#pragma once

#include <QList>
#include <QObject>

namespace corvanta {

enum class ConnectionKind { none, wifi, ethernet, mobile, vpn, bluetooth, other };

// Reports, on every change, the machine's current connection kinds; a list
// holding only ConnectionKind::none means there is no connection.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QList<ConnectionKind> current() const = 0;

Q_SIGNALS:
    void changed(QList<corvanta::ConnectionKind> kinds);
};

} // namespace corvanta
