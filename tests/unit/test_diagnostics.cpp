// The diagnostics file: every kind of secret a log may carry is masked in
// the text the user sees and in the file saved, the rest of each line kept;
// the file holds each part, and the log's last lines only.
#include "core/secret_mask.h"
#include "home/diagnostics.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;

namespace {

const QString kMask = QStringLiteral("********");
// A WireGuard key as a real one looks: 32 bytes in base64.
const QString kKey = QStringLiteral("yAnz5TF+lXXJte14tji3zlMNq+hd2rYUIgJBgB3fBmk=");

QCoro::Task<TunnelReport> connectedReport() {
    TunnelReport report;
    report.available = true;
    report.stage = QStringLiteral("connected");
    report.interfaceName = QStringLiteral("corvanta0");
    report.firewallPolicy = QStringLiteral("connected");
    report.firewallTable = true;
    report.killSwitch = true;
    report.routes = {QStringLiteral("IPv4 route 0.0.0.0/1 table 51820")};
    report.rules = {QStringLiteral("IPv4 rule not fwmark 51820 table 51820")};
    report.dns = QStringLiteral("resolved");
    report.dnsServers = {QStringLiteral("10.66.0.1")};
    report.mtu = 1420;
    report.serviceVersion = QStringLiteral("0.1.0");
    report.wireGuard = QStringLiteral("kernel module 1.0.0");
    co_return report;
}

} // namespace

