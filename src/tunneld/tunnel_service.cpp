/*
 * Serves the tunnel's methods, properties and signals on the system bus. sd-bus hands each message
 * to a small handler, which reads the arguments and passes them with a BusCall to the service;
 * requests that change something then run through admit, accept and serve, where the caller's uid
 * is looked up, polkit is asked, and work on the tunnel itself waits for its turn in one queue.
 * The other methods answer without polkit, under limits of their own where they have them.
 * Requests run as coroutines that nobody awaits, so several can be under way at once: after a
 * co_await, shared state such as owner_ and pending_ may have changed, and the service itself may
 * be gone. The object is on the bus only after publish.
 */
#include "tunneld/tunnel_service.h"

#include "core/errors.h"
#include "core/log.h"
#include "platform/linux/tunnel_service_bus.h"
#include "tunneld/engine/host_lookup.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QPointer>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <cstring>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

namespace corvanta {
namespace {

namespace ts = tunnel_service;

// Standard D-Bus error names let a client tell the refusals apart: AccessDenied when the
// authorisation was not given, LimitsExceeded for too much at once, InvalidArgs for arguments that
// cannot be used. What fails for other reasons is answered with ts::kFailedError.
const QString kAccessDenied = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
const QString kLimitsExceeded = QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
// Echo requests would leave outside the tunnel.
const QString kNoPingWhileUp = QStringLiteral("Latency is measured only while no tunnel is up");

// How long the bus daemon may take to say who a caller is.
constexpr int kBusQueryTimeoutMs = 5000;
// The owner's file holds {"uid": N}.
const QString kOwnerUidKey = QStringLiteral("uid");
// An owner's file is a few bytes; anything larger is not one of ours.
constexpr qint64 kMaxOwnerFileBytes = 256;

// userdata is the `this` that publish passes to sd-bus for both the object and the
// NameOwnerChanged match. The cast holds only while both registrations pass a TunnelService
// pointer.
TunnelService *serviceOf(void *userdata) {
    return static_cast<TunnelService *>(userdata);
}

// Returning 1 tells sd-bus that the message is dealt with, though the reply may come much later
// through the BusCall. Returning a negative errno instead makes sd-bus send the error reply
// itself, as some handlers below do when an argument cannot be read.
int onActivate(sd_bus_message *message, void *userdata, sd_bus_error *) {
    TunnelService *service = serviceOf(userdata);
    const BusCall call(message, service->serviceBus());
    bool tooLarge = false;
    const std::optional<QVariantMap> settings = readSettings(message, ts::kMaxArgumentBytes, &tooLarge);
    if (!settings) {
        const QString why = tooLarge ? QStringLiteral("The request is larger than %1 KiB").arg(ts::kMaxArgumentBytes / 1024)
                                     : QStringLiteral("The tunnel settings cannot be read");
        log::debug(QStringLiteral("Refused ") + ts::kActivate + QStringLiteral(" for ") + call.sender() + QStringLiteral(": ") + why);
        call.replyError(tooLarge ? kLimitsExceeded : kInvalidArgs, why);
        return 1;
    }
    service->activate(call, *settings);
    return 1;
}

int onDeactivate(sd_bus_message *message, void *userdata, sd_bus_error *) {
    TunnelService *service = serviceOf(userdata);
    // The BusCall is a temporary that ends with this statement. The coroutines behind the
    // service's methods therefore take their call by value, which keeps the message for as long as
    // they run.
    service->deactivate(BusCall(message, service->serviceBus()));
    return 1;
}

// The copied descriptor is numbered 3 or higher, clear of the standard streams, and is closed on
// exec. It belongs to excludeProcess from the moment of the call, whether the request is refused
// or carried out.
int onExcludeProcess(sd_bus_message *message, void *userdata, sd_bus_error *) {
    TunnelService *service = serviceOf(userdata);
    int fd = -1;
    const int r = sd_bus_message_read_basic(message, SD_BUS_TYPE_UNIX_FD, &fd);
    if (r < 0)
        return r;
    // The message's own descriptor goes with it; the service keeps a copy.
    service->excludeProcess(BusCall(message, service->serviceBus()), ::fcntl(fd, F_DUPFD_CLOEXEC, 3));
    return 1;
}

int onExcludedProcesses(sd_bus_message *message, void *userdata, sd_bus_error *) {
    TunnelService *service = serviceOf(userdata);
    service->excludedProcesses(BusCall(message, service->serviceBus()));
    return 1;
}

int onSetBlockAtStartup(sd_bus_message *message, void *userdata, sd_bus_error *) {
    TunnelService *service = serviceOf(userdata);
    // sd-bus writes a boolean as a whole int, so a C++ bool here would be overrun.
    int on = 0;
    const int r = sd_bus_message_read_basic(message, SD_BUS_TYPE_BOOLEAN, &on);
    if (r < 0)
        return r;
    service->setBlockAtStartup(BusCall(message, service->serviceBus()), on != 0);
    return 1;
}

int onInspect(sd_bus_message *message, void *userdata, sd_bus_error *) {
    TunnelService *service = serviceOf(userdata);
    service->inspect(BusCall(message, service->serviceBus()));
    return 1;
}

int onLatestHandshake(sd_bus_message *message, void *userdata, sd_bus_error *) {
    TunnelService *service = serviceOf(userdata);
    service->latestHandshake(BusCall(message, service->serviceBus()));
    return 1;
}

// Ping's list, read no further than one address beyond the most a call may
// carry; nothing when it is not a list of texts, with *tooMany set when it
// is longer.
std::optional<QStringList> readAddresses(sd_bus_message *message, bool *tooMany) {
    // Zero means there was nothing left to enter and a negative result is an error; both make the
    // list unreadable.
    if (sd_bus_message_enter_container(message, SD_BUS_TYPE_ARRAY, "s") <= 0)
        return std::nullopt;
    QStringList texts;
    for (;;) {
        const char *text = nullptr;
        // The text read points into the message and is not a copy, so it is turned into a QString
        // before the message can go. A result of 0 marks the end of the array.
        const int r = sd_bus_message_read_basic(message, SD_BUS_TYPE_STRING, &text);
        if (r < 0)
            return std::nullopt;
        if (r == 0)
            break;
        // Tested after a successful read and before the append, so a list of exactly the maximum
        // passes: its next read returns 0 and leaves the loop first. One address more is read, but
        // not kept.
        if (texts.size() == ts::kMaxPingAddresses) {
            *tooMany = true;
            return std::nullopt;
        }
        texts << QString::fromUtf8(text);
    }
    if (sd_bus_message_exit_container(message) < 0)
        return std::nullopt;
    return texts;
}

int onPing(sd_bus_message *message, void *userdata, sd_bus_error *) {
    TunnelService *service = serviceOf(userdata);
    const BusCall call(message, service->serviceBus());
    bool tooMany = false;
    const std::optional<QStringList> addresses = readAddresses(message, &tooMany);
    // An empty list is a valid one and goes on to ping; this branch is for lists that are too long
    // or unreadable.
    if (!addresses) {
        const QString why = tooMany ? QStringLiteral("At most %1 addresses may be asked at once").arg(ts::kMaxPingAddresses)
                                    : QStringLiteral("The addresses cannot be read");
        log::debug(QStringLiteral("Refused ") + ts::kPing + QStringLiteral(" for ") + call.sender() + QStringLiteral(": ") + why);
        call.replyError(tooMany ? kLimitsExceeded : kInvalidArgs, why);
        return 1;
    }
    service->ping(call, *addresses);
    return 1;
}

// The bus daemon's word that a name has gone: (name, old owner, new owner).
int nameOwnerChanged(sd_bus_message *message, void *userdata, sd_bus_error *) {
    const char *name = nullptr;
    const char *oldOwner = nullptr;
    const char *newOwner = nullptr;
    // The signal also tells of names that appear or change hands; only an empty new owner means a
    // departure, as in (":1.42", ":1.42", ""). Well-known names that go come through here too, but
    // match nothing, as waiting requests are kept under unique names.
    if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) >= 0 && *newOwner == '\0')
        serviceOf(userdata)->callerLeft(QString::fromUtf8(name));
    // Zero leaves the signal to other matches on the same connection.
    return 0;
}

