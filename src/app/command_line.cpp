/*
 * Turns the program's arguments into one request, tells beforehand whether a window can be shown,
 * and replaces the toolkit's abort on a missing display with one line of text. Parsing prints
 * nothing and never exits: help, version and error texts travel back in the result for the caller
 * to print. The display guard works through a message handler, which is a plain function, so guard
 * and handler share their state in file-scope variables. That state exists once, so only one guard
 * may live at a time.
 */
#include "app/command_line.h"

#include "app/desktop.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace corvanta {

// The checks run in a fixed order and the first that applies returns: bad options, stray words,
// help, version, exclude, then the requests to a running client. So "--help --version" shows the
// help, while an unknown option next to --help is still an error.
CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    //: The first line of --help; %1 is the product's name
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine", "%1: sign in, choose a server location and connect.").arg(desktop::kDisplayName));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QCoreApplication::translate("CommandLine", "Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QCoreApplication::translate("CommandLine", "Show the version and exit."));
    const QCommandLineOption minimized(QStringLiteral("minimized"), QCoreApplication::translate("CommandLine", "Start with the window minimised (as at login)."));
    const QCommandLineOption status(QStringLiteral("status"),
                                    QCoreApplication::translate("CommandLine", "Print where the running client's connection stands and exit (3: no client runs)."));
    const QCommandLineOption connectOption(
        QStringLiteral("connect"),
        QCoreApplication::translate("CommandLine", "Connect the running client to its saved location (start it minimised if none runs) and wait until it is connected."));
    const QCommandLineOption disconnectOption(QStringLiteral("disconnect"),
                                              QCoreApplication::translate("CommandLine", "Disconnect the running client and wait until it is disconnected."));
    const QCommandLineOption exclude(QStringLiteral("exclude"),
                                     QCoreApplication::translate("CommandLine", "Run the command given after -- outside the VPN: corvanta --exclude -- COMMAND [ARGS...]"));
    // The window's own launches: the launcher reports on this descriptor.
    QCommandLineOption statusFd(QStringLiteral("exclude-status-fd"), QString(), QStringLiteral("fd"));
    statusFd.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(minimized);
    parser.addOption(status);
    parser.addOption(connectOption);
    parser.addOption(disconnectOption);
    parser.addOption(exclude);
    parser.addOption(statusFd);
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Check whether the running client's connection protects you, print each point and exit "
                                                  "(0: protected, 1: not, 3: no client runs)."));
    parser.addOption(check);
    // The toolkit's own options (-platform, -display, ...) are read by the
    // application object; let them through.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QString program = desktop::kProgramName;

    CommandLine result;
    QStringList own;
    own << (arguments.isEmpty() ? program : arguments.constFirst());
    // Everything after the first "--" is the command to run, untouched.
    const qsizetype commandAt = arguments.indexOf(QStringLiteral("--"), 1);
    // Splits the list at "--". For "corvanta --exclude -- ls -l" commandAt is 2, so only the words
    // before index 2 are read as options, and the command taken later from index 3 is "ls -l".
    // Without "--" the whole list is options.
    const qsizetype optionsEnd = commandAt < 0 ? arguments.size() : commandAt;
    for (qsizetype i = 1; i < optionsEnd; ++i) {
        const QString &argument = arguments.at(i);
        // These take their value as the next word, so both words are dropped: "-platform xcb
        // --status" leaves just "--status". Were the value kept, it would be refused below as an
        // unexpected argument. As the last word, such an option simply ends the loop.
        static const QStringList toolkitWithValue = {
            QStringLiteral("-platform"), QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
            QStringLiteral("-plugin"), QStringLiteral("-qmljsdebugger"), QStringLiteral("-display"),
            QStringLiteral("-name"), QStringLiteral("-title"), QStringLiteral("-style"), QStringLiteral("-stylesheet")};
        static const QStringList toolkitFlags = {QStringLiteral("-reverse"), QStringLiteral("-session")};
        if (toolkitWithValue.contains(argument)) {
            ++i;
            continue;
        }
        if (toolkitFlags.contains(argument))
            continue;
        own << argument;
    }
    // parse() reports a problem through its return value, whereas process() would print and end
    // the program itself and needs an application object.
    if (!parser.parse(own)) {
        result.action = CommandLine::Action::fail;
        //: %1 is the program's name, %2 the option parser's complaint; keep "--help" as it is
        result.text = QCoreApplication::translate("CommandLine", "%1: %2\nTry '%1 --help' for the options.").arg(program, parser.errorText());
        return result;
    }
    // The words after "--" were never given to the parser, so a bare word found here cannot belong
    // to a command to run.
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::fail;
        //: %1 is the program's name, %2 the argument; keep "--help" as it is
        result.text = QCoreApplication::translate("CommandLine", "%1: unexpected argument '%2'\nTry '%1 --help' for the options.")
                          .arg(program, parser.positionalArguments().constFirst());
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::showHelp;
        QString text = parser.helpText();
        // Without an application object the parser cannot know the program's
        // name; with one (for the translators) it gives the path it was started by.
        text.replace(QStringLiteral("<executable_name>"), program);
        if (QCoreApplication::instance() && !QCoreApplication::arguments().isEmpty())
            text.replace(QCoreApplication::arguments().constFirst() + QLatin1Char(' '), program + QLatin1Char(' '));
        result.text = text.trimmed();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::showVersion;
        result.text = desktop::kDisplayName + QLatin1Char(' ') + desktop::version();
        return result;
    }
    // Either half of "--exclude -- COMMAND" leads here, so that one without the other gets its own
    // message instead of starting the client as usual.
    if (commandAt >= 0 || parser.isSet(exclude)) {
        result.command = commandAt < 0 ? QStringList() : arguments.mid(commandAt + 1);
        if (!parser.isSet(exclude)) {
            result.action = CommandLine::Action::fail;
            result.text = QStringLiteral("%1: a command after -- goes with --exclude\nTry '%1 --help' for the options.").arg(program);
            return result;
        }
        // Covers --exclude without "--", "--" with nothing after it, and an empty first word. The
        // list is tested first because constFirst() needs at least one element.
        if (result.command.isEmpty() || result.command.constFirst().isEmpty()) {
            result.action = CommandLine::Action::fail;
            result.text = QStringLiteral("%1: --exclude needs a command: %1 --exclude -- COMMAND [ARGS...]").arg(program);
            return result;
        }
        bool numeric = false;
        result.statusFd = parser.isSet(statusFd) ? parser.value(statusFd).toInt(&numeric) : -1;
        // Descriptors 0 to 2 are the standard streams, which the launcher must not take over and
        // close. "7" is kept; "2", "-4" and "abc" all become -1, and the command still runs, with
        // nobody listening.
        if (parser.isSet(statusFd) && (!numeric || result.statusFd < 3))
            result.statusFd = -1;
        result.action = CommandLine::Action::exclude;
        return result;
    }
    // Counts how many requests were given: "--status --check" makes 2 and is refused, since the
    // result holds one action. None leaves the action at run.
    const int requests =
        int(parser.isSet(status)) + int(parser.isSet(connectOption)) + int(parser.isSet(disconnectOption)) + int(parser.isSet(check));
    if (requests > 1) {
        result.action = CommandLine::Action::fail;
        //: %1 is the program's name; keep the options as they are
        result.text = QCoreApplication::translate("CommandLine", "%1: --status, --connect and --disconnect go one at a time\nTry '%1 --help' for the options.")
                          .arg(program);
        return result;
    }
    if (parser.isSet(status))
        result.action = CommandLine::Action::status;
    else if (parser.isSet(connectOption))
        result.action = CommandLine::Action::connect;
    else if (parser.isSet(disconnectOption))
        result.action = CommandLine::Action::disconnect;
    else if (parser.isSet(check))
        result.action = CommandLine::Action::check;
    result.minimized = parser.isSet(minimized);
    return result;
}

