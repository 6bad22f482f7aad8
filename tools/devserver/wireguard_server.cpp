/*
 * Runs a WireGuard interface by calling the ip and wg command line tools. start() creates and
 * configures the interface, peers can then be added and removed by public key, and stop() deletes
 * it, also from the destructor. All of it goes through runTool(), which blocks the calling thread
 * until the tool ends.
 */
#include "wireguard_server.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace corvanta::devserver {

namespace {

// Applies separately to starting and to finishing, so one call can block for about twice this
// long.
constexpr int kToolTimeoutMs = 10000;

} // namespace

// Succeeds only on a normal exit with code 0. Arguments go to the program directly, without a
// shell, and are repeated in error messages, so secrets belong in the input or in a file. Both
// output and error may be null.
bool runTool(const QString &program, const QStringList &arguments, const QByteArray &input,
             QByteArray *output, QString *error)
{
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(kToolTimeoutMs)) {
        if (error)
            *error = QStringLiteral("could not start %1: %2").arg(program, process.errorString());
        return false;
    }
    if (!input.isEmpty())
        process.write(input);
    // Signals end of input; a tool that reads to the end, such as "wg pubkey", would otherwise
    // wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        // Collects the killed process before the QProcess object is destroyed.
        process.waitForFinished();
        if (error)
            *error = QStringLiteral("%1 did not finish in time").arg(command);
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error) {
            *error = QStringLiteral("%1 failed (exit code %2): %3")
                         .arg(command)
                         .arg(process.exitCode())
                         .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        }
        return false;
    }
    return true;
}

// The private key reaches "wg pubkey" through standard input, which keeps it out of the process
// list. Line ends are trimmed from both keys.
std::optional<KeyPair> generateKeyPair(QString *error)
{
    QByteArray privateKey;
    if (!runTool(QStringLiteral("wg"), {QStringLiteral("genkey")}, {}, &privateKey, error))
        return std::nullopt;
    privateKey = privateKey.trimmed();
    QByteArray publicKey;
    if (!runTool(QStringLiteral("wg"), {QStringLiteral("pubkey")}, privateKey + '\n', &publicKey, error))
        return std::nullopt;
    return KeyPair{QString::fromLatin1(privateKey), QString::fromLatin1(publicKey.trimmed())};
}

WireGuardServer::~WireGuardServer()
{
    stop();
}

bool WireGuardServer::start(const Config &config, const QString &privateKey, QString *error)
{
    // Stored first because stop() and the peer methods take the interface name from here.
    config_ = config;
    const QString &name = config.interfaceName;
    // Kept apart from the caller's error, since a failure here only leads to the fallback; the
    // caller sees an error only if that fails too.
    QString kernelError;
    if (!runTool(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("add"), name,
                                        QStringLiteral("type"), QStringLiteral("wireguard")},
                 {}, nullptr, &kernelError)) {
        // Without the kernel module the user-space implementation provides the
        // interface; it puts itself into the background once the interface exists.
        std::fprintf(stderr, "kernel WireGuard unavailable (%s), starting wireguard-go\n",
                     qPrintable(kernelError));
        if (!runTool(QStringLiteral("wireguard-go"), {name}, {}, nullptr, error))
            return false;
    }
    // The interface exists from here on, so each failure below calls stop() to delete it again.
    running_ = true;

    // The directory and the key file vanish when this method returns, which is enough because "wg
    // set" reads the key while it runs.
    QTemporaryDir keyDir; // created with mode 0700
    if (!keyDir.isValid()) {
        if (error)
            *error = QStringLiteral("could not create a private directory for the key");
        stop();
        return false;
    }
    const QString keyPath = keyDir.filePath(QStringLiteral("private.key"));
    QFile keyFile(keyPath);
    // Permissions are narrowed before the key is written, so its content is at no time readable by
    // others.
    if (!keyFile.open(QIODevice::WriteOnly)
        || !keyFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || keyFile.write(privateKey.toLatin1() + '\n') < 0) {
        if (error)
            *error = QStringLiteral("could not write the key file");
        stop();
        return false;
    }
    // Flushes the buffered key to disk before wg opens the file.
    keyFile.close();

    // The first entry of each step is the program, the rest its arguments. Key, port and address
    // are set before the link goes up.
    const QList<QStringList> steps = {
        {QStringLiteral("wg"), QStringLiteral("set"), name, QStringLiteral("listen-port"),
         QString::number(config.listenPort), QStringLiteral("private-key"), keyPath},
        {QStringLiteral("ip"), QStringLiteral("address"), QStringLiteral("add"), config.address,
         QStringLiteral("dev"), name},
        {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"), name, QStringLiteral("up")},
    };
    for (const QStringList &step : steps) {
        if (!runTool(step.first(), step.mid(1), {}, nullptr, error)) {
            stop();
            return false;
        }
    }
    return true;
}

bool WireGuardServer::addPeer(const QString &publicKey, const QString &address, QString *error)
{
    return runTool(QStringLiteral("wg"),
                   {QStringLiteral("set"), config_.interfaceName, QStringLiteral("peer"), publicKey,
                    QStringLiteral("allowed-ips"), address + QStringLiteral("/32")},
                   {}, nullptr, error);
}

bool WireGuardServer::removePeer(const QString &publicKey, QString *error)
{
    return runTool(QStringLiteral("wg"),
                   {QStringLiteral("set"), config_.interfaceName, QStringLiteral("peer"), publicKey,
                    QStringLiteral("remove")},
                   {}, nullptr, error);
}

// Does nothing unless an interface was created, so calling it explicitly and again from the
// destructor deletes it once. A failure is only printed, as a destructor has no caller to tell.
void WireGuardServer::stop()
{
    if (!running_)
        return;
    running_ = false;
    QString error;
    if (!runTool(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("delete"), config_.interfaceName},
                 {}, nullptr, &error))
        std::fprintf(stderr, "could not delete interface %s: %s\n", qPrintable(config_.interfaceName),
                     qPrintable(error));
}

} // namespace corvanta::devserver
