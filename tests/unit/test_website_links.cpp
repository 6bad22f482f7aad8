// Pages of the product's web site: the address formed for each path, handed
// to the desktop's URL handler, and a handler that refuses.
#include "home/pages/website_links.h"
#include "platform/desktop_url_opener.h"

#include <QCoroTask>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QTest>

using namespace corvanta;

namespace {

// The desktop's handler as a test installs it for a scheme.
class RecordingHandler : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

// A desktop without any handler for web addresses.
class RefusingOpener : public UrlOpener {
public:
    QCoro::Task<bool> open(QUrl url) override {
        asked << url;
        co_return false;
    }
    QList<QUrl> asked;
};

const QString kSite = QStringLiteral("https://www.example.test");

} // namespace

class TestWebsiteLinks : public QObject {
    Q_OBJECT

    RecordingHandler handler_;

private Q_SLOTS:
    void init() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &handler_, "open");
        handler_.opened.clear();
    }
    void cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void opensTheSitesPageThroughTheDesktop_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::newRow("privacy policy") << "/policy/privacy" << "https://www.example.test/policy/privacy";
        QTest::newRow("terms") << "/policy/terms" << "https://www.example.test/policy/terms";
        QTest::newRow("wiki") << "/wiki/0" << "https://www.example.test/wiki/0";
        QTest::newRow("help") << "/login" << "https://www.example.test/login";
    }
    void opensTheSitesPageThroughTheDesktop() {
        QFETCH(QString, path);
        QFETCH(QString, address);
        const WebsiteLinks links(kSite, std::make_shared<DesktopUrlOpener>());
        QVERIFY(QCoro::waitFor(links.open(path)));
        QCOMPARE(handler_.opened, QList<QUrl>{QUrl(address)});
    }

    void aRefusalGoesToTheErrorLogOnly() {
        auto opener = std::make_shared<RefusingOpener>();
        const WebsiteLinks links(kSite, opener);
        QTest::ignoreMessage(QtCriticalMsg, "Could not launch https://www.example.test/wiki/0");
        QVERIFY(!QCoro::waitFor(links.open(QStringLiteral("/wiki/0"))));
        QCOMPARE(opener->asked, QList<QUrl>{QUrl(QStringLiteral("https://www.example.test/wiki/0"))});
        QVERIFY(handler_.opened.isEmpty());
    }

    // A platform that cannot open web addresses at all (the offscreen one
    // these tests run on) refuses through QDesktopServices itself.
    void aDesktopWithoutAHandlerRefuses() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        const WebsiteLinks links(kSite, std::make_shared<DesktopUrlOpener>());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support .*openUrl")));
        QTest::ignoreMessage(QtCriticalMsg, "Could not launch https://www.example.test/policy/terms");
        QVERIFY(!QCoro::waitFor(links.open(QStringLiteral("/policy/terms"))));
    }

    // Without an opener every address is refused the same way.
    void noOpenerRefuses() {
        const WebsiteLinks links(kSite, nullptr);
        QTest::ignoreMessage(QtCriticalMsg, "Could not launch https://www.example.test/login");
        QVERIFY(!QCoro::waitFor(links.open(QStringLiteral("/login"))));
    }
};

QTEST_MAIN(TestWebsiteLinks)
#include "test_website_links.moc"
