/*
 * Turns the .desktop files of the XDG data folders into a sorted list of programs, each with a
 * finished argument vector. installedApps() walks the folders in order of precedence and passes
 * each file whose id is new to readDesktopEntry(). That function takes the raw keys from
 * readGroup(), filters on them and unescapes the values it uses. Exec goes through two stages:
 * unescapeValue() undoes the general escapes, then parseExec() applies quoting and field codes. An
 * entry that fails a check is left out without an error.
 */
#include "platform/desktop_entries.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace corvanta {
namespace {

const QString kGroup = QStringLiteral("Desktop Entry");
// A desktop file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxFileBytes = 256 * 1024;

// The general escapes of a string value: \s \n \t \r \\.
QString unescapeValue(const QString &value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash that ends the value has no partner and is kept as it stands.
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case u's': text += u' '; break;
        case u'n': text += u'\n'; break;
        case u't': text += u'\t'; break;
        case u'r': text += u'\r'; break;
        case u'\\': text += u'\\'; break;
        default:
            // Kept for the Exec rules, which give \" \` \$ their meaning.
            text += c;
            text += next;
        }
    }
    return text;
}

// The keys of the [Desktop Entry] group, their values as written.
QHash<QString, QString> readGroup(const QString &path) {
    QHash<QString, QString> keys;
    QFile file(path);
    // A file that is too large or cannot be opened gives an empty map, which readDesktopEntry()
    // then rejects for want of a Type.
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Only the first group of this name counts.
            if (inGroup)
                break;
            // Under any other header this stays false, so the keys of groups before the wanted one
            // are passed over.
            inGroup = line == u'[' + kGroup + u']';
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Zero or less covers both a line without "=" and one with nothing before it.
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // When a key is repeated, its first value stays.
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

// Only the exact text "true" counts; a missing key, "True" or "1" is false.
bool isTrue(const QHash<QString, QString> &keys, const QString &key) {
    return keys.value(key) == QLatin1String("true");
}

// Name[lang_COUNTRY@MODIFIER], then without the country, then the modifier,
// then the bare Name.
QString localizedName(const QHash<QString, QString> &keys, const QString &locale) {
    QString name = locale.section(u'.', 0, 0); // no encoding
    QString modifier;
    // The modifier keeps its "@" so that it can be appended directly: de_DE.UTF-8@euro gives the
    // name de_DE and the modifier @euro.
    if (const qsizetype at = locale.indexOf(u'@'); at >= 0) {
        modifier = locale.mid(at);
        name = name.section(u'@', 0, 0);
    }
    const QString language = name.section(u'_', 0, 0);
    QStringList tried;
    if (!modifier.isEmpty())
        tried << name + modifier;
    tried << name;
    if (!modifier.isEmpty())
        tried << language + modifier;
    tried << language;
    for (const QString &candidate : std::as_const(tried)) {
        const QString key = QStringLiteral("Name[%1]").arg(candidate);
        // An empty translation counts as missing, and the search moves on to the next, less
        // specific key.
        if (!candidate.isEmpty() && keys.contains(key) && !keys.value(key).isEmpty())
            return unescapeValue(keys.value(key));
    }
    return unescapeValue(keys.value(QStringLiteral("Name")));
}

bool programExists(const QString &program) {
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QStringList dataFolders() {
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString others = qEnvironmentVariable("XDG_DATA_DIRS");
    if (others.isEmpty())
        others = QStringLiteral("/usr/local/share:/usr/share");
    // The order matters to installedApps(), where the earlier folder wins. Relative paths and
    // repeats are left out.
    QStringList folders{home};
    for (const QString &folder : others.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder) && !folders.contains(folder))
            folders << folder;
    }
    return folders;
}

} // namespace

