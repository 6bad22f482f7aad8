// The catalogue as the Locations page reads it: which entries are usable,
// how they group by country, the group titles, and the flat list of rows
// that the virtualised view shows.
#include "home/server_selection/catalogue.h"
#include "home/server_selection/location_list_model.h"
#include "support/location_rows.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace corvanta;
using corvanta::test::locationRows;

namespace {

// Feeds small JSON lists through the catalogue and the list model, and compares the kept entries,
// the country groups and the visible rows with what is expected. The JSON text is wrapped in an
// object under one member, so that a list, an object or another value can be taken out the same
// way; broken text comes out as undefined. The catalogue splits the value into entries and groups,
// where a group refers to its entries by their position. The model then turns the groups into
// rows, and a location gets a row while its group is open.
QJsonValue parse(const QByteArray &json) {
    return QJsonDocument::fromJson("{\"v\":" + json + "}").object().value(QStringLiteral("v"));
}

// The texts are pasted in without escaping, so they must hold no quotes or backslashes. The host
// name is derived from the address: "1" gives "n-1".
QByteArray entry(const char *ip, const char *country, const char *state) {
    return QByteArray("{\"host_ip\":\"") + ip + "\",\"host_name\":\"n-" + ip + "\",\"host_country\":\"" + country
        + "\",\"host_state\":\"" + state + "\"}";
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An entry is kept when its four members are texts and its country code is not empty; an empty
    // address or state does no harm. Whatever is dropped is counted: the row with a text, a
    // number, a null and a list before one good entry expects 4. A value that is no list at all
    // counts as one.
    void usableEntries_data() {
        QTest::addColumn<QByteArray>("locations");
        QTest::addColumn<QStringList>("addresses"); // host_ip of the entries kept, in order
        QTest::addColumn<int>("leftOut");
        QTest::newRow("all usable") << "[" + entry("1", "US", "A") + "," + entry("2", "DE", "B") + "]"
                                    << QStringList{"1", "2"} << 0;
        QTest::newRow("empty list") << QByteArray("[]") << QStringList{} << 0;
        QTest::newRow("member missing")
            << "[" + entry("1", "US", "A") + R"(,{"host_ip":"2","host_name":"n","host_country":"DE"}])" << QStringList{"1"} << 1;
        QTest::newRow("number instead of a text")
            << "[" + entry("1", "US", "A") + R"(,{"host_ip":2,"host_name":"n","host_country":"DE","host_state":"B"}])"
            << QStringList{"1"} << 1;
        QTest::newRow("null instead of a text")
            << "[" + entry("1", "US", "A") + R"(,{"host_ip":"2","host_name":null,"host_country":"DE","host_state":"B"}])"
            << QStringList{"1"} << 1;
        QTest::newRow("empty country code") << "[" + entry("1", "", "A") + "," + entry("2", "DE", "B") + "]"
                                            << QStringList{"2"} << 1;
        QTest::newRow("not an object") << "[\"x\", 3, null, [], " + entry("2", "DE", "B") + "]" << QStringList{"2"} << 4;
        QTest::newRow("empty texts elsewhere are kept") << "[" + entry("", "DE", "") + "]" << QStringList{""} << 0;
        QTest::newRow("extra members ignored")
            << QByteArray(R"([{"host_ip":"1","host_name":"n","host_country":"US","host_state":"A","load":7}])") << QStringList{"1"} << 0;
        QTest::newRow("not a list") << QByteArray(R"({"host_ip":"1"})") << QStringList{} << 1;
    }
    void usableEntries() {
        QFETCH(QByteArray, locations);
        QFETCH(QStringList, addresses);
        QFETCH(int, leftOut);
        const QJsonValue value = parse(locations);
        // Catches a slip in the row's own JSON, which would otherwise look like a catalogue that
        // dropped its input.
        QVERIFY2(!value.isUndefined(), locations.constData());
        const Catalogue catalogue = Catalogue::fromLocations(value);
        QStringList kept;
        for (const CatalogueEntry &e : catalogue.entries)
            kept << e.hostIp;
        QCOMPARE(kept, addresses);
        QCOMPARE(catalogue.leftOut, leftOut);
    }

    // Members are positions in the catalogue's entries, not addresses: US, us, US gives {0, 2} for
    // "US" and {1} for "us". Codes are grouped exactly as spelt, but the title is looked up in
    // upper case, so both groups read "United States". A code without a name shows itself in upper
    // case, as "gb" does with "GB".
    void groupsFollowFirstAppearance_data() {
        QTest::addColumn<QByteArray>("locations");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<QList<int>>>("members");
        QTest::newRow("case-sensitive codes, one title")
            << "[" + entry("1", "US", "A") + "," + entry("2", "us", "B") + "," + entry("3", "US", "C") + "]"
            << QStringList{"US", "us"} << QStringList{"United States", "United States"} << QList<QList<int>>{{0, 2}, {1}};
        QTest::newRow("order of first appearance")
            << "[" + entry("1", "DE", "A") + "," + entry("2", "UK", "B") + "," + entry("3", "DE", "C") + "," + entry("4", "XX", "D") + "]"
            << QStringList{"DE", "UK", "XX"} << QStringList{"Germany", "United Kingdom", "XX"} << QList<QList<int>>{{0, 2}, {1}, {3}};
        QTest::newRow("GB has no name, lower case is upper-cased")
            << "[" + entry("1", "gb", "A") + "," + entry("2", "kr", "B") + "]" << QStringList{"gb", "kr"}
            << QStringList{"GB", "South Korea"} << QList<QList<int>>{{0}, {1}};
    }
    void groupsFollowFirstAppearance() {
        QFETCH(QByteArray, locations);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, titles);
        QFETCH(QList<QList<int>>, members);
        const Catalogue catalogue = Catalogue::fromLocations(parse(locations));
        QStringList gotCodes, gotTitles;
        QList<QList<int>> gotMembers;
        // The three lists are filled in step, so the same position in each speaks of the same
        // group.
        for (const CountryGroup &group : catalogue.groups) {
            gotCodes << group.code;
            gotTitles << countryGroupTitle(group.code);
            gotMembers << group.entries;
        }
        QCOMPARE(gotCodes, codes);
        QCOMPARE(gotTitles, titles);
        QCOMPARE(gotMembers, members);
    }

