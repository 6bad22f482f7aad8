// The tray's menu as the client keeps it: what a click on an entry does in
// each state, and that every change is announced to the desktop's copy.
#include "app/tray_menu.h"

#include <QSignalSpy>
#include <QtTest>

using namespace corvanta;

class TestTrayMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clickFollowsTheEntrysState_data();
    void clickFollowsTheEntrysState();
    void everyChangeIsAnnouncedOnce();
};

void TestTrayMenu::clickFollowsTheEntrysState_data() {
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checkedBefore");
    // -1: no click announced; otherwise the state the click announces.
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("checkedAfter");
    QTest::newRow("plain entry") << false << true << false << false << 0 << false;
    QTest::newRow("disabled entry") << false << false << false << false << -1 << false;
    QTest::newRow("switch turned on") << false << true << true << false << 1 << true;
    QTest::newRow("switch turned off") << false << true << true << true << 0 << false;
    QTest::newRow("disabled switch stays") << false << false << true << true << -1 << true;
    QTest::newRow("separator") << true << true << false << false << -1 << false;
}

void TestTrayMenu::clickFollowsTheEntrysState() {
    QFETCH(bool, separator);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QFETCH(bool, checkedBefore);
    QFETCH(int, announced);
    QFETCH(bool, checkedAfter);
    TrayMenu menu;
    if (separator)
        menu.addSeparator();
    else
        menu.addEntry(QStringLiteral("Start at login"));
    TrayEntry *entry = menu.entries().constFirst();
    entry->setCheckable(checkable);
    entry->setChecked(checkedBefore);
    entry->setEnabled(enabled);
    QSignalSpy triggered(entry, &TrayEntry::triggered);

    entry->trigger();
    QCOMPARE(entry->isChecked(), checkedAfter);
    if (announced < 0) {
        QCOMPARE(triggered.size(), 0);
    } else {
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(triggered.constFirst().constFirst().toBool(), bool(announced));
    }
}

void TestTrayMenu::everyChangeIsAnnouncedOnce() {
    TrayMenu menu;
    TrayEntry *entry = menu.addEntry(QStringLiteral("Connect"));
    QSignalSpy changed(entry, &TrayEntry::changed);
    const QList<std::function<void()>> changes{
        [entry] { entry->setText(QStringLiteral("Disconnect")); },
        [entry] { entry->setEnabled(false); },
        [entry] { entry->setCheckable(true); },
        [entry] { entry->setChecked(true); },
    };
    for (const auto &change : changes) {
        const qsizetype before = changed.size();
        change();
        QCOMPARE(changed.size(), before + 1);
        // The same value again is no change, so the desktop is not told twice.
        change();
        QCOMPARE(changed.size(), before + 1);
    }
    // A click on a switch changes its state, which is announced as well.
    entry->setEnabled(true);
    const qsizetype before = changed.size();
    entry->trigger();
    QCOMPARE(changed.size(), before + 1);
    QVERIFY(!entry->isChecked());
}

QTEST_GUILESS_MAIN(TestTrayMenu)
#include "test_tray_menu.moc"
