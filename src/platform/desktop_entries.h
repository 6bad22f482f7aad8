#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvanta {

// An application installed for the desktop, as its desktop entry describes it.
struct DesktopApp {
    // The desktop file id: the file's path below applications/, with "/"
    // turned into "-" ("org.example.Viewer.desktop").
    QString id;
    // Name in the user's language where the entry has it.
    QString name;
    // Icon: a theme icon's name or an absolute path; may be empty.
    QString icon;
    // What to run, ready for exec: no shell reads it.
    QStringList command;

    bool operator==(const DesktopApp &) const = default;
};

// What an Exec line's field codes stand for.
struct ExecContext {
    QString icon;     // %i: "--icon" and this, as two arguments
    QString name;     // %c: the name as shown
    QString location; // %k: the desktop file itself
};

// An Exec value (its general escapes already undone) as an argument vector:
// blanks separate arguments, double quotes group them (inside, a backslash
// keeps the next " ` $ or \ literally), %% is a percent sign, %i %c %k are
// filled in from `context`, and the codes for files and URLs (%f %F %u %U and
// the deprecated ones) are dropped, since nothing is opened with the app.
// Nothing when the value is malformed (an open quote, an unknown field
// code) or names no program.
std::optional<QStringList> parseExec(const QString &exec, const ExecContext &context = {});

// The entry of a desktop file, when it is an application to offer: a Type of
// Application with an Exec that parses, neither NoDisplay nor Hidden, and a
// TryExec (when given) that names an installed program. `locale` picks the
// localized Name ("de_DE@euro" tries Name[de_DE@euro], [de_DE], [de@euro],
// [de], then Name).
std::optional<DesktopApp> readDesktopEntry(const QString &path, const QString &id, const QString &locale);

// The picture of an entry's Icon: a theme icon by name, or the file at an
// absolute path; null when neither is there.
QIcon desktopAppIcon(const QString &icon);

// The applications of the desktop entries in applications/ below
// $XDG_DATA_HOME and each of $XDG_DATA_DIRS (the defaults where unset), the
// first folder winning for an id (so a user's hidden entry hides the
// system's), sorted by name.
QList<DesktopApp> installedApps(const QString &locale);

} // namespace corvanta
