#pragma once

#include <QString>
#include <QStringList>

namespace corvanta {

// What the command line asks for. Without options the client starts as usual;
// --status, --connect, --disconnect and --check ask the client that runs (see
// RemoteControl) and end; --exclude -- COMMAND runs a command outside the VPN
// (see runExcluded).
struct CommandLine {
    enum class Action { run, showHelp, showVersion, fail, status, connect, disconnect, exclude, check };
    Action action = Action::run;
    // Start with the window minimised (the autostart entry passes this).
    bool minimized = false;
    // The text to print for showHelp, showVersion and fail.
    QString text;
    // exclude: the command and its arguments, as given after "--".
    QStringList command;
    // exclude: where the window that started the launcher hears why the
    // command did not start (-1: nobody listens).
    int statusFd = -1;
};

// Reads the options from the program's arguments (the program name first).
// Works before any application object exists, so that --help and --version
// answer without a display.
CommandLine parseCommandLine(const QStringList &arguments);

// Empty when a window can be shown; otherwise the one line that says why not
// and what to do. Looks at the environment only: QT_QPA_PLATFORM (or a
// -platform argument) naming a platform that needs no display server is
// trusted, otherwise DISPLAY or WAYLAND_DISPLAY must be set.
QString displayProblem(const QStringList &arguments);

// Guards the creation of the application object: a window system that cannot
// be reached makes the toolkit abort (and dump core). While the guard lives,
// such a failure prints one line on standard error instead and ends the
// process with exit code 1; the toolkit's other start-up messages are held
// back and passed on when the guard ends without a failure.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;
};

} // namespace corvanta
