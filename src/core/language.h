#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVariantList>

#include <functional>
#include <memory>

namespace corvanta {

class PreferenceStore;

// The language of the client's texts and the locale of its numbers and
// clock: the desktop's (QLocale::system(), which follows LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG), or a language the user chose on the Settings page,
// kept in the preference store of the desktop user (every account signed in
// on this desktop account shares it). A change swaps the application's
// translators at once: the window's texts follow through the QML engine's
// retranslation, and texts made in C++ are made afresh on QEvent::LanguageChange.
// The toolkit's own texts (qtbase_<language>.qm) come along.
class Language : public QObject {
    Q_OBJECT
    // "" for the desktop's language, else a code of `shipped()`.
    Q_PROPERTY(QString chosen READ chosen NOTIFY changed)
    // The shipped languages as {code, name}, each by its own name ("Deutsch").
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY changed)
public:
    // Where the built-in catalogues are: corvanta_<code>.qm.
    static inline const QString kCatalogueFolder = QStringLiteral(":/i18n");

    // `store` may be null (the choice is then not kept); it must outlive this object.
    explicit Language(PreferenceStore *store = nullptr, QObject *parent = nullptr);
    ~Language() override;

    // The codes of the built-in catalogues ("de", "pt_BR"), English first.
    static QStringList shipped();
    // A language by its own name: "Deutsch", "Português (Brasil)", "العربية".
    static QString nativeName(const QString &code);
    // The locale the client uses for a choice ("" = the desktop's, given as
    // `system`): the first of the desktop's languages that is shipped, with
    // its region; English (United States) when none is.
    static QLocale localeFor(const QString &chosen, const QLocale &system = QLocale::system());

    // Applies the stored choice (or the desktop's language).
    void applyStored();
    // Applies `code` ("" or one not shipped: the desktop's) without storing it.
    void use(const QString &code);
    // Stores `code` ("" for the desktop's language) and applies it at once.
    // A code that is not shipped is refused (nothing changes).
    Q_INVOKABLE bool choose(const QString &code);

    QString chosen() const { return chosen_; }
    QLocale locale() const { return locale_; }
    bool rightToLeft() const { return locale_.textDirection() == Qt::RightToLeft; }
    QVariantList languages() const;

Q_SIGNALS:
    void changed();

private:
    void apply(const QString &chosen);

    PreferenceStore *store_;
    QString chosen_;
    QLocale locale_{QLocale::English, QLocale::UnitedStates};
    // English's plural forms, the language's catalogue and the toolkit's.
    std::unique_ptr<QTranslator> plurals_;
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> toolkit_;
};

// Calls `refresh` each time the application's translators change
// (QEvent::LanguageChange; once per change, from the event loop), for as
// long as `owner` lives: for texts and formatted numbers that an object
// keeps rather than makes when asked.
void onLanguageChange(QObject *owner, std::function<void()> refresh);

} // namespace corvanta
