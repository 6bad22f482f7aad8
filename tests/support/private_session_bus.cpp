#include "support/private_session_bus.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>

#include <csignal>
#include <sys/prctl.h>

namespace corvanta::test {
namespace {

const char kBusConfig[] =
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:dir=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// An object path cannot be empty; the Secret Service uses "/" to say there is no object.
const QString kNoObject = QStringLiteral("/");

// The element type matters even for an empty list: it goes out as an array of object paths, where
// a QStringList would be an array of strings.
QVariant objectList(const QStringList &paths = {}) {
    QList<QDBusObjectPath> list;
    for (const QString &path : paths)
        list << QDBusObjectPath(path);
    return QVariant::fromValue(list);
}

} // namespace

// Asks the daemon to end, and kills it if it has not done so within 5 seconds. The last wait
// collects the killed process; it returns at once if the daemon already ended.
PrivateSessionBus::~PrivateSessionBus() {
    if (bus_.state() != QProcess::NotRunning) {
        bus_.terminate();
        if (!bus_.waitForFinished(5000))
            bus_.kill();
        bus_.waitForFinished(5000);
    }
}

// On failure the reason is in *error, which must not be null, and the environment variable is left
// as it was.
bool PrivateSessionBus::start(QString *error) {
    if (!dir_.isValid()) {
        *error = QStringLiteral("no folder for the bus");
        return false;
    }
    QFile config(dir_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(QString::fromLatin1(kBusConfig).arg(dir_.path()).toUtf8()) < 0) {
        *error = QStringLiteral("cannot write the bus's configuration");
        return false;
    }
    // Closing flushes the text to disk, which must happen before the daemon reads it.
    config.close();
    // The bus ends with the test, even when the test is killed.
    bus_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // --nofork keeps the daemon as the direct child, so the death signal and terminate() reach it.
    // The address is printed to standard output, where bus_ can read it.
    bus_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                                               QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!bus_.waitForStarted(5000)) {
        *error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    // Loops until a whole line is there, as the address may arrive in pieces. It also ends when
    // the daemon exits or is silent for 5 seconds; having read nothing then shows as an empty
    // address.
    while (!bus_.canReadLine() && bus_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    if (address_.isEmpty()) {
        *error = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    // Holds for the whole process and the programs it starts later. Call start before anything
    // opens the session bus, since an existing connection does not move.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    return true;
}

// SubPath sends calls for everything below the path, such as "prompt/1", to handleMessage. The
// object is registered before the name, so a client that sees the name finds it answering. After a
// failure here stop() can still close the connection, because its name is already set.
bool SecretServiceStandIn::start(const QString &address, QString *error) {
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    connectionName_ = QStringLiteral("secret-service-stand-in");
    QDBusConnection connection = QDBusConnection::connectToBus(address, connectionName_);
    if (!connection.isConnected()) {
        *error = connection.lastError().message();
        return false;
    }
    if (!connection.registerVirtualObject(QStringLiteral("/org/freedesktop/secrets"), this, QDBusConnection::SubPath) ||
        !connection.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        *error = QStringLiteral("cannot own the secret service's name");
        return false;
    }
    return true;
}

// Leaving the bus also gives up the service's name. Clearing connectionName_ makes a second call
// do nothing.
void SecretServiceStandIn::stop() {
    if (!connectionName_.isEmpty())
        QDBusConnection::disconnectFromBus(connectionName_);
    connectionName_.clear();
}

// Sends one Completed signal from each open prompt's path, then forgets them, so a repeated call
// sends nothing.
void SecretServiceStandIn::declineOpenPrompts() {
    QDBusConnection connection(connectionName_);
    for (const QString &path : std::as_const(openPrompts_)) {
        QDBusMessage completed = QDBusMessage::createSignal(path, kPromptInterface, QStringLiteral("Completed"));
        // Dismissed, with the empty result of the prompt's type (an object).
        completed << true << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(kNoObject))));
        connection.send(completed);
    }
    openPrompts_.clear();
}

// Answers by interface and member joined, such as "org.freedesktop.Secret.Service.OpenSession".
// Each call is recorded before it is answered, unknown ones included. Returning true tells Qt that
// the message was handled.
bool SecretServiceStandIn::handleMessage(const QDBusMessage &message, const QDBusConnection &connection) {
    const QString call = message.interface() + QLatin1Char('.') + message.member();
    calls << call;
    const QList<QVariant> arguments = message.arguments();
    QDBusMessage reply;
    if (call == kPropertiesInterface + QStringLiteral(".GetAll")) {
        // Another interface gets an empty map, not an error. A missing argument reads as an empty
        // string and ends the same way.
        QVariantMap properties;
        if (arguments.value(0).toString() == kServiceInterface)
            properties.insert(QStringLiteral("Collections"), objectList());
        reply = message.createReply(QVariant::fromValue(properties));
    } else if (call == kServiceInterface + QStringLiteral(".OpenSession")) {
        // Only the plain algorithm: the library then sends secrets unencrypted
        // over this private bus, which is all a stand-in needs.
        if (arguments.value(0).toString() != QLatin1String("plain"))
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                                             QStringLiteral("only plain"));
        else
            reply = message.createReply({QVariant::fromValue(QDBusVariant(QString())),
                                         QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/session/1")))});
    } else if (call == kServiceInterface + QStringLiteral(".SearchItems")) {
        // The two lists are the unlocked and the locked matches; both are empty, so no stored
        // secret is ever found.
        reply = message.createReply({objectList(), objectList()});
    } else if (call == kServiceInterface + QStringLiteral(".ReadAlias")) {
        // No default keyring on this desktop.
        reply = message.createReply(QVariant::fromValue(QDBusObjectPath(kNoObject)));
    } else if (call == kServiceInterface + QStringLiteral(".CreateCollection")) {
        // Counts up, so the first prompt is ".../prompt/1" and the next ".../prompt/2". "/" in
        // place of the collection tells the caller that the prompt must be completed first.
        const QString prompt = QStringLiteral("/org/freedesktop/secrets/prompt/%1").arg(++madePrompts_);
        reply = message.createReply({QVariant::fromValue(QDBusObjectPath(kNoObject)), QVariant::fromValue(QDBusObjectPath(prompt))});
    } else if (call == QStringLiteral("org.freedesktop.Secret.Collection.CreateItem")) {
        // Neither the default keyring nor the one a dismissed prompt did not make.
        reply = message.createErrorReply(QStringLiteral("org.freedesktop.Secret.Error.NoSuchObject"),
                                         QStringLiteral("The collection does not exist"));
    } else if (call == kPromptInterface + QStringLiteral(".Prompt")) {
        // Shown to the user; answered when the test says so.
        openPrompts_ << message.path();
        // Only confirms that the prompt was started; its outcome follows in the Completed signal.
        reply = message.createReply();
    } else if (call == QStringLiteral("org.freedesktop.Secret.Session.Close")) {
        reply = message.createReply();
    } else {
        reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), call);
    }
    connection.send(reply);
    return true;
}

} // namespace corvanta::test