class TestDiagnostics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One line per kind of secret: the line as logged, the secret, and what
    // must be left of the line around it.
    void masksEverySecretKind_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("kept");
        QTest::newRow("JSON token") << QStringLiteral(R"(<-- 200 {"token":"eyJhbGciOiJIUzI1NiJ9.abc.def","plan":"pro"})")
                                    << QStringLiteral("eyJhbGciOiJIUzI1NiJ9.abc.def") << QStringLiteral(R"("plan":"pro")");
        QTest::newRow("JSON password") << QStringLiteral(R"(--> POST /api/login {"email":"demo@corvanta.test", "password" : "hunter2 & more"})")
                                       << QStringLiteral("hunter2 & more") << QStringLiteral("demo@corvanta.test");
        QTest::newRow("JSON private_key") << QStringLiteral(R"({"private_key":"%1","Address":"10.66.0.2/32"})").arg(kKey) << kKey
                                          << QStringLiteral("10.66.0.2/32");
        QTest::newRow("JSON PrivateKey") << QStringLiteral(R"({"PrivateKey": "%1"})").arg(kKey) << kKey << QStringLiteral("PrivateKey");
        QTest::newRow("JSON access_token") << QStringLiteral(R"({"access_token":"at-123456","expires":3600})") << QStringLiteral("at-123456")
                                           << QStringLiteral("3600");
        QTest::newRow("query token") << QStringLiteral("--> GET /api/servers?token=tok-abcdef&country=gb") << QStringLiteral("tok-abcdef")
                                     << QStringLiteral("country=gb");
        QTest::newRow("query password") << QStringLiteral("login?email=a@b.c&password=s3cr%26t") << QStringLiteral("s3cr%26t")
                                        << QStringLiteral("email=a@b.c");
        QTest::newRow("configuration PrivateKey") << QStringLiteral("PrivateKey = %1").arg(kKey) << kKey << QStringLiteral("PrivateKey = ");
        QTest::newRow("key=value private key") << QStringLiteral("wg set corvanta0 private-key=%1 listen-port 0").arg(kKey) << kKey
                                               << QStringLiteral("listen-port 0");
        QTest::newRow("any key's WireGuard key") << QStringLiteral("peer key: %1 endpoint 10.0.0.1:51820").arg(kKey) << kKey
                                                 << QStringLiteral("endpoint 10.0.0.1:51820");
        QTest::newRow("Authorization header") << QStringLiteral("Authorization: Bearer eyJ0eXAi.payload.sig") << QStringLiteral("eyJ0eXAi.payload.sig")
                                              << QStringLiteral("Authorization: ");
        QTest::newRow("Authorization inside a line") << QStringLiteral("headers: Accept: */*, authorization: Basic ZGVtbzpwYXNz, Host: x")
                                                     << QStringLiteral("ZGVtbzpwYXNz") << QStringLiteral("Accept: */*");
        QTest::newRow("session cookie") << QStringLiteral("Set-Cookie: session=abc123def; HttpOnly") << QStringLiteral("abc123def")
                                        << QStringLiteral("Set-Cookie: ");
        QTest::newRow("session id pair") << QStringLiteral("resumed session_id=sess-998877 for demo") << QStringLiteral("sess-998877")
                                         << QStringLiteral("for demo");
        QTest::newRow("secret in single quotes") << QStringLiteral("client_secret='cs 42' sent") << QStringLiteral("cs 42") << QStringLiteral("sent");
    }
    void masksEverySecretKind() {
        QFETCH(QString, line);
        QFETCH(QString, secret);
        QFETCH(QString, kept);
        const QString masked = maskSecrets(line);
        QVERIFY2(!masked.contains(secret), qPrintable(masked));
        QVERIFY2(masked.contains(kMask), qPrintable(masked));
        QVERIFY2(masked.contains(kept), qPrintable(masked));
    }

    // What carries no secret stays exactly as it was.
    void leavesOtherLinesAlone_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("status") << QStringLiteral("Connected to United Kingdom, London for 00:01:23 (up 1.20 KB, down 3.40 KB)");
        QTest::newRow("route") << QStringLiteral("IPv4 route 0.0.0.0/1 table 51820");
        QTest::newRow("masked already") << QStringLiteral(R"({"token":"********"})");
    }
    void leavesOtherLinesAlone() {
        QFETCH(QString, line);
        QCOMPARE(maskSecrets(line), line);
    }

    // A log with every kind in it: the text shown and the file saved hold
    // none of them; the file has each part, the log's last 500 lines and
    // owner-only rights.
    void theSavedFileHoldsNoSecret() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString logPath = dir.filePath(QStringLiteral("client.log"));
        QStringList secrets;
        {
            QFile log(logPath);
            QVERIFY(log.open(QIODevice::WriteOnly));
            for (int i = 0; i < 600; ++i)
                log.write(QStringLiteral("line %1 of the log\n").arg(i).toUtf8());
            // One line of each kind at the log's end.
            for (const auto &[line, secret] : std::initializer_list<std::pair<QString, QString>>{
                     {QStringLiteral(R"({"token":"tok-9f8e7d","user":"demo"})"), QStringLiteral("tok-9f8e7d")},
                     {QStringLiteral(R"({"password":"pw-correct horse"})"), QStringLiteral("pw-correct horse")},
                     {QStringLiteral(R"({"private_key":"%1"})").arg(kKey), kKey},
                     {QStringLiteral("PrivateKey = %1").arg(kKey), kKey},
                     {QStringLiteral("GET /api?token=qtok-1234&x=1"), QStringLiteral("qtok-1234")},
                     {QStringLiteral("Authorization: Bearer bearer-5566"), QStringLiteral("bearer-5566")},
                     {QStringLiteral("Cookie: session=cookie-7788"), QStringLiteral("cookie-7788")}}) {
                log.write((line + QLatin1Char('\n')).toUtf8());
                secrets << secret;
            }
        }
        Diagnostics::Sources sources;
        sources.inspect = connectedReport;
        sources.logFilePath = logPath;
        sources.clientVersion = QStringLiteral("0.1.0");
        sources.folder = dir.path();
        Diagnostics diagnostics(sources);
        QCoro::waitFor(diagnostics.gatherNow());
        QVERIFY(diagnostics.defaultPath().startsWith(dir.filePath(QStringLiteral("corvanta-diagnostics-"))));
        QVERIFY(diagnostics.defaultPath().endsWith(QStringLiteral(".txt")));
        QVERIFY(diagnostics.save(diagnostics.defaultPath()));
        QFile saved(diagnostics.defaultPath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        const QString text = QString::fromUtf8(saved.readAll());
        QCOMPARE(text, diagnostics.text());
        for (const QString &secret : std::as_const(secrets))
            QVERIFY2(!text.contains(secret), qPrintable(secret));
        for (const QString &part : {QStringLiteral("== Versions =="), QStringLiteral("== Desktop facilities =="), QStringLiteral("== Tunnel service =="),
                                    QStringLiteral("== Firewall table =="), QStringLiteral("== Routes =="), QStringLiteral("== Rules =="),
                                    QStringLiteral("== DNS and MTU =="), QStringLiteral("== Log (last 500 lines of ")})
            QVERIFY2(text.contains(part), qPrintable(part));
        QVERIFY(text.contains(QStringLiteral("  WireGuard: kernel module 1.0.0\n")));
        QVERIFY(text.contains(QStringLiteral("  IPv4 route 0.0.0.0/1 table 51820\n")));
        QVERIFY(text.contains(QStringLiteral("  DNS: systemd-resolved (10.66.0.1)\n")));
        QVERIFY(text.contains(QStringLiteral("  MTU: 1420\n")));
        QVERIFY(text.contains(QStringLiteral("  Policy: connected, table inet corvanta in place: yes\n")));
        // The last 500 of 607 lines: line 107 is the first one kept.
        QVERIFY(!text.contains(QStringLiteral("line 106 of the log\n")));
        QVERIFY(text.contains(QStringLiteral("line 107 of the log\n")));
        QVERIFY(text.contains(QStringLiteral("line 599 of the log\n")));
    }

    // A path the user cannot write gets the reason, and nothing is written.
    void aFailedSaveSaysWhy() {
        Diagnostics::Sources sources;
        sources.inspect = connectedReport;
        Diagnostics diagnostics(sources);
        QVERIFY(!diagnostics.save(QStringLiteral("/proc/corvanta-diagnostics.txt")));
        QVERIFY2(diagnostics.saveError().startsWith(QStringLiteral("Could not save /proc/corvanta-diagnostics.txt: ")),
                 qPrintable(diagnostics.saveError()));
        QVERIFY(!diagnostics.save(QStringLiteral("  ")));
        QCOMPARE(diagnostics.saveError(), QStringLiteral("Choose a file name to save to"));
    }
};

QTEST_GUILESS_MAIN(TestDiagnostics)
#include "test_diagnostics.moc"