QString displayProblem(const QStringList &arguments) {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const qsizetype at = arguments.indexOf(QStringLiteral("-platform"));
    // An argument overrides the environment variable, but only when a value follows it.
    if (at >= 0 && at + 1 < arguments.size())
        platform = arguments.at(at + 1);
    // Keeps the first platform's bare name: "wayland;xcb" becomes "wayland", and anything after a
    // colon is that platform's own parameters.
    platform = platform.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0);
    // Platforms that draw without a display server (offscreen, vnc, eglfs...).
    if (!platform.isEmpty() && platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return {};
    // A wayland platform needs WAYLAND_DISPLAY itself, even if DISPLAY is set. For xcb, or when no
    // platform is named, either variable will do. A variable set to an empty string counts as
    // missing.
    if (platform.startsWith(QLatin1String("wayland")) ? qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                                       : (qEnvironmentVariableIsEmpty("DISPLAY")
                                                          && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        //: %1 is the program's name; keep DISPLAY, WAYLAND_DISPLAY and xvfb-run as they are
        return QCoreApplication::translate("CommandLine", "%1: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                                                          "start it from a desktop session, or under xvfb-run")
            .arg(desktop::kProgramName);
    return {};
}

namespace {
// What was installed before the guard; null stands for the toolkit's default handler, and
// installing null brings that back.
QtMessageHandler previousHandler = nullptr;
// Owns copies of the texts, because the message context's pointers are only good during the
// handler's call.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
QList<HeldMessage> heldMessages;

// Ordinary messages are stored. A fatal one must not return from here, as the toolkit aborts right
// after the handler does.
void guardHandler(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtFatalMsg) {
        // The reason is on the first line of the toolkit's text ("could not
        // connect to display ..." is the held warning before it).
        QString reason = message.section(QLatin1Char('\n'), 0, 0).trimmed();
        // The earliest held message of a "qt.qpa" category wins; without one, the fatal message's
        // own first line stands.
        for (const HeldMessage &held : std::as_const(heldMessages)) {
            if (held.category.startsWith(QLatin1String("qt.qpa"))) {
                reason = held.text.section(QLatin1Char('\n'), 0, 0).trimmed();
                break;
            }
        }
        //: %1 is the program's name, %2 the window system's reason; keep xvfb-run as it is
        const QByteArray line = QCoreApplication::translate("CommandLine", "%1: cannot open the display (%2); start it from a desktop session, "
                                                                           "or under xvfb-run")
                                    .append(QLatin1Char('\n'))
                                    .arg(desktop::kProgramName, reason)
                                    .toLocal8Bit();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
        // Ends at once, without destructors or exit handlers, which could touch a half-built
        // application object. It need not flush streams either, hence the explicit flush before.
        std::_Exit(1);
    }
    heldMessages.append({type, QString::fromLatin1(context.category ? context.category : ""), message});
}
} // namespace

DisplayFailureGuard::DisplayFailureGuard() {
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(guardHandler);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    // The old handler must be back before the replay; otherwise guardHandler would catch the
    // messages again and they would never be shown.
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> held = std::exchange(heldMessages, {});
    for (const HeldMessage &message : held) {
        // Needs a name of its own: the context stores only a pointer into these bytes, which must
        // last until the message is passed on.
        const QByteArray category = message.category.toLatin1();
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? "default" : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace corvanta
