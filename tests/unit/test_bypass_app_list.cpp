// The apps each account chose to bypass the VPN, in the preference store:
// two accounts side by side, the order, no duplicates, the cap, and the list
// surviving a fresh read of the store file.
#include "core/keys.h"
#include "core/preference_store.h"
#include "home/pages/bypass_app_list.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;

class TestBypassAppList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void perAccount() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("preferences.json"));
        const QString ann = QStringLiteral("ann@example.com");
        const QString bob = QStringLiteral("Bob@example.com");
        {
            // The block ends the first store's life, so that the reads after it come from the file
            // and not from memory.
            auto store = PreferenceStore::open(file);
            BypassAppList list(*store);
            QCoro::waitFor(list.add(ann, QStringLiteral("firefox.desktop")));
            QCoro::waitFor(list.add(bob, QStringLiteral("steam.desktop")));
            QCoro::waitFor(list.add(ann, QStringLiteral("org.example.Bank.desktop")));
            // Adding an app again leaves its first entry where it is, so ann's order stays
            // firefox, then Bank.
            QCoro::waitFor(list.add(ann, QStringLiteral("firefox.desktop")));
            QCoro::waitFor(list.add(bob, QStringLiteral("firefox.desktop")));
            QCoro::waitFor(list.remove(bob, QStringLiteral("steam.desktop")));
            // Removing what is not there changes nothing.
            QCoro::waitFor(list.remove(ann, QStringLiteral("steam.desktop")));
            QCoro::waitFor(store->setString(keys::email, bob));
            QCOMPARE(list.storedEmail(), bob);
        }
        auto store = PreferenceStore::open(file);
        BypassAppList list(*store);
        QCOMPARE(list.current(ann), (QStringList{QStringLiteral("firefox.desktop"), QStringLiteral("org.example.Bank.desktop")}));
        QCOMPARE(list.current(bob), QStringList{QStringLiteral("firefox.desktop")});
        // The key is "bypass_apps_" followed by the email as given; with another key, lists
        // already stored would no longer be found.
        QCOMPARE(store->getStringList(QStringLiteral("bypass_apps_ann@example.com")), list.current(ann));
        // Differs from the stored account in the capital B alone: case tells accounts apart, so
        // this one has no list.
        QCOMPARE(list.current(QStringLiteral("bob@example.com")), QStringList());
    }

    void capped() {
        QTemporaryDir dir;
        auto store = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.json")));
        BypassAppList list(*store);
        const QString ann = QStringLiteral("ann@example.com");
        // Tries 67 names, app0 to app66. The first 64 stay and the last three are turned away
        // without an exception, which waitFor would rethrow. Were the oldest dropped instead, the
        // list would end with app66.
        for (int i = 0; i < BypassAppList::kMaxApps + 3; ++i)
            QCoro::waitFor(list.add(ann, QStringLiteral("app%1.desktop").arg(i)));
        // Written out as a number, so that a changed kMaxApps shows up here.
        QCOMPARE(list.current(ann).size(), 64);
        QCOMPARE(list.current(ann).constLast(), QStringLiteral("app63.desktop"));
    }
};

QTEST_GUILESS_MAIN(TestBypassAppList)
#include "test_bypass_app_list.moc"
