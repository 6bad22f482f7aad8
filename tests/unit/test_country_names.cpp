/*
 * Checks the lookups from a country code to a flag path and to a display name, then holds the
 * table of names against the pictures built into the program. Literal rows test single codes,
 * while two tests walk countryNames itself, so a changed entry is covered without a new row.
 * flagAssetPath builds a path, assetExists tells whether it is packaged, and QImage opens the same
 * path behind the ":/" resource prefix. The default QLocale is the state the tests share:
 * nameInTheLanguage changes it and has to set it back.
 */
#include "home/server_selection/country_info.h"
#include "home/server_selection/country_names.h"

#include <QImage>
#include <QSet>
#include <QTest>

using namespace corvanta;

class TestCountryNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void flagPath_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("path");
        // The table calls the country UK but its picture is named gb, so both codes must lead to
        // one file, in upper, lower and mixed case.
        QTest::newRow("UK") << "UK" << "assets/flags/gb.png";
        QTest::newRow("uk") << "uk" << "assets/flags/gb.png";
        QTest::newRow("Uk") << "Uk" << "assets/flags/gb.png";
        QTest::newRow("GB") << "GB" << "assets/flags/gb.png";
        QTest::newRow("gb") << "gb" << "assets/flags/gb.png";
        QTest::newRow("US") << "US" << "assets/flags/us.png";
        // A path is built for a code without a picture too; whether the file exists is a separate
        // question for assetExists.
        QTest::newRow("XX unknown") << "XX" << "assets/flags/xx.png";
        // Blanks are not trimmed, so " uk " is not taken for UK and does not become gb.
        QTest::newRow("blanks kept") << " uk " << "assets/flags/ uk .png";
        QTest::newRow("longer code") << "USA" << "assets/flags/usa.png";
        QTest::newRow("empty") << "" << "assets/flags/.png";
    }
    void flagPath() {
        QFETCH(QString, code);
        QFETCH(QString, path);
        QCOMPARE(flagAssetPath(code), path);
    }

    void nameLookup_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::newRow("UK") << "UK" << true << "United Kingdom";
        QTest::newRow("GB absent") << "GB" << false << "";
        // Unlike flagAssetPath, the name lookup matches exactly: "US" is found, while "us" and "
        // US" are not.
        QTest::newRow("lower case us") << "us" << false << "";
        QTest::newRow("lower case uk") << "uk" << false << "";
        QTest::newRow("XX") << "XX" << false << "";
        QTest::newRow("blanks") << " US" << false << "";
        QTest::newRow("US") << "US" << true << "United States";
        QTest::newRow("MK") << "MK" << true << "North Macedonia";
        QTest::newRow("BA") << "BA" << true << "Bosnia and Herzegovina";
        QTest::newRow("AE") << "AE" << true << "United Arab Emirates";
        QTest::newRow("KR") << "KR" << true << "South Korea";
        QTest::newRow("MO") << "MO" << true << "Macao";
        QTest::newRow("CZ") << "CZ" << true << "Czech Republic";
        QTest::newRow("PA last") << "PA" << true << "Panama";
    }
    void nameLookup() {
        QFETCH(QString, code);
        QFETCH(bool, found);
        QFETCH(QString, name);
        const auto result = countryName(code);
        QCOMPARE(result.has_value(), found);
        // A failed QCOMPARE above has already returned, so the optional holds a value whenever it
        // is dereferenced here.
        if (found)
            QCOMPARE(*result, name);
    }

    // In another language, the name Debian's iso-codes give the country in
    // it (the common name where they have one); English keeps the table's.
    void nameInTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("German") << "de_DE" << "DE" << "Deutschland";
        QTest::newRow("German, UK listed as GB") << "de_DE" << "UK" << QStringLiteral("Vereinigtes K\u00f6nigreich");
        QTest::newRow("French") << "fr_FR" << "US" << QStringLiteral("\u00c9tats-Unis");
        QTest::newRow("Brazilian Portuguese, common name") << "pt_BR" << "KR" << "Coreia do Sul";
        QTest::newRow("Japanese, the name without a common one")
            << "ja_JP" << "KR" << QStringLiteral("\u5927\u97d3\u6c11\u56fd (\u97d3\u56fd)");
        QTest::newRow("British English keeps the table") << "en_GB" << "KR" << "South Korea";
    }
    void nameInTheLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, code);
        QFETCH(QString, name);
        // countryName takes only the code; the language reaches it through the process-wide
        // default locale, which must therefore be set before the call.
        QLocale::setDefault(QLocale(locale));
        const std::optional<QString> result = countryName(code);
        // Looked up under the same locale, to show that translating does not invent a name for an
        // unknown code.
        const std::optional<QString> unknown = countryName(QStringLiteral("XX"));
        // Set back before the comparisons, because a failing QCOMPARE leaves the function at once
        // and later tests expect English names such as "United Kingdom".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(result, std::optional<QString>(name));
        QCOMPARE(unknown, std::nullopt);
    }

    void tableShape() {
        QCOMPARE(countryNames.size(), 100u);
        QSet<QString> codes;
        for (const auto &entry : countryNames) {
            // The length is passed along, so nothing depends on a zero byte after the code.
            const QString code = QString::fromLatin1(entry.code.data(), qsizetype(entry.code.size()));
            // The size is tested first, which keeps code[0] and code[1] within the string.
            QVERIFY2(code.size() == 2 && code[0] >= u'A' && code[0] <= u'Z' && code[1] >= u'A'
                         && code[1] <= u'Z',
                     qPrintable(code));
            QVERIFY2(!entry.name.empty(), qPrintable(code));
            codes.insert(code);
        }
        // Duplicates show here: 100 entries with one code used twice would leave 99 in the set. A
        // table of another length needs both numbers changed.
        QCOMPARE(codes.size(), 100);
        QVERIFY(!codes.contains(QStringLiteral("GB")));
        QVERIFY(codes.contains(QStringLiteral("UK")));
    }

    void flagsArePackaged_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("packaged");
        QTest::newRow("gb") << "gb" << true;
        QTest::newRow("UK") << "UK" << true;
        QTest::newRow("us") << "us" << true;
        QTest::newRow("DE") << "DE" << true;
        // The row that must fail to be found; without it an assetExists that returned true for
        // everything would pass.
        QTest::newRow("xx") << "xx" << false;
    }
    void flagsArePackaged() {
        QFETCH(QString, code);
        QFETCH(bool, packaged);
        const QString path = flagAssetPath(code);
        QCOMPARE(assetExists(path), packaged);
        if (packaged) {
            const QImage flag(QStringLiteral(":/") + path);
            // A file that cannot be decoded gives a null image of 0 by 0, so this catches a
            // damaged flag as well as one of the wrong size.
            QCOMPARE(flag.size(), QSize(60, 45));
        }
    }

    void everyTableCountryHasAFlag() {
        for (const auto &entry : countryNames) {
            const QString code = QString::fromLatin1(entry.code.data(), qsizetype(entry.code.size()));
            QVERIFY2(assetExists(flagAssetPath(code)), qPrintable(code));
        }
    }

    void ownPicturesArePackaged_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // At the size the window draws them, and twice that for dense screens;
        // the smooth backdrop at half the window, stretched to it.
        QTest::newRow("bg") << "assets/images/bg.png" << QSize(450, 300);
        QTest::newRow("logo") << "assets/images/app_log.png" << QSize(100, 100);
        QTest::newRow("logo@2x") << "assets/images/app_log@2x.png" << QSize(200, 200);
        QTest::newRow("ring") << "assets/images/circle.png" << QSize(180, 180);
        QTest::newRow("ring@2x") << "assets/images/circle@2x.png" << QSize(360, 360);
        QTest::newRow("map") << "assets/images/map.png" << QSize(780, 370);
        // One row short of twice the 370 above, so the height cannot be replaced by a computed
        // double.
        QTest::newRow("map@2x") << "assets/images/map@2x.png" << QSize(1560, 739);
    }
    void ownPicturesArePackaged() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QVERIFY(assetExists(path));
        QCOMPARE(QImage(QStringLiteral(":/") + path).size(), size);
    }

    void mapIsWide() {
        const QImage map(QStringLiteral(":/assets/images/map.png"));
        QVERIFY(!map.isNull());
        // The cast keeps the fraction: 780 / 370 is about 2.11, where whole numbers would give 2.
        // The null check before it rules out a height of zero.
        const double aspect = double(map.width()) / map.height();
        QVERIFY2(aspect > 1.8 && aspect < 2.3, qPrintable(QString::number(aspect)));
    }

    // What the QML binds to: a URL for a packaged flag, nothing otherwise.
    void countryInfoForQml() {
        // QML gets plain strings, so a name that is not found arrives as an empty string and not
        // as an empty optional.
        CountryInfo info;
        QCOMPARE(info.name(QStringLiteral("UK")), QStringLiteral("United Kingdom"));
        QCOMPARE(info.name(QStringLiteral("GB")), QString());
        QCOMPARE(info.flagSource(QStringLiteral("UK")), QStringLiteral("qrc:/assets/flags/gb.png"));
        QCOMPARE(info.flagSource(QStringLiteral("de")), QStringLiteral("qrc:/assets/flags/de.png"));
        QCOMPARE(info.flagSource(QStringLiteral("XX")), QString());
        // The blank stays in the path, "assets/flags/ us.png" is not packaged, and the result is
        // empty.
        QCOMPARE(info.flagSource(QStringLiteral(" us")), QString());
    }
};

QTEST_GUILESS_MAIN(TestCountryNames)
#include "test_country_names.moc"
