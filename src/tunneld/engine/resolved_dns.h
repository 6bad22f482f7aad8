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

// Gives the link's DNS settings back to resolved's own configuration.
// Yields "" on success, otherwise the error.
QCoro::Task<QString> revertLink(int interfaceIndex);

// Whether systemd-resolved runs on the system bus and manages the link with
// `interfaceIndex` in its network namespace (resolved sees the namespace it
// runs in only). Never starts resolved.
QCoro::Task<bool> resolvedKnowsLink(int interfaceIndex);

// The process id of systemd-resolved on the system bus; 0 when it does not run.
QCoro::Task<uint> resolvedProcessId();

} // namespace corvanta
