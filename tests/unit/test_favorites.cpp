// Favourites per account: toggles, keys by e-mail, toggles that overlap, and
// a store that cannot write.
#include "core/preference_store.h"
#include "home/server_selection/favorites.h"
#include "support/log_capture.h"
#include "support/settle.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace corvanta;
using namespace corvanta::test;

using Toggle = std::pair<QString, QString>; // e-mail, address
using ListsByKey = QMap<QString, QStringList>;

// Runs a Favorites object over a PreferenceStore opened in a temporary directory of the test's
// own, so no state passes from one test or row to the next. settle drives the coroutines to their
// end, and the results are then read back through Favorites, through the store itself or through a
// second store opened on the same file. The rows of toggles_data feed toggles, which plays a
// sequence of toggles and compares the resulting keys and lists.
class TestFavorites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toggles_data() {
        QTest::addColumn<QList<Toggle>>("toggles");
        // Start every toggle at once instead of waiting for each.
        QTest::addColumn<bool>("overlapping");
        // Maps the full storage key, prefix included, to its list. toggles() cuts the prefix off
        // to get the e-mail, so a key in a new row has to begin with "favorites_".
        QTest::addColumn<ListsByKey>("expected");
        const QString a = QStringLiteral("a@example.com");
        QTest::newRow("first toggle creates the key")
            << QList<Toggle>{{a, "10.0.0.1"}} << false << ListsByKey{{"favorites_a@example.com", {"10.0.0.1"}}};
        // The second toggle takes the address out but the key stays. Since toggles() also counts
        // the keys on disk, dropping the key along with its last address would fail here.
        QTest::newRow("two toggles leave an empty list")
            << QList<Toggle>{{a, "10.0.0.1"}, {a, "10.0.0.1"}} << false << ListsByKey{{"favorites_a@example.com", {}}};
        QTest::newRow("no e-mail: the bare prefix")
            << QList<Toggle>{{QString(), "10.0.0.1"}} << false << ListsByKey{{"favorites_", {"10.0.0.1"}}};
        QTest::newRow("e-mails differing in case are separate")
            << QList<Toggle>{{"A@Example.com", "10.0.0.1"}, {a, "10.0.0.2"}} << false
            << ListsByKey{{"favorites_A@Example.com", {"10.0.0.1"}}, {"favorites_a@example.com", {"10.0.0.2"}}};
        QTest::newRow("e-mail used as passed, blanks kept")
            << QList<Toggle>{{" a@example.com", "10.0.0.1"}} << false << ListsByKey{{"favorites_ a@example.com", {"10.0.0.1"}}};
        // The list goes [.1], [.1, .2], [.1, .2, .3], and the second toggle of .2 leaves [.1, .3]
        // with the order of the rest kept.
        QTest::newRow("newest last; a removal takes the address out")
            << QList<Toggle>{{a, "10.0.0.1"}, {a, "10.0.0.2"}, {a, "10.0.0.3"}, {a, "10.0.0.2"}} << false
            << ListsByKey{{"favorites_a@example.com", {"10.0.0.1", "10.0.0.3"}}};
        // A trailing blank or a leading zero makes a different address. If the three were treated
        // as equal, they would add, remove and add again, leaving one entry instead of three.
        QTest::newRow("addresses compared exactly")
            << QList<Toggle>{{a, "10.0.0.1"}, {a, "10.0.0.1 "}, {a, "010.0.0.1"}} << false
            << ListsByKey{{"favorites_a@example.com", {"10.0.0.1", "10.0.0.1 ", "010.0.0.1"}}};
        // The first-run step's toggle is not waited for; a tap on the same
        // heart right after it must see its result.
        QTest::newRow("unawaited toggle, then a tap at once")
            << QList<Toggle>{{a, "10.0.0.1"}, {a, "10.0.0.1"}} << true << ListsByKey{{"favorites_a@example.com", {}}};
        // In order, .1 is added, .2 is added and .1 is removed, which leaves [.2]. A toggle
        // working from a list read before the earlier ones had finished would lose their changes.
        QTest::newRow("three overlapping toggles apply in order")
            << QList<Toggle>{{a, "10.0.0.1"}, {a, "10.0.0.2"}, {a, "10.0.0.1"}} << true
            << ListsByKey{{"favorites_a@example.com", {"10.0.0.2"}}};
    }
    void toggles() {
        QFETCH(QList<Toggle>, toggles);
        QFETCH(bool, overlapping);
        QFETCH(ListsByKey, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        {
            // The block confines the first store and its Favorites, so the checks after it go
            // through a second store opened on the same path.
            auto store = PreferenceStore::open(path);
            Favorites favorites(*store);
            if (overlapping) {
                // A QCoro task starts running when its coroutine is called, so this loop launches
                // all the toggles before any is waited for. The vector keeps the tasks until
                // settle takes them over; they can be moved but not copied.
                std::vector<QCoro::Task<>> running;
                for (const auto &[email, address] : toggles)
                    running.push_back(favorites.toggleFavorite(email, address));
                for (QCoro::Task<> &task : running)
                    QVERIFY(settle(std::move(task)).done);
            } else {
                for (const auto &[email, address] : toggles)
                    QVERIFY(settle(favorites.toggleFavorite(email, address)).done);
            }
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                const QString email = it.key().mid(QStringLiteral("favorites_").size());
                QCOMPARE(settle(favorites.getFavorites(email)).value, std::optional<QStringList>(it.value()));
            }
        }
        // What reached the disk: exactly these keys with these lists.
        auto reopened = PreferenceStore::open(path);
        // The equal count rules out extra keys, and the loop below proves that the expected ones
        // are there.
        QCOMPARE(reopened->keys().size(), expected.size());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(reopened->getStringList(it.key()), std::optional<QStringList>(it.value()));
    }

    void absentKeyReadsAsAFreshEmptyList() {
        QTemporaryDir dir;
        auto store = PreferenceStore::open(dir.filePath(QStringLiteral("p.json")));
        Favorites favorites(*store);
        const auto read = settle(favorites.getFavorites(QStringLiteral("nobody@example.com")));
        // The value is present and holds an empty list, which differs from an optional with no
        // value. The next check shows that reading did not create the key.
        QCOMPARE(read.value, std::optional<QStringList>(QStringList()));
        QVERIFY(!store->containsKey(QStringLiteral("favorites_nobody@example.com")));
    }

    void theCallerGetsItsOwnCopy() {
        QTemporaryDir dir;
        auto store = PreferenceStore::open(dir.filePath(QStringLiteral("p.json")));
        Favorites favorites(*store);
        QVERIFY(settle(favorites.setFavorites(QStringLiteral("a"), {QStringLiteral("10.0.0.1")})).done);
        QStringList copy = *settle(favorites.getFavorites(QStringLiteral("a"))).value;
        // One edit changes the length and the other an existing element, so a list shared with the
        // store would show up in the comparison below.
        copy.append(QStringLiteral("10.0.0.9"));
        copy.first() = QStringLiteral("changed");
        QCOMPARE(store->getStringList(QStringLiteral("favorites_a")), std::optional<QStringList>(QStringList{QStringLiteral("10.0.0.1")}));
    }

    // The store's folder cannot be made (its parent is a file), so no write
    // reaches the disk: the toggle ends without an error, says so in the log,
    // and the list is what the store holds in memory.
    void aWriteThatFailsIsLoggedAndRaisesNothing() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto store = PreferenceStore::open(dir.filePath(QStringLiteral("not-a-folder/preferences.json")));
        Favorites favorites(*store);
        LogCapture log;
        const auto toggled = settle(favorites.toggleFavorite(QStringLiteral("a"), QStringLiteral("10.0.0.1")));
        QVERIFY(toggled.done);
        QVERIFY2(!toggled.error, qPrintable(toggled.error.value_or(QString())));
        const QStringList lines = log.startingWith(QStringLiteral("Favorites could not be saved: "));
        // Checked before first() is called, which needs a list that is not empty.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("not-a-folder/preferences.json")), qPrintable(lines.first()));
        // Only shows that both reads agree. The contents are proved by the second toggle: it can
        // end in an empty list only if the first one left the address in memory.
        QCOMPARE(settle(favorites.getFavorites(QStringLiteral("a"))).value, store->getStringList(QStringLiteral("favorites_a")));
        // A second toggle works on that list.
        QVERIFY(settle(favorites.toggleFavorite(QStringLiteral("a"), QStringLiteral("10.0.0.1"))).done);
        QCOMPARE(store->getStringList(QStringLiteral("favorites_a")), std::optional<QStringList>(QStringList()));
    }
};

QTEST_GUILESS_MAIN(TestFavorites)
#include "test_favorites.moc"
