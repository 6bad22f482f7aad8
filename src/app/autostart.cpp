/*
 * Turns the login switch into a file: the switch is on exactly while a desktop entry exists at the
 * path built from the config folder. Turning it on writes an entry whose Exec line holds the
 * quoted program path, and turning it off removes that file. No state is cached, so each query
 * looks at the disk again.
 */
#include "app/autostart.h"

#include "app/desktop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvanta {

namespace {
// A desktop entry's Exec argument: quoted, with the characters the format
// reserves inside quotes escaped.
QString execArgument(const QString &text) {
    static const QString plain = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+");
    // An empty argument needs quotes too, or it would vanish from the command line.
    bool needsQuotes = text.isEmpty();
    for (const QChar c : text)
        needsQuotes = needsQuotes || !plain.contains(c);
    if (!needsQuotes)
        return text;
    // Order matters: the reserved characters get their backslash first, then the last replacement
    // doubles all backslashes. So a$b becomes a\$b and then a\\$b, and a single backslash ends up
    // as four.
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // A literal percent sign is doubled in Exec.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Backslashes are escaped once more by the string rules of the file.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

Autostart::Autostart(QString configFolder, QString program)
    : configFolder_(std::move(configFolder)), program_(std::move(program)) {
    // The fallback needs a living application object, since Qt takes the path from it.
    if (program_.isEmpty())
        program_ = QCoreApplication::applicationFilePath();
}

QString Autostart::defaultConfigFolder() {
    // $XDG_CONFIG_HOME, or ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString Autostart::entryPath() const {
    return configFolder_ + QStringLiteral("/autostart/") + desktop::kDesktopId + QStringLiteral(".desktop");
}

QString Autostart::entryText() const {
    // All three values go in through one arg call, so a "%1" inside the program path is not taken
    // for a placeholder.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=Start %1 minimised at login\n"
                          "Exec=%2 --minimized\n"
                          "Icon=%3\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(desktop::kDisplayName, execArgument(program_), desktop::kDesktopId);
}

bool Autostart::isEnabled() const {
    return QFile::exists(entryPath());
}

bool Autostart::setEnabled(bool enabled) {
    const QString path = entryPath();
    // Switching off what is already off counts as success.
    if (!enabled)
        return !QFile::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The text goes to a temporary file that replaces the entry only on commit, so a failed write
    // leaves an earlier entry intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(entryText().toUtf8());
    // Also reports an error from the write above, which is why that result is not checked there.
    return file.commit();
}

} // namespace corvanta
