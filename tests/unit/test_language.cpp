// The language of the texts and the locale of the numbers: which one a
// choice and the desktop's languages give, the names the choice shows, and
// a choice applied and kept (the toolkit's own texts with it).
#include "controller/protection_check.h"
#include "core/keys.h"
#include "core/language.h"
#include "core/preference_store.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;

// Checks Language at two levels. The static functions are compared with tables of inputs and
// expected results, and need no instance. The later tests build a Language, change it with
// choose() and read the effect through process-wide state: the default QLocale and
// QCoreApplication::translate. Because that state outlives a single check, both of these tests go
// back to the empty choice before they end. With a PreferenceStore behind it, the choice is also
// followed into memory and then into the file.
class TestLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shipsEnglishAndTwelveLanguages() {
        // The comparison includes the order: English first, then the other codes alphabetically.
        const QStringList expected{QStringLiteral("en"), QStringLiteral("ar"), QStringLiteral("de"), QStringLiteral("es"),
                                   QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("nl"),
                                   QStringLiteral("pl"), QStringLiteral("pt_BR"), QStringLiteral("ru"), QStringLiteral("tr"),
                                   QStringLiteral("zh_CN")};
        QCOMPARE(Language::shipped(), expected);
    }

    void localeForAChoice_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("locale");
        QTest::newRow("the desktop's, shipped") << "" << "de_DE" << "de_DE";
        // Only "de" is shipped, yet the region survives: the texts come from the language, while
        // the numbers follow the desktop's de_AT.
        QTest::newRow("the desktop's region kept") << "" << "de_AT" << "de_AT";
        QTest::newRow("the desktop's in another region") << "" << "pt_PT" << "pt_PT";
        // The shipped zh_CN is in simplified characters and zh_TW uses traditional ones, so
        // sharing the language code "zh" is not enough and the result is en_US.
        QTest::newRow("Chinese of another script is not taken") << "" << "zh_TW" << "en_US";
        QTest::newRow("the desktop's, not shipped") << "" << "sv_SE" << "en_US";
        QTest::newRow("the C locale") << "" << "C" << "en_US";
        QTest::newRow("a choice over the desktop's") << "pt_BR" << "de_DE" << "pt_BR";
        // The code "ar" names no region; QLocale fills in its default one, hence ar_EG.
        QTest::newRow("a right-to-left choice") << "ar" << "en_US" << "ar_EG";
        QTest::newRow("an unknown choice counts as none") << "xx" << "fr_CA" << "fr_CA";
    }
    void localeForAChoice() {
        QFETCH(QString, chosen);
        QFETCH(QString, desktop);
        QFETCH(QString, locale);
        QCOMPARE(Language::localeFor(chosen, QLocale(desktop)).name(), locale);
    }

    void namesInTheirOwnLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("en") << "en" << "English";
        QTest::newRow("de") << "de" << "Deutsch";
        QTest::newRow("fr") << "fr" << QStringLiteral("Fran\u00e7ais");
        QTest::newRow("pt_BR") << "pt_BR" << QStringLiteral("Portugu\u00eas (Brasil)");
        QTest::newRow("ar") << "ar" << QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064a\u0629");
        QTest::newRow("ja") << "ja" << QStringLiteral("\u65e5\u672c\u8a9e");
    }
    void namesInTheirOwnLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(Language::nativeName(code), name);
    }

    // A choice takes effect at once (locale, direction, the toolkit's
    // words), is kept, and an unknown one changes nothing.
    void aChoiceIsAppliedAndKept() {
        QTemporaryDir dir;
        const std::unique_ptr<PreferenceStore> store = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.json")));
        // Declared after the store whose raw pointer it gets, so it is destroyed first.
        Language language(store.get());
        QSignalSpy changed(&language, &Language::changed);
        QVERIFY(language.choose(QStringLiteral("de")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(QLocale().name(), QStringLiteral("de_DE"));
        // "QShortcut" is a context of Qt's own texts, so "Strg" shows that Qt's German catalogue
        // is in use too.
        QCOMPARE(QCoreApplication::translate("QShortcut", "Ctrl"), QStringLiteral("Strg"));
        // Polled, so the test does not depend on the value being stored by the time choose()
        // returns.
        QTRY_COMPARE(store->getString(keys::language), std::optional<QString>(QStringLiteral("de")));

        // A refused code returns false, emits no second signal and leaves "de" chosen.
        QVERIFY(!language.choose(QStringLiteral("../de")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(language.chosen(), QStringLiteral("de"));

        QVERIFY(language.choose(QStringLiteral("ar")));
        QVERIFY(language.rightToLeft());
        // The empty string is a valid choice meaning none: the stored key is removed, not set to
        // an empty text.
        QVERIFY(language.choose(QString()));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(QCoreApplication::translate("QShortcut", "Ctrl"), QStringLiteral("Ctrl"));
        QTRY_COMPARE(store->getString(keys::language), std::nullopt);
        // English has its plural forms.
        QCOMPARE(QCoreApplication::translate("LocationListRow", "expanded, %n location(s)", nullptr, 1), QStringLiteral("expanded, 1 location"));
        // Without an English catalogue Qt would only replace %n and leave "collapsed, 3
        // location(s)".
        QCOMPARE(QCoreApplication::translate("LocationListRow", "collapsed, %n location(s)", nullptr, 3),
                 QStringLiteral("collapsed, 3 locations"));
        // The next check reads by file path instead of through the store, so pending writes have
        // to reach the file first.
        store->flush();
        QCOMPARE(PreferenceStore::peekString(store->filePath(), keys::language), std::nullopt);
    }

    // Texts made outside a class's own tr() (the check's points, its result)
    // are found in the catalogue under the context they are filed in.
    void textsOfTheCheckAreTranslated() {
        // Works without a store; the choice then applies to this process only.
        Language language;
        QVERIFY(language.choose(QStringLiteral("de")));
        ProtectionResult result;
        result.points << ProtectionPoint{ProtectionPoint::Kind::dns, false, QString(), false};
        QCOMPARE(result.summary(), QStringLiteral("Nicht gesch\u00fctzt: DNS l\u00e4uft am VPN vorbei"));
        QVERIFY(language.choose(QString()));
        // The same result object now answers in English, so summary() translates at each call and
        // keeps no text from the German one.
        QCOMPARE(result.summary(), QStringLiteral("Not protected: DNS goes outside the VPN"));
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "test_language.moc"
