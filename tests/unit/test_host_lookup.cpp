// A name is looked up without blocking the event loop: an address comes back
// at once, a name through the system's resolver, a failure as no address.
#include "tunneld/engine/activation_scope.h"
#include "tunneld/engine/host_lookup.h"

#include <QCoroTask>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace corvanta;

namespace {

// Asks for a name the way the service's objects do, and may be destroyed
// before the answer comes.
class Asker : public QObject {
public:
    std::optional<QHostAddress> answer;
    bool answered = false;

    // `resumed` is set when the look-up has answered, whether or not this
    // object is still there.
    QCoro::Task<> ask(QString host, std::shared_ptr<bool> resumed) {
        QPointer<Asker> self(this);
        const auto address = co_await lookUpHost(host);
        *resumed = true;
        if (!self)
            co_return;
        answer = address;
        answered = true;
    }
};

} // namespace

class TestHostLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // `expected`: the address, "loopback" for any loopback address, "" for
    // none. A name is not answered before the call returns: the resolver
    // works while the event loop runs.
    void lookUp_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("endpointsOnly");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QString>("expected");
        QTest::newRow("IPv4 address") << QStringLiteral("192.0.2.7") << false << true << QStringLiteral("192.0.2.7");
        QTest::newRow("IPv6 address") << QStringLiteral("2001:db8::7") << false << true << QStringLiteral("2001:db8::7");
        QTest::newRow("localhost") << QStringLiteral("localhost") << false << false << QStringLiteral("loopback");
        QTest::newRow("localhost, no endpoint") << QStringLiteral("localhost") << true << false << QString();
        QTest::newRow("unknown name") << QStringLiteral("no-such-host.invalid") << false << false << QString();
        QTest::newRow("empty name") << QString() << false << false << QString();
    }
    void lookUp() {
        QFETCH(QString, host);
        QFETCH(bool, endpointsOnly);
        QFETCH(bool, atOnce);
        QFETCH(QString, expected);
        auto task = lookUpHost(host, endpointsOnly ? AddressChoice(&ActivationScope::usableEndpoint) : AddressChoice());
        QCOMPARE(task.isReady(), atOnce);
        const std::optional<QHostAddress> address = QCoro::waitFor(std::move(task));
        if (expected.isEmpty())
            QVERIFY2(!address, qPrintable(address ? address->toString() : QString()));
        else if (expected == QLatin1String("loopback"))
            QVERIFY(address && address->isLoopback());
        else
            QCOMPARE(address.value_or(QHostAddress()), QHostAddress(expected));
    }

    // The asker is gone when the answer comes: the answer goes nowhere.
    void askerDestroyedMeanwhile() {
        auto resumed = std::make_shared<bool>(false);
        auto asker = std::make_unique<Asker>();
        QCoro::Task<> task = asker->ask(QStringLiteral("localhost"), resumed);
        QVERIFY(!*resumed);
        asker.reset();
        QTRY_VERIFY_WITH_TIMEOUT(*resumed, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(task.isReady(), 10000);
    }

    // The same asker, still there, gets its answer.
    void askerGetsTheAnswer() {
        Asker asker;
        auto resumed = std::make_shared<bool>(false);
        QCoro::Task<> task = asker.ask(QStringLiteral("localhost"), resumed);
        QTRY_VERIFY_WITH_TIMEOUT(asker.answered, 10000);
        QVERIFY(asker.answer && asker.answer->isLoopback());
    }
};

QTEST_GUILESS_MAIN(TestHostLookup)
#include "test_host_lookup.moc"
