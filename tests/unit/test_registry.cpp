// The registries: lazy entries, onInit once, replacement by put.
#include "core/registry.h"
#include "controller/controller.h"

#include <QPointer>
#include <QTest>

using namespace corvanta;

namespace {
class CountingController : public Controller {
public:
    // Shared by all instances and not reset between tests, so a test that reads it must set it to
    // 0 first.
    static inline int built = 0;
    int inits = 0;
    CountingController() { ++built; }
    void onInit() override { ++inits; }
};
} // namespace

class TestRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lazyEntriesAreBuiltOnceOnFirstLookup() {
        ServiceRegistry services;
        int factoryRuns = 0;
        services.registerLazySingleton<QString>([&] {
            ++factoryRuns;
            return std::make_shared<QString>(QStringLiteral("made"));
        });
        // Registering alone must not run the factory; the first get() does.
        QCOMPARE(factoryRuns, 0);
        auto first = services.get<QString>();
        auto second = services.get<QString>();
        QCOMPARE(factoryRuns, 1);
        // Compares addresses, since two separately made strings would also be equal in value.
        QCOMPARE(first.get(), second.get());
    }

    void aLookupOfAnUnregisteredTypeFails() {
        ServiceRegistry services;
        // An unknown type raises an exception; the caller does not get a null pointer to check.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, services.get<int>());
    }

    void controllersGetOnInitOnce() {
        ControllerRegistry controllers;
        CountingController::built = 0;
        controllers.lazyPut<CountingController>([] { return makeShared<CountingController>(); });
        QCOMPARE(CountingController::built, 0);
        auto controller = controllers.find<CountingController>();
        // The result is not needed: this second lookup is there to catch a second build or a
        // second onInit().
        controllers.find<CountingController>();
        QCOMPARE(CountingController::built, 1);
        QCOMPARE(controller->inits, 1);
    }

    // A screen replaced a hundred times leaves one controller, not a hundred.
    void putReplacesAndTheOldOneGoesWhenUnused() {
        ControllerRegistry controllers;
        // Does not keep the object alive and turns null when it is deleted, which makes the
        // deletion visible.
        QPointer<CountingController> first;
        {
            // The inner scope drops this shared pointer; held any longer, it would keep the first
            // controller alive after its replacement.
            auto put = controllers.put(makeShared<CountingController>());
            first = put.get();
            QCOMPARE(put->inits, 1);
        }
        for (int i = 0; i < 100; ++i)
            controllers.put(makeShared<CountingController>());
        // No event loop runs in this test, so deletions posted with deleteLater() have to be
        // delivered by hand before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        auto current = controllers.find<CountingController>();
        // The last controller got its onInit() from put(), and the lookup must not run it again.
        QCOMPARE(current->inits, 1);
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
