// The window in every shipped language, through the real QML and the
// built-in catalogues: each text the pages and dialogs show is translated
// wherever its catalogue has a translation, no text is cut or runs out of
// its box at 900x600, a right-to-left language mirrors the layout, and the
// Language choice on the Settings page takes effect at once. The share of
// translated texts is printed per language ("de: 150/170 texts
// translated"); a language with texts still untranslated passes, as long as
// every text that has a translation shows it.
#include "app/app.h"
#include "core/keys.h"
#include "core/language.h"
#include "support/devserver.h"
#include "support/window_driver.h"
#include "support/window_test.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

using namespace corvanta;
using corvanta::test::findItem;
using corvanta::test::wait;

namespace {

constexpr qreal kWindowWidth = 900;

// One language's catalogue: every source text of its .ts file, and the
// translation the built-in .qm gives it (empty where there is none).
struct Catalogue {
    struct Message {
        QString context;
        QString source;
        QString translation;
    };
    QList<Message> messages;
    // Source texts whose every use has a translation other than itself.
    QHash<QString, QString> translatedSources;
    QSet<QString> ownTexts; // sources and translations: the texts that are ours
    int translatedCount() const {
        return int(std::count_if(messages.cbegin(), messages.cend(), [](const Message &m) { return !m.translation.isEmpty(); }));
    }
};

Catalogue readCatalogue(const QString &code) {
    Catalogue catalogue;
    QFile file(QStringLiteral(CORVANTA_SOURCE_DIR "/translations/corvanta_%1.ts").arg(code));
    if (!file.open(QIODevice::ReadOnly))
        return catalogue;
    QTranslator translator;
    const bool loaded = translator.load(QStringLiteral("corvanta_") + code, Language::kCatalogueFolder);
    QXmlStreamReader xml(&file);
    QString context;
    Catalogue::Message message;
    QString disambiguation;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("message")) {
                message = {context, {}, {}};
                disambiguation.clear();
                numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (xml.name() == QLatin1String("comment")) {
                disambiguation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            if (loaded)
                message.translation = translator.translate(message.context.toUtf8().constData(), message.source.toUtf8().constData(),
                                                           disambiguation.isEmpty() ? nullptr : disambiguation.toUtf8().constData(),
                                                           numerus ? 1 : -1);
            catalogue.messages << message;
        }
    }
    QHash<QString, bool> everyUseTranslated;
    for (const Catalogue::Message &m : std::as_const(catalogue.messages)) {
        const bool translated = !m.translation.isEmpty() && m.translation != m.source;
        everyUseTranslated[m.source] = everyUseTranslated.value(m.source, true) && translated;
        catalogue.ownTexts << m.source;
        if (translated) {
            catalogue.ownTexts << m.translation;
            catalogue.translatedSources.insert(m.source, m.translation);
        }
    }
    for (auto it = everyUseTranslated.cbegin(); it != everyUseTranslated.cend(); ++it) {
        if (!it.value())
            catalogue.translatedSources.remove(it.key());
    }
    return catalogue;
}

// The text items the window shows now, the popups' included.
void shownTexts(QQuickItem *item, QList<QQuickItem *> &found) {
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput"))
        found << item;
    for (QQuickItem *child : item->childItems())
        shownTexts(child, found);
}

// Where a text item paints its line, in its own coordinates: by its
// alignment, over its box or beyond it.
QRectF paintedSpan(QQuickItem *item) {
    const qreal width = item->width();
    const qreal content = item->property("contentWidth").toReal();
    const int alignment = item->property("effectiveHorizontalAlignment").toInt();
    const qreal start = alignment == Qt::AlignRight ? width - content : alignment == Qt::AlignHCenter ? (width - content) / 2 : 0;
    return QRectF(start, 0, content, item->height());
}

// Scrolls the page around `item` to its end, so that its last rows are in view.
void scrollToEnd(QQuickItem *item) {
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            up->setProperty("contentY", std::max<qreal>(0, up->property("contentHeight").toReal() - up->height()));
            return;
        }
    }
}