    // Collapsed at first; a group opens under its own row and keeps its state
    // (by code) when the catalogue is set again.
    void rowsOfExpandedGroups() {
        LocationListModel model;
        // Watches the model through each change below and fails the test when the signals and the
        // rows disagree. It is declared after the model, so it is destroyed before it.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCatalogue(Catalogue::fromLocations(
            parse("[" + entry("1", "US", "New York") + "," + entry("2", "DE", "Berlin") + "," + entry("3", "US", "Chicago") + "]")));
        QCOMPARE(locationRows(model), (QStringList{"group:United States", "group:Germany"}));
        QCOMPARE(model.groupCount(), 2);

        // The argument is a row, not the number of a group. Opening row 0 puts two locations under
        // it and pushes Germany from row 1 to row 3, which is why the next call passes 3.
        model.toggleGroup(0);
        QCOMPARE(locationRows(model), (QStringList{"group:United States", "location:New York", "location:Chicago", "group:Germany"}));
        QVERIFY(model.index(0).data(LocationListModel::ExpandedRole).toBool());
        // Chicago is the second location of its group but the third entry of the catalogue, so the
        // role gives 2, its position in the whole list.
        QCOMPARE(model.index(2).data(LocationListModel::EntryIndexRole).toInt(), 2);
        model.toggleGroup(3);
        // Two group rows, two locations in the United States and one in Germany.
        QCOMPARE(locationRows(model).size(), 5);
        // A location row is not a group: nothing happens.
        model.toggleGroup(1);
        QCOMPARE(locationRows(model).size(), 5);
        // Closing the first group takes its two rows away and leaves Berlin showing, since each
        // group keeps its own state.
        model.toggleGroup(0);
        QCOMPARE(locationRows(model), (QStringList{"group:United States", "group:Germany", "location:Berlin"}));

        // The catalogue again, with Germany first: it stays open.
        model.setCatalogue(Catalogue::fromLocations(parse("[" + entry("2", "DE", "Berlin") + "," + entry("1", "US", "New York") + "]")));
        QCOMPARE(locationRows(model), (QStringList{"group:Germany", "location:Berlin", "group:United States"}));
        // Here the argument is the number of a group. The United States are now group 1, and the
        // German group row and Berlin stand before them, which makes row 2.
        QCOMPARE(model.rowOfGroup(1), 2);
    }

    void heartsFollowTheFavourites() {
        LocationListModel model;
        model.setCatalogue(Catalogue::fromLocations(
            parse("[" + entry("1", "US", "New York") + "," + entry("1", "US", "Newark") + "," + entry("2", "US", "Boston") + "]")));
        // Hearts are read from location rows, and there are none until the group is open.
        model.toggleGroup(0);
        // Favourites are matched by address. No entry has the address "9", and such a favourite
        // must not disturb the others.
        model.setFavorites({QStringLiteral("1"), QStringLiteral("9")});
        QList<bool> hearts;
        // Row 0 is the group itself, so the locations start at row 1.
        for (int row = 1; row < model.rowCount(); ++row)
            hearts << model.index(row).data(LocationListModel::FavoriteRole).toBool();
        // Two entries with the same address are both favourites.
        QCOMPARE(hearts, (QList<bool>{true, true, false}));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
