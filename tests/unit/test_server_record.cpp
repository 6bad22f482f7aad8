// The saved server record, the kill switch and the exact configuration text.
#include "core/keys.h"
#include "controller/tunnel/server_record.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;

namespace {
// Runs the event loop until the coroutine ends and returns its result, so a plain test slot can
// use the record's asynchronous getters. The task is moved because a QCoro task cannot be copied.
template<typename T>
T await(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}
} // namespace

class TestServerRecord : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after the directory, so both stores are destroyed before the directory and its file
    // are removed.
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<ProtectedStore> secrets;
    // Hands out raw pointers while the fixture keeps ownership. A record built from them must not
    // be used after the next init(), which replaces both stores.
    Stores stores() { return {preferences.get(), secrets.get()}; }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // what an earlier one stored. The directory itself is shared, which is why the file has to go
    // before the store is opened.
    void init() {
        QFile::remove(dir.filePath(QStringLiteral("p.json")));
        preferences = PreferenceStore::open(dir.filePath(QStringLiteral("p.json")));
        secrets = std::make_unique<ProtectedStore>(nullptr);
    }

    // The stored text, the setting read from it and the routes it gives: an
    // unrecognised text is kept as it is and routes like "yes".
    void configurationText_data() {
        QTest::addColumn<QVariant>("killSwitch"); // null: never set
        QTest::addColumn<KillSwitch>("setting");
        QTest::addColumn<QString>("allowedIps");
        QTest::newRow("no entry") << QVariant() << KillSwitch::Off << QStringLiteral("0.0.0.0/1, 128.0.0.0/1, ::/1, 8000::/1");
        QTest::newRow("no") << QVariant(QStringLiteral("no")) << KillSwitch::Off
                            << QStringLiteral("0.0.0.0/1, 128.0.0.0/1, ::/1, 8000::/1");
        QTest::newRow("yes") << QVariant(QStringLiteral("yes")) << KillSwitch::On << QStringLiteral("0.0.0.0/0, ::/0");
        // Matching is case-sensitive: "No" is not "no". It therefore gets the full routes of
        // "yes", not the half routes of "no".
        QTest::newRow("No") << QVariant(QStringLiteral("No")) << KillSwitch::Unrecognised << QStringLiteral("0.0.0.0/0, ::/0");
        QTest::newRow("empty") << QVariant(QString(QLatin1String(""))) << KillSwitch::Unrecognised
                               << QStringLiteral("0.0.0.0/0, ::/0");
    }
    void configurationText() {
        QFETCH(QVariant, killSwitch);
        QFETCH(KillSwitch, setting);
        QFETCH(QString, allowedIps);
        ServerRecord record(stores());
        // The "no entry" row must leave the key absent, because the getter is tested on a missing
        // entry as well as on stored text.
        if (!killSwitch.isNull())
            await(preferences->setString(keys::killSwitch, killSwitch.toString()));
        const KillSwitch value = await(record.getKillSwitchValue());
        QCOMPARE(value, setting);
        // Reading leaves the stored text as it was.
        QCOMPARE(preferences->getString(keys::killSwitch),
                 killSwitch.isNull() ? std::nullopt : std::optional<QString>(killSwitch.toString()));

        // The reply carries its own AllowedIPs, yet the rows for "no" and "no entry" expect half
        // routes. The routes in the text come from the kill switch, not from the reply.
        // Peer_PublicKey is stored but has no line in the text either; the [Peer] section uses
        // PublicKey.
        const QByteArray reply = R"({"message":"success","PrivateKey":"cPriv=","PublicKey":"sPub=","Peer_PublicKey":"cPub=",
            "Address":"10.66.0.7/32","DNS":"10.66.0.1","AllowedIPs":"0.0.0.0/0, ::/0","Endpoint":"192.0.2.1:51820","PersistentKeepalive":25})";
        record.saveWireGuardCredentials(QJsonDocument::fromJson(reply).object());
        // The comparison is exact to the last character: ten lines ending in a newline, then an
        // eleventh of eight spaces without one. The keepalive arrives as a JSON number and is
        // written as plain digits.
        const QString expected = QStringLiteral(
                                     "[Interface]\n"
                                     "PrivateKey = cPriv=\n"
                                     "Address = 10.66.0.7/32\n"
                                     "DNS = 10.66.0.1\n"
                                     "\n"
                                     "[Peer]\n"
                                     "PublicKey = sPub=\n"
                                     "AllowedIPs = %1\n"
                                     "PersistentKeepalive = 25\n"
                                     "Endpoint = 192.0.2.1:51820\n"
                                     "        ")
                                     .arg(allowedIps);
        QCOMPARE(ServerRecord::buildConfiguration(record.load(), ServerRecord::allowedIpsFor(value)), expected);
    }

    // A missing entry is no error: load() still lists each key, and the builder writes its line
    // with nothing after the equals sign.
    void emptyStoreStillGivesElevenLines() {
        ServerRecord record(stores());
        const ServerMap map = record.load();
        // Four host fields plus the eight connection fields.
        QCOMPARE(map.entries().size(), 12);
        QStringList keys;
        for (const auto &[key, value] : map.entries()) {
            keys << key;
            // QString comparison treats null and empty as equal, so this does not fix which of the
            // two load() returns.
            QCOMPARE(value, QString());
        }
        // Comparing lists also fixes the order of the entries, not just which keys are there.
        QCOMPARE(keys, (QStringList{"host_ip", "host_name", "host_country", "host_state", "PrivateKey", "PublicKey", "Peer_PublicKey",
                                    "Address", "DNS", "AllowedIPs", "Endpoint", "PersistentKeepalive"}));
        // The map shows a missing entry as empty text, while these getters return an empty
        // optional for the same missing entry.
        QVERIFY(!record.hostState());
        QVERIFY(!record.hostCountry());
        QCOMPARE(ServerRecord::buildConfiguration(map, ServerRecord::allowedIpsFor(KillSwitch::Off)),
                 QStringLiteral("[Interface]\nPrivateKey = \nAddress = \nDNS = \n\n[Peer]\nPublicKey = \n"
                                "AllowedIPs = 0.0.0.0/1, 128.0.0.0/1, ::/1, 8000::/1\nPersistentKeepalive = \nEndpoint = \n        "));
    }

    void credentialValuesAreStoredAsText_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("number") << QByteArray(R"({"PersistentKeepalive":25})") << "PersistentKeepalive" << "25";
        // A JSON null is not skipped: it is stored as the four letters "null".
        QTest::newRow("null") << QByteArray(R"({"DNS":null})") << "DNS" << "null";
        QTest::newRow("true") << QByteArray(R"({"flag":true})") << "flag" << "true";
        QTest::newRow("false") << QByteArray(R"({"flag":false})") << "flag" << "false";
        QTest::newRow("text") << QByteArray(R"({"message":"success"})") << "message" << "success";
        // A key in the reply is used as the preference key unchanged, so a reply can overwrite a
        // host field that was stored before.
        QTest::newRow("like another key") << QByteArray(R"({"host_ip":"198.51.100.9"})") << "host_ip" << "198.51.100.9";
    }
    void credentialValuesAreStoredAsText() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        preferences->setString(keys::hostIp, QStringLiteral("203.0.113.1"));
        // A temporary record is enough, since the saved values live in the stores and are read
        // back from there.
        ServerRecord(stores()).saveWireGuardCredentials(QJsonDocument::fromJson(reply).object());
        QCOMPARE(preferences->getString(key), std::optional<QString>(stored));
    }

    // Follows the private key through a save and a load: it is split off into the protected store,
    // and load() merges it back under the same key as the other fields.
    void privateKeyGoesToTheProtectedStore() {
        ServerRecord record(stores());
        record.saveWireGuardCredentials(QJsonDocument::fromJson(R"({"PrivateKey":"secret=","DNS":null})").object());
        QCOMPARE(secrets->get(keys::privateKey), std::optional<QString>(QStringLiteral("secret=")));
        // Without this check, a save that wrote the key to both stores would pass unnoticed.
        QVERIFY(!preferences->containsKey(keys::privateKey));
        QCOMPARE(record.load().value(keys::privateKey), QStringLiteral("secret="));
        const QString configuration = ServerRecord::buildConfiguration(record.load(), ServerRecord::kHalfRoutes);
        // The newlines on both sides make this match a whole line. The stored text "null" reaches
        // the configuration as it is.
        QVERIFY(configuration.contains(QStringLiteral("\nDNS = null\n")));
    }

    // A key that was written gives an optional with a value, and one that was never written gives
    // none, so a caller can tell the two apart.
    void displayFieldsTellAbsentFromEmpty() {
        ServerRecord record(stores());
        preferences->setString(keys::hostState, QString(QLatin1String("")));
        QCOMPARE(record.hostState(), std::optional<QString>(QString()));
        QVERIFY(!record.hostCountry());
    }
};

// Provides a QCoreApplication without any GUI, which the event loop in await() needs.
QTEST_GUILESS_MAIN(TestServerRecord)
#include "test_server_record.moc"