// A catalogue of the test's own, compiled by lrelease: `messages` are
// {context, source, translation}.
QByteArray fixtureCatalogue(const QList<std::array<QString, 3>> &messages) {
    QTemporaryDir dir;
    QString ts = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">\n");
    for (const auto &[context, source, translation] : messages)
        ts += QStringLiteral("<context><name>%1</name><message><source>%2</source><translation>%3</translation></message></context>\n")
                  .arg(context.toHtmlEscaped(), source.toHtmlEscaped(), translation.toHtmlEscaped());
    ts += QStringLiteral("</TS>\n");
    QFile file(dir.filePath(QStringLiteral("fixture.ts")));
    if (!file.open(QIODevice::WriteOnly) || file.write(ts.toUtf8()) < 0)
        return {};
    file.close();
    QProcess lrelease;
    lrelease.start(QStringLiteral(CORVANTA_LRELEASE), {QStringLiteral("-silent"), file.fileName(), QStringLiteral("-qm"),
                                                      dir.filePath(QStringLiteral("fixture.qm"))});
    if (!lrelease.waitForFinished(30'000) || lrelease.exitCode() != 0)
        return {};
    QFile qm(dir.filePath(QStringLiteral("fixture.qm")));
    return qm.open(QIODevice::ReadOnly) ? qm.readAll() : QByteArray();
}

QString describe(QQuickItem *item) {
    const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, item->property("text").toString());
}

} // namespace

class TestTranslations : public corvanta::test::WindowTest {
    Q_OBJECT

private:
    void signIn() { test::storeSignIn(server_, *app_, {.password = true, .firstRunDone = true}); }
    void showWindow() {
        QVERIFY(test::showMainWindow(engine_, window_));
        QVERIFY(QQuickTest::qWaitForPolish(window_));
    }
    // Opens a page with its side-menu entry (named the same in every language).
    void showPage(const QString &entry) {
        test::clickItem(window_, findItem(currentScreen(), QStringLiteral("menu:") + entry));
        QTRY_VERIFY(findItem(findItem(currentScreen(), QStringLiteral("pageArea")), QStringLiteral("pageHeading")));
        QVERIFY(QQuickTest::qWaitForPolish(window_));
        QTest::qWait(100);
    }
    // Looks at every text the window shows now; `where` names the view.
    void checkTexts(const Catalogue &catalogue, const QString &where);
    qreal sceneX(const QString &name) {
        QQuickItem *item = findItem(window_->contentItem(), name);
        return item ? item->mapToScene(QPointF(0, 0)).x() : -1;
    }

    QStringList untranslated_;
    QStringList overflowing_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startWindowApp()); }
    void init() {
        startTestAfresh();
        untranslated_.clear();
        overflowing_.clear();
    }
    void cleanup() {
        closeWindow();
        app_->language().choose(QString());
    }

    void everyViewInTheLanguage_data();
    void everyViewInTheLanguage();
    void rightToLeftMirrorsTheWindow();
    void languageChoiceTakesEffectAtOnce();
    void languageOutlivesALogout();
};

void TestTranslations::checkTexts(const Catalogue &catalogue, const QString &where) {
    QList<QQuickItem *> items;
    shownTexts(window_->contentItem(), items);
    for (QQuickItem *item : std::as_const(items)) {
        QStringList texts{item->property("text").toString()};
        if (item->inherits("QQuickTextInput")) // a field's own text is the user's; its placeholder is ours
            texts = QStringList{};
        if (QQuickItem *field = item->parentItem(); field && field->property("placeholderText").isValid() && item->inherits("QQuickText"))
            texts << field->property("placeholderText").toString();
        for (const QString &text : std::as_const(texts)) {
            if (catalogue.translatedSources.contains(text))
                untranslated_ << QStringLiteral("%1: %2 (\"%3\")").arg(where, describe(item), catalogue.translatedSources.value(text));
        }
        const QString text = item->property("text").toString();
        if (text.isEmpty() || !catalogue.ownTexts.contains(text) || !item->inherits("QQuickText"))
            continue;
        // Cut short: elided, or too wide for a box it does not wrap in.
        const auto elide = item->property("elide").toInt();
        const bool wraps = item->property("wrapMode").toInt() != 0;
        const bool fits = item->property("fontSizeMode").toInt() != 0; // shrinks to fit by itself
        const qreal contentWidth = item->property("contentWidth").toReal();
        if (elide != 0 && item->property("truncated").toBool())
            overflowing_ << QStringLiteral("%1: %2 is cut short").arg(where, describe(item));
        else if (!wraps && !fits && item->width() > 0 && contentWidth > item->width() + 1)
            overflowing_ << QStringLiteral("%1: %2 is %3 wide in a box of %4").arg(where, describe(item)).arg(contentWidth).arg(item->width());
        // Inside its parent and inside the window, by what it paints.
        const QRectF span = paintedSpan(item);
        const QRectF inScene = item->mapRectToScene(span);
        if (inScene.left() < -1 || inScene.right() > kWindowWidth + 1)
            overflowing_ << QStringLiteral("%1: %2 leaves the window (%3 to %4)").arg(where, describe(item)).arg(inScene.left()).arg(inScene.right());
        QQuickItem *parent = item->parentItem();
        if (parent && parent->width() > 0 && !parent->inherits("QQuickFlickable") && !parent->clip()) {
            const QRectF inParent = item->mapRectToItem(parent, span);
            if (inParent.left() < -1 || inParent.right() > parent->width() + 1)
                overflowing_ << QStringLiteral("%1: %2 leaves its box (%3 to %4 of %5)")
                                    .arg(where, describe(item))
                                    .arg(inParent.left())
                                    .arg(inParent.right())
                                    .arg(parent->width());
        }
    }
}