std::optional<QStringList> parseExec(const QString &exec, const ExecContext &context) {
    QStringList arguments;
    QString current;
    bool started = false; // an argument is being built (even an empty "")
    bool quoted = false;
    // Ends the argument being built, if there is one. Several blanks in a row find started false
    // and so add no empty arguments.
    const auto finish = [&] {
        if (started)
            arguments << current;
        current.clear();
        started = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // A closing quote does not end the argument: a"b c"d becomes the single argument ab cd.
        if (quoted && c == u'"') {
            quoted = false;
        } else if (c == u'\\' && i + 1 < exec.size()) {
            // In quotes only " ` $ \ are escaped; outside, the next character
            // stands for itself.
            const QChar next = exec.at(i + 1);
            // Inside quotes, a pair such as \x keeps its backslash, and the x is read on the next
            // turn.
            if (!quoted || next == u'"' || next == u'`' || next == u'$' || next == u'\\') {
                current += next;
                ++i;
            } else {
                current += c;
            }
            started = true;
        } else if (!quoted && c == u'"') {
            quoted = true;
            started = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            finish();
        } else if (c == u'%') {
            // Field codes are treated alike inside and outside quotes. A "%" at the very end has
            // no code and makes the value malformed.
            if (i + 1 == exec.size())
                return std::nullopt;
            const QChar code = exec.at(++i);
            switch (code.unicode()) {
            case u'%':
                current += u'%';
                started = true;
                break;
            // These leave current and started untouched: "viewer %U" gives only viewer, while
            // "--file=%f" gives --file= as an argument.
            case u'f': case u'F': case u'u': case u'U':
            case u'd': case u'D': case u'n': case u'N': case u'v': case u'm':
                // An argument made of the code alone disappears with it.
                break;
            case u'i':
                if (!context.icon.isEmpty()) {
                    // Two whole arguments are added directly, so the one being built must be
                    // closed first to keep the order.
                    finish();
                    arguments << QStringLiteral("--icon") << context.icon;
                }
                break;
            case u'c':
                // The text joins the current argument and is not split again, so a name with
                // blanks stays in one piece.
                current += context.name;
                started = true;
                break;
            case u'k':
                current += context.location;
                started = true;
                break;
            default:
                return std::nullopt;
            }
        } else {
            current += c;
            started = true;
        }
    }
    if (quoted)
        return std::nullopt;
    finish();
    // An Exec of only %U leaves no arguments, and one of "" leaves an empty first one; neither
    // names a program.
    if (arguments.isEmpty() || arguments.constFirst().isEmpty())
        return std::nullopt;
    return arguments;
}

std::optional<DesktopApp> readDesktopEntry(const QString &path, const QString &id, const QString &locale) {
    const QHash<QString, QString> keys = readGroup(path);
    if (keys.value(QStringLiteral("Type")) != QLatin1String("Application") || isTrue(keys, QStringLiteral("NoDisplay"))
        || isTrue(keys, QStringLiteral("Hidden")))
        return std::nullopt;
    if (const QString tryExec = unescapeValue(keys.value(QStringLiteral("TryExec"))); !tryExec.isEmpty() && !programExists(tryExec))
        return std::nullopt;
    DesktopApp app;
    app.id = id;
    // Name and icon are settled before Exec is parsed, because %c and %i are filled in from them.
    app.name = localizedName(keys, locale);
    app.icon = unescapeValue(keys.value(QStringLiteral("Icon")));
    if (app.name.isEmpty())
        return std::nullopt;
    // Unescaping must come first: two backslashes and a dollar in the file become one backslash
    // and a dollar here, which parseExec() reads as a plain dollar.
    const std::optional<QStringList> command =
        parseExec(unescapeValue(keys.value(QStringLiteral("Exec"))), ExecContext{app.icon, app.name, path});
    if (!command)
        return std::nullopt;
    app.command = *command;
    return app;
}

QIcon desktopAppIcon(const QString &icon) {
    if (QDir::isAbsolutePath(icon))
        return QFileInfo(icon).isFile() ? QIcon(icon) : QIcon();
    // A theme icon's name is one word of a file name.
    if (icon.isEmpty() || icon.contains(u'/'))
        return QIcon();
    return QIcon::hasThemeIcon(icon) ? QIcon::fromTheme(icon) : QIcon();
}

QList<DesktopApp> installedApps(const QString &locale) {
    QList<DesktopApp> apps;
    QSet<QString> seen;
    for (const QString &folder : dataFolders()) {
        const QString applications = folder + QStringLiteral("/applications");
        QDirIterator files(applications, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // The file kde/viewer.desktop gets the id kde-viewer.desktop, the same as a file of
            // that name directly in applications/.
            QString id = QDir(applications).relativeFilePath(path);
            id.replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            // The id is claimed before the entry is read, so even an entry that is rejected keeps
            // later files with the same id out.
            seen.insert(id);
            if (std::optional<DesktopApp> app = readDesktopEntry(path, id, locale))
                apps.append(std::move(*app));
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal, such as two that differ only in case, are ordered by id. Ids are
    // unique in this list, so the result does not depend on the order in which files were found.
    std::sort(apps.begin(), apps.end(), [&collator](const DesktopApp &a, const DesktopApp &b) {
        const int order = collator.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return apps;
}

} // namespace corvanta
