/*
 * Plays systemd-resolved in a child process. D-Bus calls are appended to a record file and change
 * the servers and routing kept per link; the optional stub resolver consults that state for each
 * query it forwards, so a changed link counts from the next query on. Both run on one event loop,
 * so the state needs no lock.
 */
#include "support/resolved_standin.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QTextStream>
#include <QUdpSocket>

#include <net/if.h>

namespace corvanta::test {

ResolvedStandIn::ResolvedStandIn(QString record, QHostAddress fallback) : record_(std::move(record)), fallback_(std::move(fallback)) {}

bool ResolvedStandIn::handleMessage(const QDBusMessage &message, const QDBusConnection &connection) {
    // False leaves the reply to Qt, which answers with an error of its own.
    if (message.interface() != QLatin1String("org.freedesktop.resolve1.Manager"))
        return false;
    // A missing argument becomes 0, which no interface has as its index, so such a call ends as
    // NoSuchLink too. Calls refused here are not recorded.
    const int index = message.arguments().value(0).toInt();
    char name[IF_NAMESIZE];
    if (!::if_indextoname(unsigned(index), name)) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.resolve1.NoSuchLink"), QStringLiteral("No such link")));
        return true;
    }
    QString line = message.member() + QLatin1Char(' ') + QString::number(index);
    // Qt hands over an array of structures undecoded, to be read step by step below. The const
    // matters: it picks the reading overloads of beginArray() and beginStructure(), where the
    // others would start writing.
    const QDBusArgument list = message.arguments().value(1).value<QDBusArgument>();
    if (message.member() == QLatin1String("SetLinkDNS")) {
        QList<QHostAddress> servers;
        list.beginArray();
        while (!list.atEnd()) {
            int family = 0;
            QByteArray bytes;
            list.beginStructure();
            list >> family >> bytes;
            list.endStructure();
            // Only IPv4 servers are kept and recorded. The bytes come in network order: 10, 66, 0,
            // 1 gives 0x0A420001, which is 10.66.0.1. The cast to quint8 keeps bytes above 127
            // from being sign-extended.
            if (bytes.size() == 4)
                servers << QHostAddress(quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 | quint32(quint8(bytes[2])) << 8
                                        | quint32(quint8(bytes[3])));
        }
        list.endArray();
        for (const QHostAddress &server : std::as_const(servers))
            line += QLatin1Char(' ') + server.toString();
        links_[index].servers = servers;
    } else if (message.member() == QLatin1String("SetLinkDomains")) {
        list.beginArray();
        while (!list.atEnd()) {
            QString domain;
            bool routing = false;
            list.beginStructure();
            list >> domain >> routing;
            list.endStructure();
            line += QLatin1Char(' ') + (routing ? QStringLiteral("~") : QString()) + domain;
            links_[index].everyName = links_[index].everyName || (routing && domain == QLatin1String("."));
        }
        list.endArray();
    } else if (message.member() == QLatin1String("RevertLink")) {
        links_.remove(index);
    }
    QFile file(record_);
    if (file.open(QIODevice::Append))
        file.write(line.toUtf8() + '\n');
    // The path escapes the first digit of the index as its hexadecimal character code, and digits
    // have the codes 30 to 39: link 5 becomes _35, link 12 becomes _312.
    if (message.member() == QLatin1String("GetLink"))
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/resolve1/link/_3") + QString::number(index)))));
    else
        connection.send(message.createReply());
    return true;
}

QHostAddress ResolvedStandIn::upstream() const {
    // QMap goes by interface index, so of several links that qualify the lowest index wins.
    for (const Link &link : links_) {
        if (link.everyName && !link.servers.isEmpty())
            return link.servers.first();
    }
    return fallback_;
}

int runResolvedStandIn(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[2]), QStringLiteral("standin"));
    ResolvedStandIn object(QString::fromLocal8Bit(argv[3]), argc > 4 ? QHostAddress(QString::fromLatin1(argv[4])) : QHostAddress());
    // The object goes up before the name, so that a caller that sees the name also finds the
    // object.
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/resolve1"), &object)
        || !bus.registerService(QStringLiteral("org.freedesktop.resolve1")))
        return 1;
    QUdpSocket stub;
    if (argc > 4) {
        if (!stub.bind(QHostAddress(QStringLiteral("127.0.0.53")), 53))
            return 1;
        QObject::connect(&stub, &QUdpSocket::readyRead, &stub, [&] {
            while (stub.hasPendingDatagrams()) {
                QHostAddress from;
                quint16 port = 0;
                QByteArray query(int(stub.pendingDatagramSize()), '\0');
                stub.readDatagram(query.data(), query.size(), &from, &port);
                // A socket per query keeps a late answer to an earlier query from being taken for
                // this one. The wait blocks the event loop for up to 3 seconds; without an answer
                // the client gets none either.
                QUdpSocket upstream;
                upstream.writeDatagram(query, object.upstream(), 53);
                if (upstream.waitForReadyRead(3000)) {
                    QByteArray answer(int(upstream.pendingDatagramSize()), '\0');
                    upstream.readDatagram(answer.data(), answer.size());
                    stub.writeDatagram(answer, from, port);
                }
            }
        });
    }
    // Comes after all registrations and the bind; Qt::endl also flushes, so a parent reading
    // through a pipe sees it at once.
    out << "ready" << Qt::endl;
    return app.exec();
}

QByteArray openSystemBusConfig(const QString &address) {
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                          "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig><type>system</type><listen>%1</listen><auth>EXTERNAL</auth>"
                          "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/><allow send_type=\"method_call\"/>"
                          "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n")
        .arg(address)
        .toUtf8();
}

} // namespace corvanta::test