void TestTranslations::everyViewInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    for (const QString &code : Language::shipped()) {
        if (code != QLatin1String("en"))
            QTest::newRow(qPrintable(code)) << code;
    }
}

void TestTranslations::everyViewInTheLanguage() {
    QFETCH(QString, code);
    const Catalogue catalogue = readCatalogue(code);
    QVERIFY2(!catalogue.messages.isEmpty(), qPrintable(code));
    qInfo().noquote() << QStringLiteral("%1: %2/%3 texts translated").arg(code).arg(catalogue.translatedCount()).arg(catalogue.messages.size());
    QVERIFY(app_->language().choose(code));
    const bool pictures = code == QLatin1String("de") || code == QLatin1String("ar");
    const auto look = [&](const QString &where) {
        checkTexts(catalogue, where);
        if (pictures)
            test::screenshot(window_, QStringLiteral("i18n-%1-%2").arg(code, where));
    };

    // Signed out: the login form.
    showWindow();
    QTRY_VERIFY(findItem(currentScreen(), QStringLiteral("loginButton")));
    look(QStringLiteral("login"));
    closeWindow();

    // Signed in: each page beside the connection panel, and the logout dialog.
    signIn();
    showWindow();
    QTRY_VERIFY(findItem(currentScreen(), QStringLiteral("connectButton")));
    for (const auto &[entry, where] : {std::pair{QStringLiteral("Location"), QStringLiteral("locations")},
                                       std::pair{QStringLiteral("Profile"), QStringLiteral("profile")},
                                       std::pair{QStringLiteral("Setting"), QStringLiteral("settings")},
                                       std::pair{QStringLiteral("Get Help"), QStringLiteral("help")}}) {
        showPage(entry);
        if (where == QLatin1String("locations"))
            QTRY_VERIFY(findItem(currentScreen(), QStringLiteral("countryGroups")));
        look(where);
        if (where == QLatin1String("settings")) {
            QQuickItem *choice = findItem(currentScreen(), QStringLiteral("languageChoice"));
            QTRY_COMPARE(choice->property("displayText").toString(), Language::nativeName(code));
            scrollToEnd(choice);
            QVERIFY(QQuickTest::qWaitForPolish(window_));
            look(QStringLiteral("settings-end"));
        }
    }
    showPage(QStringLiteral("Profile"));
    test::clickItem(window_, findItem(currentScreen(), QStringLiteral("logoutButton")));
    QTRY_VERIFY(dialogShown(QStringLiteral("logoutDialog")));
    QTest::qWait(300); // its entrance
    look(QStringLiteral("logout-dialog"));

    for (const QString &line : untranslated_ + overflowing_)
        qInfo().noquote() << line;
    QVERIFY2(untranslated_.isEmpty(), qPrintable(QStringLiteral("%1 texts untranslated (listed above)").arg(untranslated_.size())));
    QVERIFY2(overflowing_.isEmpty(), qPrintable(QStringLiteral("%1 texts cut or overflowing (listed above)").arg(overflowing_.size())));
}

