#pragma once

#include <QHostAddress>
#include <QTcpServer>

namespace corvanta::test {

// A port on loopback that nothing listens on.
inline quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace corvanta::test