int appendText(sd_bus_message *reply, const QString &text) {
    // The UTF-8 bytes are a temporary that lasts until the end of this statement. That is long
    // enough, as sd-bus copies the string into the reply.
    return sd_bus_message_append_basic(reply, SD_BUS_TYPE_STRING, text.toUtf8().constData());
}

int appendBool(sd_bus_message *reply, bool value) {
    // As when reading, sd-bus takes a boolean through a pointer to int.
    const int flag = value ? 1 : 0;
    return sd_bus_message_append_basic(reply, SD_BUS_TYPE_BOOLEAN, &flag);
}

// The property getters run while sd-bus builds the reply to a Get or GetAll, so they answer from
// what is known at that moment and cannot wait. A negative result from the append becomes an error
// reply.
int getStage(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata, sd_bus_error *) {
    return appendText(reply, serviceOf(userdata)->stage());
}

int getInterfaceName(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata, sd_bus_error *) {
    return appendText(reply, serviceOf(userdata)->interfaceName());
}

int getBlocked(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata, sd_bus_error *) {
    return appendBool(reply, serviceOf(userdata)->blocked());
}

int getBlockAtStartup(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata, sd_bus_error *) {
    return appendBool(reply, serviceOf(userdata)->blockAtStartup());
}

// The interface as sd-bus offers it (with its introspection and
// properties), named from tunnel_service_bus.h; kept for the life of the
// process, as sd-bus keeps pointers into it.
struct InterfaceTable {
    // Members are initialised in the order they are declared, and the vtable at the end takes
    // pointers into these byte arrays. They must therefore stay above it, and must not be changed
    // once it is built.
    QByteArray path = ts::kObjectPath.toUtf8();
    QByteArray interface = ts::kInterface.toUtf8();
    QByteArray activate = ts::kActivate.toUtf8();
    QByteArray deactivate = ts::kDeactivate.toUtf8();
    QByteArray setBlockAtStartup = ts::kSetBlockAtStartup.toUtf8();
    QByteArray excludeProcess = ts::kExcludeProcess.toUtf8();
    QByteArray excludedProcesses = ts::kExcludedProcesses.toUtf8();
    QByteArray inspect = ts::kInspect.toUtf8();
    QByteArray latestHandshake = ts::kLatestHandshake.toUtf8();
    QByteArray ping = ts::kPing.toUtf8();
    QByteArray stage = ts::kStageProperty.toUtf8();
    QByteArray interfaceName = ts::kInterfaceNameProperty.toUtf8();
    QByteArray blocked = ts::kBlockedProperty.toUtf8();
    QByteArray blockAtStartup = ts::kBlockAtStartupProperty.toUtf8();
    // The signal entries in the table serve introspection; the sending is done by emitSignal. The
    // type letters given there by the constructor, "s" and "b", have to agree with those in the
    // table.
    QByteArray stageChanged = ts::kStageChangedSignal.toUtf8();
    // The vtable's size is written out: a start, eight methods, four properties, two signals and
    // an end make 16, so a new member needs a larger number. Its methods are marked unprivileged
    // because sd-bus would otherwise turn ordinary users away before the service could ask polkit
    // about them.
    QByteArray blockedChanged = ts::kBlockedChangedSignal.toUtf8();
    // Properties change without a PropertiesChanged signal (flags 0), as
    // before; StageChanged and BlockedChanged tell.
    const sd_bus_vtable vtable[16] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD(activate.constData(), "a{sv}", "", onActivate, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD(deactivate.constData(), "", "", onDeactivate, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD(setBlockAtStartup.constData(), "b", "", onSetBlockAtStartup, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD(excludeProcess.constData(), "h", "", onExcludeProcess, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD(excludedProcesses.constData(), "", "a(us)", onExcludedProcesses, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD(inspect.constData(), "", "a{sv}", onInspect, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD(latestHandshake.constData(), "", "x", onLatestHandshake, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD(ping.constData(), "as", "a(sx)", onPing, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_PROPERTY(stage.constData(), "s", getStage, 0, 0),
        SD_BUS_PROPERTY(interfaceName.constData(), "s", getInterfaceName, 0, SD_BUS_VTABLE_PROPERTY_CONST),
        SD_BUS_PROPERTY(blocked.constData(), "b", getBlocked, 0, 0),
        SD_BUS_PROPERTY(blockAtStartup.constData(), "b", getBlockAtStartup, 0, 0),
        SD_BUS_SIGNAL(stageChanged.constData(), "s", 0),
        SD_BUS_SIGNAL(blockedChanged.constData(), "b", 0),
        SD_BUS_VTABLE_END,
    };
};

// Built on the first call, and the same object for everyone after that, so the pointers publish
// hands to sd-bus stay good.
const InterfaceTable &interfaceTable() {
    static const InterfaceTable table;
    return table;
}


} // namespace

// The control, authority and bypass group are kept by reference and have to outlive the service,
// while the bus is tested before use because it may go first. The queue is shared, so that a
// request still waiting in it can keep it alive after the service has gone.
TunnelService::TunnelService(LinuxTunnelControl &control, ServiceBus &bus, PolkitAuthority &authority, BypassGroup &bypass, QObject *parent)
    : QObject(parent), control_(control), serviceBus_(&bus), authority_(authority), bypass_(bypass),
      arrivals_(std::make_shared<RequestQueue>()) {
    connect(&control_, &TunnelControl::stageChanged, this, [this](TunnelStage stage) {
        handshakeRead_.invalidate(); // a handshake read before this stage no longer holds
        const QByteArray name = tunnelStageName(stage).toUtf8();
        emitSignal(interfaceTable().stageChanged.constData(), "s", name.constData());
    });
    connect(&control_, &TunnelControl::blockedChanged, this, [this](bool blocked) {
        const int flag = blocked ? 1 : 0;
        emitSignal(interfaceTable().blockedChanged.constData(), "b", &flag);
    });
}

// Dropping the slots stops sd-bus from calling handlers whose userdata is this object. They are
// touched only while the connection is still there. A slot that publish never filled is null,
// which sd-bus accepts.
TunnelService::~TunnelService() {
    if (serviceBus_) {
        sd_bus_slot_unref(slot_);
        sd_bus_slot_unref(departures_);
    }
}

// The watch for departures is asked for before the object is added, so that it is in place by the
// time a first caller can have a request waiting. The async form does not block on the bus
// daemon's answer.
bool TunnelService::publish(QString *error) {
    const InterfaceTable &table = interfaceTable();
    // Callers that leave the bus, as the bus daemon tells everyone.
    int r = sd_bus_match_signal_async(serviceBus_->handle(), &departures_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameOwnerChanged", nameOwnerChanged, nullptr, this);
    if (r >= 0)
        r = sd_bus_add_object_vtable(serviceBus_->handle(), &slot_, table.path.constData(), table.interface.constData(), table.vtable, this);
    // Done whatever the result: when adding the object fails, the match before it may already have
    // put a message in the queue.
    serviceBus_->rearm();
    // sd-bus returns negative errno values, so -r is what strerror expects; -EEXIST, for one,
    // reads "File exists".
    if (r < 0) {
        *error = QString::fromLocal8Bit(std::strerror(-r));
        return false;
    }
    return true;
}

// `value` follows sd-bus's rule for basic types: for "s" it is the character pointer itself, for
// "b" the address of an int. Only the first letter of `type` is used, so a signal carries exactly
// one basic value. A signal that cannot be built or sent is dropped silently.
void TunnelService::emitSignal(const char *member, const char *type, const void *value) {
    if (!serviceBus_)
        return;
    const InterfaceTable &table = interfaceTable();
    sd_bus_message *signal = nullptr;
    if (sd_bus_message_new_signal(serviceBus_->handle(), &signal, table.path.constData(), table.interface.constData(), member) >= 0
        && sd_bus_message_append_basic(signal, type[0], value) >= 0)
        sd_bus_send(serviceBus_->handle(), signal, nullptr);
    // sd_bus_send keeps its own reference to a queued message, so this one is given up either way.
    // When the message could not be created it is null, which is allowed here.
    sd_bus_message_unref(signal);
    serviceBus_->rearm();
}

// Empty while the control knows of no stage.
QString TunnelService::stage() const {
    const auto current = control_.currentStage();
    return current ? tunnelStageName(*current) : QString();
}

// The file lies beside the tunnel's configuration and is named after the interface: a
// configuration at /run/x/a.conf with interface tun0 gives /run/x/tun0.owner.
QString TunnelService::ownerFilePath() const {
    return QFileInfo(control_.configFilePath()).path() + QLatin1Char('/') + control_.interfaceName() + QStringLiteral(".owner");
}

// Finds out after a restart whose tunnel or block is still standing. It sets owner_ outright,
// whatever was there, so it belongs before the first request is served.
void TunnelService::restoreOwner() {
    const QString path = ownerFilePath();
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so the link is asked about
    // separately; otherwise it would be left lying here and not removed below.
    if (!info.exists() && !info.isSymLink())
        return;
    const auto current = control_.currentStage();
    const bool tunnelThere = current == TunnelStage::connected || current == TunnelStage::connecting || current == TunnelStage::reconnect;
    // Only a small file of root's own, never through a link.
    QFile file(path);
    std::optional<uint> uid;
    if (tunnelThere || control_.isBlocked()) {
        if (!info.isSymLink() && info.isFile() && info.ownerId() == ::geteuid() && info.size() <= kMaxOwnerFileBytes
            && file.open(QIODevice::ReadOnly)) {
            const QJsonValue value = QJsonDocument::fromJson(file.readAll()).object().value(kOwnerUidKey);
            // A missing or non-numeric value becomes -1 and fails the test. The range is checked
            // before the cast, since converting a double that does not fit into uint is undefined.
            // The last comparison turns fractions away: 1000.5 becomes 1000, which is not equal to
            // it.
            const double number = value.toDouble(-1);
            if (value.isDouble() && number >= 0 && number <= double(std::numeric_limits<uint>::max()) && number == double(uint(number)))
                uid = uint(number);
        }
        if (!uid)
            log::debug(QStringLiteral("The tunnel's owner cannot be read from ") + path);
    }
    if (uid) {
        owner_ = uid;
        log::debug(QStringLiteral("The tunnel left by an earlier run belongs to uid %1").arg(*uid));
        return;
    }
    // Nothing left it describes, or not one of ours: without an owner the
    // next user to activate takes the tunnel over with the plain action.
    if (!QFile::remove(path))
        log::debug(QStringLiteral("Could not remove ") + path);
}

// Writes the owner down for restoreOwner, or removes the file when there is none. A failure is
// logged and goes no further: the request is already done, and owner_ still holds for this run.
void TunnelService::recordOwner(std::optional<uint> uid) {
    const QString path = ownerFilePath();
    if (!uid) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            log::debug(QStringLiteral("Could not remove ") + path);
        return;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a crash leaves the old
    // file or the new one, but no half-written uid. If a step below fails, the temporary file is
    // discarded and the old one stays.
    QSaveFile file(path);
    // qint64 holds the whole range of a uid, which a signed int would not. Uid 1000 gives
    // {"uid":1000}, 12 bytes, far below what restoreOwner accepts.
    const QByteArray text = QJsonDocument(QJsonObject{{kOwnerUidKey, qint64(*uid)}}).toJson(QJsonDocument::Compact);
    // The permissions are narrowed before the text is written, so the content is at no time
    // readable by others.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(text) < 0
        || !file.commit())
        log::debug(QStringLiteral("Could not write the tunnel's owner to ") + path);
}

void TunnelService::activate(const BusCall &call, const QVariantMap &settings) {
    if (!admit(call))
        return;
    // The settings are checked while accept's arguments are evaluated. When the check throws,
    // accept has not run: nothing has entered pending_, and the user is not asked for a password
    // for settings that would be refused anyway.
    try {
        accept(call, Request::activate, ActivationScope(machineAddresses()).check(settings));
    } catch (const Error &error) {
        log::debug(QStringLiteral("Refused ") + ts::kActivate + QStringLiteral(" for ") + call.sender() + QStringLiteral(": ")
                   + error.message());
        call.replyError(kInvalidArgs, error.message());
    }
}

void TunnelService::deactivate(const BusCall &call) {
    if (admit(call))
        accept(call, Request::deactivate);
}

void TunnelService::setBlockAtStartup(const BusCall &call, bool on) {
    if (admit(call))
        accept(call, Request::setBlockAtStartup, std::nullopt, on);
}

// Owns `pidfd` from here on: it is closed on both refusals below, and otherwise passes through
// accept to serve, which closes it when it ends.
void TunnelService::excludeProcess(const BusCall &call, int pidfd) {
    // What needs no authorisation to be told is told at once: no password is
    // asked for a request that cannot be done here.
    const QString refusal = !bypass_.isOpen() ? BypassGroup::kNoCgroup2 : !BypassGroup::isProcessDescriptor(pidfd) ? BypassGroup::kNotAProcess : QString();
    // The descriptor can be -1 here, when copying it failed, hence the test before closing.
    if (!refusal.isEmpty()) {
        if (pidfd >= 0)
            ::close(pidfd);
        log::debug(QStringLiteral("Refused ") + call.member() + QStringLiteral(" for ") + call.sender() + QStringLiteral(": ") + refusal);
        call.replyError(ts::kFailedError, refusal);
        return;
    }
    if (!admit(call)) {
        ::close(pidfd);
        return;
    }
    accept(call, Request::excludeProcess, std::nullopt, false, pidfd);
}

void TunnelService::excludedProcesses(const BusCall &call) {
    listExcluded(call); // not awaited: replies when done
}

// Takes the call by value, as the handler has returned by the time the uid arrives. Root passes no
// uid to the group and anyone else passes their own, so uid 1000 asks for the processes of 1000.
// Without a uid no reply is sent.
QCoro::Task<> TunnelService::listExcluded(BusCall call) {
    QPointer<TunnelService> self(this);
    const std::optional<uint> uid = co_await callerUid(call.sender());
    if (!self || !uid)
        co_return;
    call.replyProcesses(bypass_.processes(*uid == 0 ? std::nullopt : uid));
}

// Sends the error itself when it refuses, so its callers just return. It reserves nothing: whoever
// gets true must enter the sender into pending_ before anything can suspend, as accept and inspect
// do. The limit of one request goes by bus name, so a program with two connections counts as two
// callers here; the limit per user comes later, once the uid is known.
bool TunnelService::admit(const BusCall &call) {
    QString why;
    if (pending_.contains(call.sender()))
        why = QStringLiteral("An earlier request of this caller still waits for its authorisation");
    else if (pending_.size() >= kMaxPendingChecks)
        why = QStringLiteral("Too many requests wait for their authorisation");
    if (why.isEmpty())
        return true;
    log::debug(QStringLiteral("Refused ") + call.member() + QStringLiteral(" for ") + call.sender() + QStringLiteral(": ") + why);
    call.replyError(kLimitsExceeded, why);
    return false;
}

// Call it only after admit has said yes, because the insert would overwrite a waiting entry of the
// same sender. From here serve answers the call and owns the descriptor.
void TunnelService::accept(const BusCall &call, Request request, std::optional<Activation> activation, bool on, int pidfd) {
    // Kept from before the first look at the caller, so that a caller gone
    // by then is noticed as well.
    pending_.insert(call.sender(), Pending());
    serve(call, request, std::move(activation), on, pidfd); // not awaited: replies when done
}

// The entry is only marked, not removed; the coroutine that serves the request does that. Before a
// check has begun there is no id to cancel, and authorise sees the mark before it asks polkit.
void TunnelService::callerLeft(const QString &caller) {
    const auto pending = pending_.find(caller);
    if (pending == pending_.end())
        return;
    // Set before the cancel, so that when the check ends because of it, authorise can tell a
    // departed caller from a plain refusal.
    pending->callerLeft = true;
    if (!pending->cancellationId.isEmpty())
        authority_.cancel(pending->cancellationId);
}

QCoro::Task<std::optional<uint>> TunnelService::callerUid(QString caller) {
    co_return co_await askAboutCaller(caller, "GetConnectionUnixUser");
}

// Serves both questions put to the bus daemon, since the uid and the process id both come back as
// one unsigned 32-bit number. Nothing is returned when the bus is gone, the request cannot be
// built, or the daemon answers with an error, so callers cannot tell these apart.
QCoro::Task<std::optional<uint>> TunnelService::askAboutCaller(QString caller, const char *question) {
    QPointer<ServiceBus> bus = serviceBus_;
    sd_bus_message *request = nullptr;
    if (!bus
        || sd_bus_message_new_method_call(bus->handle(), &request, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                          question)
               < 0
        || sd_bus_message_append(request, "s", caller.toUtf8().constData()) < 0) {
        sd_bus_message_unref(request);
        co_return std::nullopt;
    }
    QCoro::Task<SystemBusReply> asking = bus->call(request, kBusQueryTimeoutMs);
    const SystemBusReply answer = co_await std::move(asking);
    uint32_t uid = 0;
    if (answer.isError() || sd_bus_message_read(answer.message(), "u", &uid) < 0)
        co_return std::nullopt;
    co_return uint(uid);
}

// Decides whether the request may go ahead, and does not answer the call or clear pending_: both
// are left to serve. An outcome counts as refused unless the end of the function is reached.
QCoro::Task<TunnelService::Outcome> TunnelService::authorise(BusCall call, Request request) {
    QPointer<TunnelService> self(this);
    const QString caller = call.sender();
    Outcome outcome;
    const std::optional<uint> uid = co_await callerUid(caller);
    if (!self)
        co_return outcome;
    if (!uid) {
        outcome.callerLeft = true;
        outcome.reason = QStringLiteral("the caller left the bus");
        co_return outcome;
    }
    outcome.uid = *uid;

    // A user's checks count from here until this one ends, however it ends.
    if (checksByUser_.value(*uid) >= kMaxChecksPerUser) {
        outcome.overBudget = true;
        outcome.reason = QStringLiteral("Too many requests of this user wait for their authorisation");
        co_return outcome;
    }
    // Counted by uid and not by bus name, as one user can open many connections. The destructor
    // below takes the count back on each way out, and drops the entry at zero so that the table
    // does not grow with each uid seen.
    ++checksByUser_[*uid];
    struct CheckEnds {
        QPointer<TunnelService> service;
        uint uid;
        ~CheckEnds() {
            if (service && --service->checksByUser_[uid] <= 0)
                service->checksByUser_.remove(uid);
        }
    } checkEnds{self, *uid};

    // While another user's tunnel is there, only the second action will do;
    // the tunnel may change hands while a check runs, so it is looked at
    // again afterwards. The start-up block is the machine's, not a user's.
    bool manageChecked = false;
    bool otherChecked = false;
    // Goes round until the permission held fits the present owner. If nobody owns the tunnel when
    // uid 1001 asks, the plain action is checked; if uid 1000 takes the tunnel over meanwhile, the
    // second round asks for the other-user action. A round either leaves or sets a flag that was
    // not set, so there are at most two checks.
    for (;;) {
        const bool machineWide = request == Request::setBlockAtStartup;
        // Whose tunnel it is does not matter for a user's own processes.
        const bool ownProcess = request == Request::excludeProcess;
        const bool otherUser = !machineWide && !ownProcess && owner_ && *owner_ != *uid;
        // Permission for another user's tunnel also covers one's own, so it is not asked for again
        // if that owner disappears during the check.
        if (machineWide ? manageChecked : otherUser ? otherChecked : (manageChecked || otherChecked))
            break;
        // This reference is for use before the co_await only: other requests add and remove
        // entries while the check runs, which may move or delete this one.
        Pending &pending = pending_[caller];
        if (pending.callerLeft) {
            outcome.callerLeft = true;
            outcome.reason = QStringLiteral("the caller left the bus");
            co_return outcome;
        }
        // The counter gives each check an id of its own, so that the timer and callerLeft can
        // cancel exactly this one.
        const QString id = ts::kProgramName + QLatin1Char('-') + QString::number(++checks_);
        pending.cancellationId = id;
        // The timer is not stopped when the check ends early. It compares ids instead: if check 7
        // is over and the same caller now waits on check 8, the timer of 7 finds another id and
        // does nothing. With `this` as its context it does not fire after the service has gone.
        QTimer::singleShot(ts::kAuthorisationDeadline, this, [this, caller, id] {
            const auto waiting = pending_.find(caller);
            if (waiting != pending_.end() && waiting->cancellationId == id) {
                waiting->timedOut = true;
                authority_.cancel(id);
            }
        });
        // Ten seconds longer than the service's own deadline, so that the timer above normally
        // ends the check first and the caller is told why. A deadline of 60 seconds would give
        // 70000 ms here.
        const int authorityTimeoutMs = int(std::chrono::milliseconds(ts::kAuthorisationDeadline).count()) + 10000;
        const QString action = machineWide ? ts::kSetBlockAtStartupAction : otherUser ? ts::kManageOtherUserAction : ts::kManageAction;
        const PolkitAuthority::Decision decision = co_await authority_.check(caller, action, call.interactive(), id, authorityTimeoutMs);
        if (!self)
            co_return outcome;
        // A copy, read afresh by name, as the earlier reference may no longer be good. It tells
        // why a cancelled check was refused: a caller that left comes before a deadline that
        // passed, and polkit's own reason is used when neither applies.
        const Pending ended = pending_.value(caller);
        if (!decision.allowed) {
            outcome.callerLeft = ended.callerLeft;
            outcome.reason = ended.callerLeft ? QStringLiteral("the caller left the bus")
                             : ended.timedOut ? QStringLiteral("the authorisation was not given within %1 seconds")
                                                    .arg(ts::kAuthorisationDeadline.count())
                             : otherUser      ? decision.reason + QStringLiteral(" (the tunnel belongs to another user)")
                             : machineWide    ? decision.reason + QStringLiteral(" (a setting of the whole machine needs an administrator)")
                                              : decision.reason;
            co_return outcome;
        }
        (otherUser ? otherChecked : manageChecked) = true;
    }
    // Nothing suspends between the last look at owner_ and this point, and serve sets owner_ for
    // Activate and Deactivate before it suspends again. A co_await added in between would let
    // another user's request slip in on an outdated check.
    outcome.allowed = true;
    co_return outcome;
}

// Carries an accepted request from authorisation to its reply. All arguments are taken by value,
// because the caller does not wait. After each suspension `self` is tested before a member is
// used; once the service is gone the coroutine ends without a reply.
QCoro::Task<> TunnelService::serve(BusCall call, Request request, std::optional<Activation> activation, bool on, int pidfd) {
    QPointer<TunnelService> self(this);
    // Set up before the first co_await, so the descriptor is closed on each way out, including
    // when the service disappears during the wait.
    const auto closeDescriptor = qScopeGuard([pidfd] {
        if (pidfd >= 0)
            ::close(pidfd);
    });
    const QString caller = call.sender();
    const QString method = call.member();
    const Outcome outcome = co_await authorise(call, request);
    if (!self)
        co_return;
    // Removed as soon as the authorisation is settled, allowed or not. The same caller may then
    // send its next request while this one still waits for its turn or runs.
    pending_.remove(caller);
    if (!outcome.allowed) {
        log::debug(QStringLiteral("Refused ") + method + QStringLiteral(" for ") + caller + QStringLiteral(": ") + outcome.reason);
        // No reply goes to a caller that has left. A full budget is told apart from a denial,
        // since trying again later can help with the first.
        if (!outcome.callerLeft)
            call.replyError(outcome.overBudget ? kLimitsExceeded : kAccessDenied, outcome.reason);
        co_return;
    }
    // A process moved aside touches neither the tunnel nor its owner: the
    // firewall lets the group's packets through whenever it is up.
    if (request == Request::excludeProcess) {
        // A program that asks for itself is the caller's own, as the bus
        // knows, where the service may not see other users' processes.
        const std::optional<uint> callerPid = co_await askAboutCaller(caller, "GetConnectionUnixProcessID");
        if (!self)
            co_return;
        const QString refusal = bypass_.exclude(pidfd, outcome.uid, callerPid);
        if (refusal.isEmpty()) {
            call.reply();
        } else {
            log::debug(QStringLiteral("Refused ") + method + QStringLiteral(" for ") + caller + QStringLiteral(": ") + refusal);
            call.replyError(ts::kFailedError, refusal);
        }
        // Leaves before the queue, so excluding a process does not wait behind an activation that
        // takes long.
        co_return;
    }
    // From here on in the order of authorisation: whose tunnel it is changes
    // with it, and the turn is taken before anything can come in between.
    // It is held until the request has ended, so that no two requests (an
    // Activate and SetBlockAtStartup writing the start-up block) overlap.
    if (request == Request::activate)
        owner_ = outcome.uid;
    else if (request == Request::deactivate)
        owner_.reset();

    std::optional<QCoro::Task<>> running;
    // Lives outside the block that holds the turn, because the reply and the owner's file are
    // settled from it after the turn has been given up.
    QString failure;
    {
        // This copy keeps the queue alive if the service is destroyed while the request waits in
        // it. It is declared before the turn, so the turn is destroyed first and still has its
        // queue.
        auto arrivals = arrivals_;
        const auto turn = co_await arrivals->next();
        if (!self)
            co_return;
        switch (request) {
        case Request::activate:
            // The activation is present whenever the request is Activate, as the service's
            // activate method passes one with it; the other requests leave it empty.
            if (activation->needsResolving()) {
                // Resolved before the tunnel and its block go in, which could
                // keep the resolver from answering.
                const auto address = co_await lookUpHost(activation->config.endpointHost, &ActivationScope::usableEndpoint);
                if (!self)
                    co_return;
                if (!address) {
                    // Leaving the switch here keeps `running` empty, so the control is not touched
                    // and the failure goes on to the common ending, which also settles the owner.
                    failure = QStringLiteral("The tunnel's endpoint does not resolve to an address it may have");
                    break;
                }
                activation->config.endpointHost = address->toString();
            }
            activation->policy.serviceUid = outcome.uid; // the services pass the block for this user and root alone
            // The configuration and policy are moved into the control, so `activation` must not be
            // read after this.
            running.emplace(control_.activate(std::move(activation->config), activation->killSwitch, std::move(activation->policy)));
            break;
        case Request::deactivate:
            running.emplace(control_.stop());
            break;
        case Request::setBlockAtStartup:
            running.emplace(control_.setBlockAtStartup(on));
            break;
        // Already answered above and not reached; the case keeps the switch complete.
        case Request::excludeProcess:
            break;
        }
        if (running) {
            // An exception from the control's task comes out at this co_await. It is turned into
            // text here because nobody awaits serve, so one that escaped would leave the caller
            // without an answer.
            try {
                co_await *running;
            } catch (const std::exception &e) {
                failure = errorText(e);
            }
        }
    }
    if (!self)
        co_return;
    // The owner is kept once the tunnel is theirs, and forgotten with it. A
    // failed start leaves nothing of a tunnel but, under the kill switch, its
    // block: that is still the caller's; with nothing left nobody owns it.
    if (request == Request::activate) {
        // Example: an activation fails and its kill switch still blocks, so the uid is written to
        // the file and restoreOwner finds it after a restart. If it fails with no block left, both
        // owner_ and the file are cleared, and the next user needs only the plain action.
        if (failure.isEmpty() || control_.isBlocked()) {
            recordOwner(outcome.uid);
        } else {
            owner_.reset();
            recordOwner(std::nullopt);
        }
    } else if (request == Request::deactivate) {
        recordOwner(std::nullopt);
    }
    if (failure.isEmpty()) {
        call.reply();
        co_return;
    }
    log::debug(method + QStringLiteral(" failed for ") + caller + QStringLiteral(": ") + failure);
    call.replyError(ts::kFailedError, failure);
}

// The tunnel's own interface is skipped so that addresses it holds from a running tunnel do not
// count as the machine's when the same settings are sent again.
QList<QHostAddress> TunnelService::machineAddresses() const {
    QList<QHostAddress> addresses;
    const QString tunnel = control_.interfaceName();
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (interface.name() == tunnel)
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries())
            addresses << entry.ip();
    }
    return addresses;
}

void TunnelService::inspect(const BusCall &call) {
    if (!admit(call))
        return;
    // Entered here and not through accept, as no polkit check follows. Sharing pending_ with the
    // changing requests means that a caller waiting for an authorisation cannot inspect at the
    // same time, nor the other way round.
    pending_.insert(call.sender(), Pending());
    serveInspection(call); // not awaited: replies when done
}

QCoro::Task<> TunnelService::serveInspection(BusCall call) {
    QPointer<TunnelService> self(this);
    const QString caller = call.sender();
    // Read-only, so no authorisation; but a user's requests still count
    // against their budget while they run.
    const std::optional<uint> uid = co_await callerUid(caller);
    if (!self)
        co_return;
    // A missing uid makes `gone` true, and the condition below tests that first, so the uid is not
    // read when there is none. A caller that left gets no reply, only its entry removed.
    const bool gone = !uid || pending_.value(caller).callerLeft;
    if (gone || checksByUser_.value(*uid) >= kMaxChecksPerUser) {
        pending_.remove(caller);
        if (!gone)
            call.replyError(kLimitsExceeded, QStringLiteral("Too many requests of this user wait for their authorisation"));
        co_return;
    }
    ++checksByUser_[*uid];
    QCoro::Task<TunnelReport> reading = control_.inspect();
    const TunnelReport seen = co_await std::move(reading);
    // Nothing is counted back when the service has gone, as the counters went with it.
    if (!self)
        co_return;
    if (--checksByUser_[*uid] <= 0)
        checksByUser_.remove(*uid);
    pending_.remove(caller);
    call.replyDictionary(inspectionAnswer(seen));
}

// Joins two sources: stage, interface name and block are read at the time of the answer, the rest
// comes from the report made just before. The MTU is held at 0 or above, because uint(-1) would be
// sent as 4294967295, and is unsigned because replyDictionary leaves signed numbers out.
QVariantMap TunnelService::inspectionAnswer(const TunnelReport &seen) const {
    return {
        {ts::kStageProperty, stage()},
        {ts::kInterfaceNameProperty, interfaceName()},
        {ts::kBlockedProperty, blocked()},
        {ts::kInspectFirewall, seen.firewallPolicy},
        {ts::kInspectFirewallTable, seen.firewallTable},
        {ts::kKillSwitch, seen.killSwitch},
        {ts::kAllowLocalNetwork, seen.allowLocalNetwork},
        {ts::kInspectRoutes, seen.routes},
        {ts::kInspectRules, seen.rules},
        {ts::kDns, seen.dns},
        {ts::kInspectDnsServers, seen.dnsServers},
        {ts::kMtu, uint(std::max(seen.mtu, 0))},
        {ts::kInspectVersion, QStringLiteral(CORVANTA_VERSION)},
        {ts::kInspectWireGuard, seen.wireGuard},
    };
}

void TunnelService::latestHandshake(const BusCall &call) {
    // A reading this recent answers at once.
    static constexpr qint64 kReadingKeptMs = 1000;
    // The timer is invalid before the first reading and after each change of stage, so an old
    // number is not given for a new tunnel. At 999 ms the kept number is still used; at 1000 ms a
    // new reading starts.
    if (handshakeRead_.isValid() && handshakeRead_.elapsed() < kReadingKeptMs) {
        call.replyNumber(handshake_);
        return;
    }
    if (handshakeCallers_.size() >= kMaxPendingChecks) {
        call.replyError(kLimitsExceeded, QStringLiteral("Too many requests wait for the tunnel's handshake"));
        return;
    }
    // Appended before the reading starts, as readHandshake answers whoever is in the list when it
    // ends. A size of 1 means that no reading is under way; later callers join the list, so five
    // calls during one reading cost one reading and get five replies.
    handshakeCallers_.append(call);
    if (handshakeCallers_.size() == 1)
        readHandshake(); // not awaited: answers everyone waiting when done
}

QCoro::Task<> TunnelService::readHandshake() {
    QPointer<TunnelService> self(this);
    QString failure;
    std::optional<qint64> latest;
    try {
        QCoro::Task<std::optional<qint64>> reading = control_.latestHandshake();
        latest = co_await std::move(reading);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    // The list is emptied before anyone is answered, so that the next call finds it empty and
    // starts a new reading. Left filled, its size would not be 1 again and no reading would ever
    // start.
    const QList<BusCall> callers = std::exchange(handshakeCallers_, {});
    // A failure is told to everyone waiting, but not kept: the timer is not started, so the next
    // caller tries again.
    if (!failure.isEmpty()) {
        log::debug(QStringLiteral("Reading the tunnel's handshake failed: ") + failure);
        for (const BusCall &caller : callers)
            caller.replyError(ts::kFailedError, failure);
        co_return;
    }
    // No handshake so far is answered as 0, and that answer is kept for the second like any other.
    handshake_ = latest.value_or(0);
    handshakeRead_.start();
    for (const BusCall &caller : callers)
        caller.replyNumber(handshake_);
}

// A block counts even without a tunnel, and a stage not yet known counts as disconnected.
bool TunnelService::tunnelInPlace() const {
    if (control_.isBlocked())
        return true;
    // Every stage but those of a tunnel that is gone or never came.
    switch (control_.currentStage().value_or(TunnelStage::disconnected)) {
    case TunnelStage::disconnected:
    case TunnelStage::noConnection:
    case TunnelStage::denied:
    case TunnelStage::exiting:
        return false;
    // A stage added later falls in here and counts as in place, so pings are refused until it is
    // listed above.
    default:
        return true;
    }
}

void TunnelService::ping(const BusCall &call, const QStringList &addresses) {
    if (tunnelInPlace()) {
        log::debug(QStringLiteral("Refused ") + ts::kPing + QStringLiteral(" for ") + call.sender() + QStringLiteral(": ") + kNoPingWhileUp);
        call.replyError(ts::kFailedError, kNoPingWhileUp);
        return;
    }
    QList<QHostAddress> targets;
    // One unusable address refuses the whole list before anything is sent. The answer names its
    // place counted from 1, so index 0 is "Address 1", and the log keeps at most 64 characters of
    // it.
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const std::optional<QHostAddress> target = EchoProber::usableTarget(addresses.at(i));
        if (!target) {
            // The address itself goes to the debug log only, never into the answer.
            const QString why = QStringLiteral("Address %1 of the list is not a single host's unicast address").arg(i + 1);
            log::debug(QStringLiteral("Refused ") + ts::kPing + QStringLiteral(" for ") + call.sender() + QStringLiteral(": ") + why
                       + QStringLiteral(" (") + addresses.at(i).left(64) + QLatin1Char(')'));
            call.replyError(kInvalidArgs, why);
            return;
        }
        targets << *target;
    }
    // Apart from the requests that wait for polkit, so that a measurement
    // never holds up the same caller's Activate or Inspect.
    QString why;
    if (pingCallers_.contains(call.sender()))
        why = QStringLiteral("An earlier Ping of this caller is still being answered");
    else if (pingCallers_.size() >= kMaxPendingChecks)
        why = QStringLiteral("Too many Ping requests are being answered");
    if (!why.isEmpty()) {
        log::debug(QStringLiteral("Refused ") + ts::kPing + QStringLiteral(" for ") + call.sender() + QStringLiteral(": ") + why);
        call.replyError(kLimitsExceeded, why);
        return;
    }
    // Entered before servePing starts, as that coroutine removes the name when it ends; from there
    // until then admission rests on this set.
    pingCallers_.insert(call.sender());
    servePing(call, std::move(targets)); // not awaited: replies when done
}

QCoro::Task<> TunnelService::servePing(BusCall call, QList<QHostAddress> targets) {
    QPointer<TunnelService> self(this);
    const QString caller = call.sender();
    // Frees the caller's place on each way out, and is set up before the first co_await. It holds
    // a QPointer because the coroutine may end after the service.
    const auto done = qScopeGuard([self, caller] {
        if (self)
            self->pingCallers_.remove(caller);
    });
    // A user's measurements at once are limited as their checks are.
    const std::optional<uint> uid = co_await callerUid(caller);
    if (!self || !uid)
        co_return;
    if (pingsByUser_.value(*uid) >= kMaxChecksPerUser) {
        call.replyError(kLimitsExceeded, QStringLiteral("Too many Ping requests of this user are being answered"));
        co_return;
    }
    ++pingsByUser_[*uid];
    // Created right after the count is raised, so the returns above do not lower a count they
    // never raised. The last measurement of a user removes the entry.
    const auto ended = qScopeGuard([self, user = *uid] {
        if (self && --self->pingsByUser_[user] <= 0)
            self->pingsByUser_.remove(user);
    });
    // Nothing more goes out once a tunnel or its block is in place.
    const auto stillWanted = [self] { return self && !self->tunnelInPlace(); };
    QCoro::Task<std::optional<QList<qint64>>> probing = echoes_.probe(targets, stillWanted);
    const std::optional<QList<qint64>> roundTrips = co_await std::move(probing);
    if (!self)
        co_return;
    // No list at all means that nothing could be sent; a single address without a result is
    // instead marked by its number in the list.
    if (!roundTrips) {
        call.replyError(ts::kFailedError, QStringLiteral("Echo requests cannot be sent from here"));
        co_return;
    }
    // Looked at again because a tunnel or block may have come up during the measurement. The
    // results are then dropped as a whole, as they may be incomplete.
    if (tunnelInPlace()) {
        call.replyError(ts::kFailedError, kNoPingWhileUp);
        co_return;
    }
    // Round trips are matched to addresses by position, so both lists must keep their order. Where
    // the results are shorter the rest is filled in: with three targets and two results, the third
    // gets ts::kPingNotProbed.
    QList<std::pair<QString, qint64>> answer;
    for (qsizetype i = 0; i < targets.size(); ++i)
        answer.append({targets.at(i).toString(), roundTrips->value(i, ts::kPingNotProbed)});
    call.replyNumbered(answer);
}

} // namespace corvanta