// Arabic: the side menu, left in English, stands on the right, as far from
// the edge; the connection panel moves to the left.
void TestTranslations::rightToLeftMirrorsTheWindow() {
    signIn();
    test::chooseNewYork(*app_->stores().preferences);
    showWindow();
    QTRY_VERIFY(findItem(currentScreen(), QStringLiteral("sideMenu")));
    QQuickItem *menu = findItem(currentScreen(), QStringLiteral("sideMenu"));
    const qreal menuLeft = sceneX(QStringLiteral("sideMenu"));
    const qreal panelLeft = sceneX(QStringLiteral("connectionPanel"));
    QVERIFY(menuLeft < panelLeft);

    QVERIFY(app_->language().choose(QStringLiteral("ar")));
    QTRY_COMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QTRY_VERIFY(std::abs(sceneX(QStringLiteral("sideMenu")) - (kWindowWidth - menuLeft - menu->width())) < 1);
    QVERIFY(sceneX(QStringLiteral("connectionPanel")) < sceneX(QStringLiteral("sideMenu")));
    // The chosen country by its name in the language (iso-codes').
    QTRY_COMPARE(findItem(currentScreen(), QStringLiteral("circleCountryText"))->property("text").toString(),
                 QStringLiteral("\u0627\u0644\u0648\u0644\u0627\u064a\u0627\u062a \u0627\u0644\u0645\u062a\u0651\u062d\u062f\u0629"));
    // The session clock in the language's digits.
    QTRY_COMPARE(findItem(currentScreen(), QStringLiteral("clockText"))->property("text").toString(),
                 QStringLiteral("\u0660\u0660:\u0660\u0660:\u0660\u0660"));
    // Words the page keeps in C++ (the fastest location's note) follow too.
    const QString note = findItem(currentScreen(), QStringLiteral("fastestNote"))->property("text").toString();
    QVERIFY(!note.isEmpty());
    QTRY_VERIFY(!findItem(currentScreen(), QStringLiteral("fastestNote"))->property("text").toString().contains(QLatin1String("Latency")));
    test::screenshot(window_, QStringLiteral("i18n-ar-mirrored"));

    QVERIFY(app_->language().choose(QStringLiteral("en")));
    QTRY_COMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QTRY_COMPARE(sceneX(QStringLiteral("sideMenu")), menuLeft);
}

