#pragma once

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>

namespace corvanta {

// Gives the link with `interfaceIndex` the DNS servers `servers` in
// systemd-resolved, over its D-Bus interface on the system bus, and makes it
// the way for every name ("~."). Yields "" on success, otherwise the error.
// Undone by reverting the link (or by deleting the interface).
QCoro::Task<QString> setLinkDns(int interfaceIndex, QList<QHostAddress> servers);

} // namespace corvanta
