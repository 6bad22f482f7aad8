/*
 * Chooses the client's language and swaps the application's translators to match. The stored
 * choice, a temporary one and a choice by the user all end in apply(), which resolves a locale,
 * maps it to a shipped catalogue, replaces the three translators and then emits changed(). The
 * shipped codes are read from the catalogue folder at each call. Objects that keep translated text
 * register through onLanguageChange(), whose filter turns the events of one swap into a single
 * later refresh.
 */
#include "core/language.h"

#include "core/detached.h"
#include "core/keys.h"
#include "core/preference_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVariantMap>

namespace corvanta {
namespace {

const QString kEnglish = QStringLiteral("en");
const QString kCataloguePrefix = QStringLiteral("corvanta_");
const QString kCatalogueSuffix = QStringLiteral(".qm");

// The catalogue for a locale, by the catalogues' names ("de", "pt_BR",
// "zh_CN"): the locale's own, its language's ("de" for "de_AT"), or the
// language's in another region ("pt_BR" for "pt_PT"), except for Chinese,
// whose regions write it differently. Empty when none is shipped.
QString shippedCodeFor(const QLocale &locale, const QStringList &shipped) {
    const QString name = locale.name(); // "pt_BR", "de_AT"
    if (shipped.contains(name))
        return name;
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    if (shipped.contains(language))
        return language;
    if (language == QLatin1String("zh"))
        return QString();
    // The list is sorted by name after English, so among several regions the first wins: with
    // "es_AR" and "es_MX" shipped, "es_ES" gets "es_AR".
    for (const QString &code : shipped) {
        if (code.section(QLatin1Char('_'), 0, 0) == language)
            return code;
    }
    return QString();
}

class LanguageChangeFilter : public QObject {
public:
    // Being a child of the owner ends the filter with it, and a refresh still queued is then
    // dropped, because the filter is also the context of the queued call.
    LanguageChangeFilter(QObject *owner, std::function<void()> refresh) : QObject(owner), refresh_(std::move(refresh)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    // One swap of translators sends several events: the refresh follows
    // once, when the swap is done.
    bool eventFilter(QObject *watched, QEvent *event) override {
        // A filter on the application sees the events of other objects too, so only those sent to
        // the application itself count.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the call, so that a language change made inside the refresh
                    // queues another one.
                    pending_ = false;
                    refresh_();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> refresh_;
    bool pending_ = false;
};

// The code is taken by value because the coroutine can outlast the caller's string. An empty
// choice removes the key, which applyStored() reads back as the desktop's language.
QCoro::Task<> storeChoice(PreferenceStore *store, QString code) {
    if (code.isEmpty())
        co_await store->remove(keys::language);
    else
        co_await store->setString(keys::language, std::move(code));
}

} // namespace

void onLanguageChange(QObject *owner, std::function<void()> refresh) {
    if (QCoreApplication::instance())
        new LanguageChangeFilter(owner, std::move(refresh));
}

Language::Language(PreferenceStore *store, QObject *parent) : QObject(parent), store_(store) {}

Language::~Language() {
    for (const auto *translator : {&plurals_, &own_, &toolkit_}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
    }
}

QStringList Language::shipped() {
    QStringList codes;
    const QStringList files =
        QDir(kCatalogueFolder).entryList({kCataloguePrefix + QLatin1Char('*') + kCatalogueSuffix}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // Cuts off both fixed parts: "corvanta_pt_BR.qm" has 17 characters, less 9 and 3 leaves
        // the 5 of "pt_BR".
        const QString code = file.mid(kCataloguePrefix.size(), file.size() - kCataloguePrefix.size() - kCatalogueSuffix.size());
        if (code != kEnglish)
            codes << code;
    }
    // English is listed even when the folder has no file for it, so the list is never empty.
    codes.prepend(kEnglish);
    return codes;
}

QString Language::nativeName(const QString &code) {
    const QLocale locale(code);
    QString name = locale.nativeLanguageName();
    // A language shipped for one region names it ("Português (Brasil)").
    if (code.contains(QLatin1Char('_')) && code != QStringLiteral("zh_CN"))
        name += QStringLiteral(" (") + locale.nativeTerritoryName() + QLatin1Char(')');
    if (code == kEnglish)
        name = QStringLiteral("English");
    // Some languages write their own name in lower case: "français" becomes "Français".
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QLocale Language::localeFor(const QString &chosen, const QLocale &system) {
    const QStringList codes = shipped();
    if (!chosen.isEmpty() && codes.contains(chosen))
        return QLocale(chosen);
    // The desktop's languages in its order of preference (LANGUAGE first).
    for (const QString &ui : system.uiLanguages()) {
        // The desktop's locale is returned, not the catalogue's: "de_AT" served by "de" keeps
        // Austrian number and clock formats. English counts as shipped, so "en_GB" ahead of
        // "de_DE" ends the search.
        const QLocale candidate(ui);
        if (candidate.language() == QLocale::C)
            continue;
        if (!shippedCodeFor(candidate, codes).isEmpty())
            return candidate;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

void Language::applyStored() {
    QString stored;
    if (store_)
        stored = store_->getString(keys::language).value_or(QString());
    use(stored);
}

void Language::use(const QString &code) {
    // A value that names no shipped language counts as the desktop's.
    apply(shipped().contains(code) ? code : QString());
}

bool Language::choose(const QString &code) {
    if (!code.isEmpty() && !shipped().contains(code))
        return false;
    // The write is not waited for: the language changes at once, and a failed write only reaches
    // the log.
    if (store_)
        startDetached(storeChoice(store_, code), "store the language");
    apply(code);
    return true;
}

QVariantList Language::languages() const {
    QVariantList list;
    for (const QString &code : shipped())
        list << QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("name"), nativeName(code)}};
    return list;
}

void Language::apply(const QString &chosen) {
    chosen_ = chosen;
    locale_ = localeFor(chosen);
    const QString code = shippedCodeFor(locale_, shipped());
    // Set before the translators, whose installation sends LanguageChange at once, so that texts
    // remade then already format with the new locale.
    QLocale::setDefault(locale_);

    // The old translators leave the application before they are freed. For English, the last two
    // then stay null, as its catalogue is the plural one.
    for (auto *translator : {&own_, &toolkit_, &plurals_}) {
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    }
    // Searched last installed first: the language's catalogue, the toolkit's
    // texts, then English plural forms for whatever the catalogue lacks.
    plurals_ = std::make_unique<QTranslator>();
    if (plurals_->load(kCataloguePrefix + kEnglish, kCatalogueFolder))
        QCoreApplication::installTranslator(plurals_.get());
    if (code != kEnglish) {
        toolkit_ = std::make_unique<QTranslator>();
        // Qt tries the locale's names from specific to general, so "de_AT" can find the toolkit's
        // "de" file.
        if (toolkit_->load(locale_, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(toolkit_.get());
        else
            toolkit_.reset();
        own_ = std::make_unique<QTranslator>();
        if (own_->load(kCataloguePrefix + code, kCatalogueFolder))
            QCoreApplication::installTranslator(own_.get());
        else
            own_.reset();
    }
    // Only a GUI application has a layout direction; a plain QCoreApplication skips this.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(locale_.textDirection());
    // Emitted last, so that listeners read the new choice, locale and translators together.
    Q_EMIT changed();
}

} // namespace corvanta