// Chosen on the Settings page, a language shows at once: its texts, its
// digits, the toolkit's own words; it is kept for the next start, and
// "System language" goes back to the desktop's (English here).
void TestTranslations::languageChoiceTakesEffectAtOnce() {
    signIn();
    showWindow();
    QTRY_VERIFY(findItem(currentScreen(), QStringLiteral("connectButton")));
    showPage(QStringLiteral("Setting"));
    QQuickItem *choice = findItem(currentScreen(), QStringLiteral("languageChoice"));
    QVERIFY(choice);
    QCOMPARE(choice->property("displayText").toString(), QStringLiteral("System language"));

    // Opens the choice and clicks the entry at `index` (scrolled into view).
    const auto choose = [&](int index) {
        scrollToEnd(choice);
        QVERIFY(QQuickTest::qWaitForPolish(window_));
        test::clickItem(window_, choice);
        QObject *popup = choice->property("popup").value<QObject *>();
        QTRY_VERIFY(popup->property("opened").toBool());
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        QVERIFY(list);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0 /* ListView.Beginning */));
        QQuickItem *entry = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, index)) && entry);
        QVERIFY(QQuickTest::qWaitForPolish(window_));
        test::clickItem(window_, entry);
        QTRY_VERIFY(!popup->property("visible").toBool());
    };
    const auto indexOf = [&](const QString &name) {
        int found = -1;
        QMetaObject::invokeMethod(choice, "find", Q_RETURN_ARG(int, found), Q_ARG(QString, name));
        return found;
    };

    const Catalogue german = readCatalogue(QStringLiteral("de"));
    QString heading = QStringLiteral("S E T T I N G S");
    for (const Catalogue::Message &m : german.messages) {
        if (m.context == QLatin1String("SettingsPage") && m.source == heading && !m.translation.isEmpty())
            heading = m.translation;
    }
    QVERIFY(indexOf(QStringLiteral("Deutsch")) > 0);
    choose(indexOf(QStringLiteral("Deutsch")));
    QCOMPARE(app_->language().chosen(), QStringLiteral("de"));
    QTRY_COMPARE(findItem(currentScreen(), QStringLiteral("pageHeading"))->property("text").toString(), heading);
    QTRY_COMPARE(choice->property("displayText").toString(), QStringLiteral("Deutsch"));
    QCOMPARE(QCoreApplication::translate("QShortcut", "Ctrl"), QStringLiteral("Strg"));
    QTRY_COMPARE(app_->stores().preferences->getString(keys::language), std::optional<QString>(QStringLiteral("de")));

    // A translation that arrives (as a swap of translators does) shows at
    // once: the window's texts, and the numbers and texts kept in C++.
    const QByteArray fixture = fixtureCatalogue({{{QStringLiteral("SettingsPage"), QStringLiteral("S E T T I N G S"),
                                                   QStringLiteral("E I N S T E L L U N G E N")}},
                                                 {{QStringLiteral("ConnectionPanel"), QStringLiteral("CONNECT"), QStringLiteral("VERBINDEN")}},
                                                 {{QStringLiteral("TrafficFormat"), QStringLiteral("B"), QStringLiteral("Byte")}}});
    QVERIFY(!fixture.isEmpty());
    QTranslator fixtureTranslator;
    QVERIFY(fixtureTranslator.load(reinterpret_cast<const uchar *>(fixture.constData()), int(fixture.size())));
    QVERIFY(QCoreApplication::installTranslator(&fixtureTranslator));
    QTRY_COMPARE(findItem(currentScreen(), QStringLiteral("pageHeading"))->property("text").toString(),
                 QStringLiteral("E I N S T E L L U N G E N"));
    QTRY_COMPARE(findItem(currentScreen(), QStringLiteral("connectButton"))->property("text").toString(), QStringLiteral("VERBINDEN"));
    QTRY_COMPARE(findItem(currentScreen(), QStringLiteral("uploadText"))->property("text").toString(), QStringLiteral("0 Byte"));
    QCoreApplication::removeTranslator(&fixtureTranslator);
    QTRY_COMPARE(findItem(currentScreen(), QStringLiteral("pageHeading"))->property("text").toString(), heading);

    choose(0); // "System language", in German now
    QCOMPARE(app_->language().chosen(), QString());
    QTRY_COMPARE(findItem(currentScreen(), QStringLiteral("pageHeading"))->property("text").toString(), QStringLiteral("S E T T I N G S"));
    QCOMPARE(QCoreApplication::translate("QShortcut", "Ctrl"), QStringLiteral("Ctrl"));
    QTRY_COMPARE(app_->stores().preferences->getString(keys::language), std::nullopt);
}

// The language is the desktop user's: a logout, which forgets the
// account's data, keeps it, and the login form stays in it.
void TestTranslations::languageOutlivesALogout() {
    signIn();
    QVERIFY(app_->language().choose(QStringLiteral("ar")));
    showWindow();
    QTRY_VERIFY(findItem(currentScreen(), QStringLiteral("connectButton")));
    showPage(QStringLiteral("Profile"));
    test::clickItem(window_, findItem(currentScreen(), QStringLiteral("logoutButton")));
    QTRY_VERIFY(dialogShown(QStringLiteral("logoutDialog")));
    QObject *dialog = findItem(currentScreen(), QStringLiteral("profilePage"))->findChild<QObject *>(QStringLiteral("logoutDialog"));
    auto *content = dialog->property("contentItem").value<QQuickItem *>();
    test::clickItem(window_, findItem(content, QStringLiteral("logoutConfirm")), test::WhenHidden::waitForIt);
    QTRY_VERIFY(findItem(currentScreen(), QStringLiteral("loginButton")));
    QCOMPARE(app_->stores().preferences->keys(), QStringList{keys::language});
    QCOMPARE(app_->stores().preferences->getString(keys::language), std::optional<QString>(QStringLiteral("ar")));
    QCOMPARE(app_->language().chosen(), QStringLiteral("ar"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
