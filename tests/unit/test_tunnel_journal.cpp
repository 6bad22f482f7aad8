// The tunnel's journal read back as hostile: what a later process undoes or
// puts in place again is only what this service writes, and a block is kept
// as its exceptions, never as rule text.
#include "tunneld/engine/tunnel_journal.h"
#include "tunneld/engine/tunnel_routing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;

namespace {

const QString kInterface = QStringLiteral("corvanta0");

} // namespace

class TestTunnelJournal : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    std::optional<TunnelJournal::Record> readBack(const QJsonObject &root) {
        const QString path = dir_.filePath(QStringLiteral("corvanta0.journal"));
        writePrivateFile(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
        return TunnelJournal(path, kInterface).read();
    }

private Q_SLOTS:
    // One entry per row: kept when it is one the service writes.
    void entriesAreChecked_data() {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<bool>("kept");
        const auto sysctl = [](const QString &key, const char *expect, const char *restore) {
            return QJsonObject{{QStringLiteral("kind"), QStringLiteral("sysctl")}, {QStringLiteral("value"), key},
                               {QStringLiteral("expect"), QLatin1String(expect)}, {QStringLiteral("restore"), QLatin1String(restore)}};
        };
        const auto resolvconf = [](const char *name) {
            return QJsonObject{{QStringLiteral("kind"), QStringLiteral("resolvconf")}, {QStringLiteral("value"), QLatin1String(name)}};
        };
        QTest::newRow("the mark's setting") << sysctl(kSrcValidMark, "1", "0") << true;
        QTest::newRow("a setting outside the network's") << sysctl(QStringLiteral("net/../kernel/core_pattern"), "1", "|/tmp/x") << false;
        QTest::newRow("another network setting") << sysctl(QStringLiteral("net/ipv4/ip_forward"), "1", "0") << false;
        QTest::newRow("a value that is no number") << sysctl(kSrcValidMark, "1", "1 2") << false;
        QTest::newRow("resolvconf entry of the interface") << resolvconf("corvanta0") << true;
        QTest::newRow("resolvconf entry for the tun order") << resolvconf("tun.corvanta0") << true;
        QTest::newRow("resolvconf entry of another name") << resolvconf("eth0") << false;
        QTest::newRow("resolvconf entry as an option") << resolvconf("-u") << false;
    }
    void entriesAreChecked() {
        QFETCH(QJsonObject, entry);
        QFETCH(bool, kept);
        const auto record = readBack({{QStringLiteral("interface"), kInterface}, {QStringLiteral("entries"), QJsonArray{entry}}});
        QVERIFY(record);
        QCOMPARE(record->entries.size(), kept ? 1 : 0);
        QVERIFY(!record->hasUnknown);
    }

    // The block's exceptions round-trip; an address not in its plain form
    // (a zone, text after it) or a port out of range is left out, and a
    // block kept as rule text (as earlier versions wrote it) is never read.
    void blockIsTyped() {
        FirewallExceptions exceptions;
        exceptions.allowLocalNetwork = true;
        exceptions.services = {{QHostAddress(QStringLiteral("192.0.2.10")), 443}, {QHostAddress(QStringLiteral("2001:db8::10")), 8443}};
        exceptions.serviceUid = 1000;
        QJsonObject kept = exceptionsToJson(exceptions);
        QCOMPARE(exceptionsFromJson(kept), exceptions);

        QJsonArray services = kept.value(QStringLiteral("services")).toArray();
        for (const char *address : {"2001:db8::1%eth0", "192.0.2.1 tcp dport 22 accept", "2001:DB8::1"})
            services.append(QJsonObject{{QStringLiteral("address"), QLatin1String(address)}, {QStringLiteral("port"), 22}});
        services.append(QJsonObject{{QStringLiteral("address"), QStringLiteral("192.0.2.11")}, {QStringLiteral("port"), 70000}});
        kept.insert(QStringLiteral("services"), services);
        QCOMPARE(exceptionsFromJson(kept), exceptions);

        const QJsonObject held{{QStringLiteral("interface"), kInterface}, {QStringLiteral("held"), true}, {QStringLiteral("killSwitch"), true},
                               {QStringLiteral("blockExceptions"), kept}};
        const auto typed = readBack(held);
        QVERIFY(typed && typed->block);
        QCOMPARE(typed->block->exceptions, exceptions);

        QJsonObject text = held;
        text.remove(QStringLiteral("blockExceptions"));
        text.insert(QStringLiteral("block"), QStringLiteral("table inet corvanta { }\nflush ruleset\n"));
        const auto older = readBack(text);
        QVERIFY(older);
        QVERIFY(older->hasUnknown);
        QVERIFY(!older->block);
    }
};

QTEST_GUILESS_MAIN(TestTunnelJournal)
#include "test_tunnel_journal.moc"
