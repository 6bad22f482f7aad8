// Finding a location by typing: which country groups and places stay for a
// search text, and the rows the Locations page's list shows for them.
#include "home/server_selection/catalogue.h"
#include "home/server_selection/location_filter.h"
#include "home/server_selection/location_list_model.h"
#include "support/location_rows.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace corvanta;
using corvanta::test::locationRows;

namespace {

// Brazil, Switzerland, the United States, Germany, a code without a name,
// and the Netherlands, in that order.
Catalogue sample() {
    const QList<QStringList> rows = {
        {"BR", "São Paulo"}, {"CH", "Zürich"},  {"US", "New York"},  {"DE", "Berlin"},      {"BR", "Rio de Janeiro"},
        {"CH", "Genève"},    {"US", "Newark"},  {"XX", "Nowhere"},   {"DE", "Frankfurt"},   {"NL", "Amsterdam"},
    };
    Catalogue catalogue;
    for (int i = 0; i < rows.size(); ++i)
        catalogue.entries.append(CatalogueEntry{QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("srv-%1").arg(i),
                                                rows.at(i).at(0), rows.at(i).at(1)});
    catalogue.groups = Catalogue::groupByCountry(catalogue.entries);
    return catalogue;
}

// "Germany" for a group shown whole, "Brazil: Rio de Janeiro" for one shown
// with the matching places only.
QStringList describe(const Catalogue &catalogue, const QList<LocationFilter::Match> &matches) {
    QStringList texts;
    for (const LocationFilter::Match &match : matches) {
        const CountryGroup &group = catalogue.groups.at(match.group);
        QString text = countryGroupTitle(group.code);
        if (match.placesOnly) {
            QStringList places;
            for (int entry : match.entries)
                places << catalogue.entries.at(entry).hostState;
            text += QStringLiteral(": ") + places.join(QStringLiteral(", "));
        } else if (match.entries != group.entries) {
            text += QStringLiteral(" (not all of its places)");
        }
        texts << text;
    }
    return texts;
}

const QStringList kAllWhole{"Brazil", "Switzerland", "United States", "Germany", "XX", "Netherlands"};

} // namespace

class TestLocationFilter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void groupsThatStay_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no text") << QString() << kAllWhole;
        QTest::newRow("blanks only") << QStringLiteral("   ") << kAllWhole;
        QTest::newRow("country name") << QStringLiteral("germ") << QStringList{"Germany"};
        QTest::newRow("country name, other case") << QStringLiteral("GERMANY") << QStringList{"Germany"};
        QTest::newRow("country code") << QStringLiteral("nl") << QStringList{"Netherlands"};
        QTest::newRow("code without a name") << QStringLiteral("xx") << QStringList{"XX"};
        QTest::newRow("places of one group") << QStringLiteral("new") << QStringList{"United States: New York, Newark"};
        QTest::newRow("blanks around the text") << QStringLiteral(" york ") << QStringList{"United States: New York"};
        QTest::newRow("accent in the name") << QStringLiteral("sao") << QStringList{"Brazil: São Paulo"};
        QTest::newRow("umlaut in the name") << QStringLiteral("zur") << QStringList{"Switzerland: Zürich"};
        QTest::newRow("accent in the text only") << QStringLiteral("BÉRLIN") << QStringList{"Germany: Berlin"};
        QTest::newRow("accents on both sides") << QStringLiteral("genè") << QStringList{"Switzerland: Genève"};
        QTest::newRow("full-width letters") << QStringLiteral("ＢＥＲ") << QStringList{"Germany: Berlin"};
        // Germany through its code (all its places), Brazil through one place.
        QTest::newRow("code and place") << QStringLiteral("de") << QStringList{"Brazil: Rio de Janeiro", "Germany"};
        QTest::newRow("nothing matches") << QStringLiteral("qqq") << QStringList{};
        QTest::newRow("markup-like text") << QStringLiteral("<b>") << QStringList{};
    }

    void groupsThatStay() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const Catalogue catalogue = sample();
        QCOMPARE(describe(catalogue, LocationFilter(catalogue).match(text)), expected);
    }

    // The groups a search leaves open or closed: one that stays through its
    // places opens; the others keep the user's choice, which a toggle while
    // searching changes for good only for a group shown whole. Hearts are
    // untouched by the search.
    void rowsFollowTheSearch() {
        LocationListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCatalogue(sample());
        model.setFavorites({QStringLiteral("10.0.0.6")}); // Newark
        model.toggleGroup(model.rowOfGroup(2));           // the United States, open
        QCOMPARE(model.groupCount(), 6);

        model.setFilterText(QStringLiteral("de"));
        QCOMPARE(locationRows(model, /*markOpen=*/true), (QStringList{"group:Brazil+", "location:Rio de Janeiro", "group:Germany"}));
        QCOMPARE(model.groupCount(), 2);
        QCOMPARE(model.index(0).data(LocationListModel::EntryCountRole).toInt(), 1);
        QCOMPARE(model.rowOfGroup(2), -1);
        // Opened while searching: Germany is shown whole, so it stays open;
        // Brazil closed while searching opens again with the next text.
        model.toggleGroup(2);
        model.toggleGroup(0);
        QCOMPARE(locationRows(model, /*markOpen=*/true), (QStringList{"group:Brazil", "group:Germany+", "location:Berlin", "location:Frankfurt"}));

        model.setFilterText(QStringLiteral("new"));
        QCOMPARE(locationRows(model, /*markOpen=*/true), (QStringList{"group:United States+", "location:New York", "location:Newark"}));
        QCOMPARE(model.index(2).data(LocationListModel::FavoriteRole).toBool(), true);

        model.setFilterText(QStringLiteral("qqq"));
        QCOMPARE(locationRows(model, /*markOpen=*/true), QStringList{});
        QCOMPARE(model.groupCount(), 0);

        model.setFilterText(QString());
        QCOMPARE(locationRows(model, /*markOpen=*/true), (QStringList{"group:Brazil", "group:Switzerland", "group:United States+", "location:New York",
                                           "location:Newark", "group:Germany+", "location:Berlin", "location:Frankfurt",
                                           "group:XX", "group:Netherlands"}));
        QCOMPARE(model.favorites(), QSet<QString>{QStringLiteral("10.0.0.6")});
    }

    // A new catalogue while searching is searched at once.
    void newCatalogueWhileSearching() {
        LocationListModel model;
        model.setFilterText(QStringLiteral("zur"));
        model.setCatalogue(sample());
        QCOMPARE(locationRows(model, /*markOpen=*/true), (QStringList{"group:Switzerland+", "location:Zürich"}));
    }
};

QTEST_GUILESS_MAIN(TestLocationFilter)
#include "test_location_filter.moc"
