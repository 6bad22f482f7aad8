/*
 * Carries the service's side of its D-Bus traffic: taking a bus name, answering calls and decoding
 * a dictionary of settings under a size limit. A BusCall holds a counted reference to the incoming
 * message, so it can be copied and answered later; its replies are built on that message, and
 * rearm() is called on the connection afterwards. readSettings() goes through the message once,
 * handing each value to readValue(), which passes types it does not convert to walk(). The three
 * add to one byte count, and a negative errno from any of them ends the reading.
 */
#include "tunneld/service_bus.h"

#include <QScopeGuard>

#include <cstring>

#include <systemd/sd-bus.h>

namespace corvanta {
namespace {

// sd-bus reports failure as a negative errno, while strerror() wants the positive number.
QString systemError(int negativeErrno) {
    return QString::fromLocal8Bit(std::strerror(-negativeErrno));
}

// What a value of a basic type takes as sent, near enough (its length
// field and terminator with a text).
qsizetype basicBytes(char type, const void *value) {
    // A string "abc" counts 8: a length of 4, three characters and the terminator. A signature
    // "as" counts 4, its length being a single byte. Alignment padding is not counted.
    switch (type) {
    case SD_BUS_TYPE_STRING:
    case SD_BUS_TYPE_OBJECT_PATH:
        return 5 + qsizetype(std::strlen(*static_cast<const char *const *>(value)));
    case SD_BUS_TYPE_SIGNATURE:
        return 2 + qsizetype(std::strlen(*static_cast<const char *const *>(value)));
    case SD_BUS_TYPE_BYTE:
        return 1;
    case SD_BUS_TYPE_INT16:
    case SD_BUS_TYPE_UINT16:
        return 2;
    case SD_BUS_TYPE_INT64:
    case SD_BUS_TYPE_UINT64:
    case SD_BUS_TYPE_DOUBLE:
        return 8;
    // Booleans, 32-bit integers and file descriptors each take 4 bytes in a message; a descriptor
    // is sent as an index.
    default:
        return 4;
    }
}

// Room for any basic value sd-bus reads (a text stays in the message).
union Basic {
    // Points into the message, so it is valid only as long as the message is; it serves object
    // paths and signatures too.
    const char *text;
    uint8_t byte;
    // sd-bus writes a boolean as a whole int.
    int boolean;
    int16_t int16;
    uint16_t uint16;
    int32_t int32;
    uint32_t uint32;
    int64_t int64;
    uint64_t uint64;
    double number;
    // Borrowed from the message, which closes it; do not close it here.
    int fd;
};

// Walks the values from here to the end of the current container without
// keeping any, adding their bytes to *bytes. 0 at the end, -E2BIG as soon
// as *bytes exceeds maxBytes, another negative errno when malformed.
int walk(sd_bus_message *message, qsizetype maxBytes, qsizetype *bytes) {
    for (;;) {
        char type = 0;
        const char *contents = nullptr;
        int r = sd_bus_message_peek_type(message, &type, &contents);
        if (r <= 0)
            return r;
        // Containers are charged before they are entered, so empty and nested ones use up the
        // limit as well. A variant holding a uint32 counts 7: 2 and one character of signature,
        // then 4 for the number.
        if (type == SD_BUS_TYPE_ARRAY || type == SD_BUS_TYPE_VARIANT || type == SD_BUS_TYPE_STRUCT || type == SD_BUS_TYPE_DICT_ENTRY) {
            *bytes += type == SD_BUS_TYPE_VARIANT ? 2 + qsizetype(std::strlen(contents)) : type == SD_BUS_TYPE_ARRAY ? 4 : 8;
            if (*bytes > maxBytes)
                return -E2BIG;
            if ((r = sd_bus_message_enter_container(message, type, contents)) < 0 || (r = walk(message, maxBytes, bytes)) < 0
                || (r = sd_bus_message_exit_container(message)) < 0)
                return r;
        } else {
            // The value is read only to move past it and learn its size.
            Basic value{};
            if ((r = sd_bus_message_read_basic(message, type, &value)) < 0)
                return r;
            *bytes += basicBytes(type, &value);
        }
        // Tested after each value; a total of exactly maxBytes still passes.
        if (*bytes > maxBytes)
            return -E2BIG;
    }
}

// Reads one setting's value (the variant's contents, `type`) into its Qt
// type; see readSettings.
int readValue(sd_bus_message *message, const char *type, qsizetype maxBytes, qsizetype *bytes, QVariant *value) {
    // The caller has entered the variant and will leave it, which sd-bus allows only once the
    // contents are read to the end. So each successful path here consumes the whole value, even
    // one it does not convert.
    int r = 0;
    if (std::strcmp(type, "as") == 0) {
        // The list "ab", "c" counts 17: 4 for the array, then 7 and 6. An empty array counts 4 and
        // gives an empty list.
        if ((r = sd_bus_message_enter_container(message, SD_BUS_TYPE_ARRAY, "s")) < 0)
            return r;
        *bytes += 4;
        QStringList entries;
        const char *entry = nullptr;
        while ((r = sd_bus_message_read_basic(message, SD_BUS_TYPE_STRING, &entry)) > 0) {
            *bytes += basicBytes(SD_BUS_TYPE_STRING, &entry);
            // Tested before the entry is copied, so the list cannot grow past the limit.
            if (*bytes > maxBytes)
                return -E2BIG;
            entries << QString::fromUtf8(entry);
        }
        if (r < 0 || (r = sd_bus_message_exit_container(message)) < 0)
            return r;
        *value = entries;
        return 0;
    }
    // Other containers become an empty list: the key stays in the settings, without its contents.
    // walk() still counts them and brings the message to the end of the value.
    if (std::strlen(type) != 1) {
        *value = QVariantList();
        return walk(message, maxBytes, bytes);
    }
    Basic basic{};
    switch (type[0]) {
    case SD_BUS_TYPE_STRING:
    case SD_BUS_TYPE_BOOLEAN:
    case SD_BUS_TYPE_UINT32:
    case SD_BUS_TYPE_INT32:
    case SD_BUS_TYPE_INT64:
    case SD_BUS_TYPE_UINT64:
    case SD_BUS_TYPE_DOUBLE:
        if ((r = sd_bus_message_read_basic(message, type[0], &basic)) < 0)
            return r;
        *bytes += basicBytes(type[0], &basic);
        break;
    // Basic types without a conversion, such as a byte, and a variant inside the variant ("v" is
    // one character too) are handled like the containers above.
    default:
        *value = QVariantList();
        return walk(message, maxBytes, bytes);
    }
    // Comes before the conversion, so that a text over the limit is never copied into a QString.
    if (*bytes > maxBytes)
        return -E2BIG;
    switch (type[0]) {
    case SD_BUS_TYPE_STRING:
        *value = QString::fromUtf8(basic.text);
        break;
    case SD_BUS_TYPE_BOOLEAN:
        *value = basic.boolean != 0;
        break;
    case SD_BUS_TYPE_UINT32:
        *value = uint(basic.uint32);
        break;
    case SD_BUS_TYPE_INT32:
        *value = int(basic.int32);
        break;
    case SD_BUS_TYPE_INT64:
        *value = qint64(basic.int64);
        break;
    case SD_BUS_TYPE_UINT64:
        *value = quint64(basic.uint64);
        break;
    // Only a double gets here; the first switch has already returned for types not listed there.
    default:
        *value = basic.number;
        break;
    }
    return 0;
}

} // namespace

std::unique_ptr<ServiceBus> ServiceBus::connectToSystemBus(QString *error, bool takesDescriptors) {
    sd_bus *bus = openSystemBus(QByteArrayLiteral("corvanta-tunneld"), error, takesDescriptors);
    return bus ? std::unique_ptr<ServiceBus>(new ServiceBus(bus)) : nullptr;
}

bool ServiceBus::requestName(const QString &name, QString *error) {
    sd_bus_error failure = SD_BUS_ERROR_NULL;
    sd_bus_message *reply = nullptr;
    // With this flag the bus daemon refuses a name that is taken instead of putting the connection
    // in the queue for it.
    constexpr uint32_t kDoNotQueue = 4;
    constexpr uint32_t kPrimaryOwner = 1;
    // Blocks until the bus daemon answers, so the result is known on return.
    int r = sd_bus_call_method(handle(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName", &failure,
                               &reply, "su", name.toUtf8().constData(), kDoNotQueue);
    uint32_t outcome = 0;
    if (r >= 0)
        r = sd_bus_message_read_basic(reply, SD_BUS_TYPE_UINT32, &outcome);
    // *error is written only on failure. The daemon's own text is preferred to the errno's.
    if (r < 0)
        *error = sd_bus_error_is_set(&failure) ? QString::fromUtf8(failure.message) : systemError(r);
    else if (outcome != kPrimaryOwner)
        *error = QStringLiteral("the name has another owner");
    // Must follow the lines above, which copy the text out of `failure`.
    sd_bus_error_free(&failure);
    sd_bus_message_unref(reply);
    rearm();
    return r >= 0 && outcome == kPrimaryOwner;
}

// Takes a reference of its own; the caller keeps and releases its own separately.
BusCall::BusCall(sd_bus_message *message, ServiceBus *bus) : message_(sd_bus_message_ref(message)), bus_(bus) {}

BusCall::BusCall(const BusCall &other) : message_(sd_bus_message_ref(other.message_)), bus_(other.bus_) {}

BusCall &BusCall::operator=(const BusCall &other) {
    if (this != &other) {
        // The old message is let go last, when both members already hold their new values.
        sd_bus_message *previous = message_;
        message_ = sd_bus_message_ref(other.message_);
        bus_ = other.bus_;
        sd_bus_message_unref(previous);
    }
    return *this;
}

BusCall::~BusCall() {
    sd_bus_message_unref(message_);
}

// On the system bus the daemon fills in the sender, so a caller cannot claim another's name.
QString BusCall::sender() const {
    return message_ ? QString::fromUtf8(sd_bus_message_get_sender(message_)) : QString();
}

QString BusCall::member() const {
    return message_ ? QString::fromUtf8(sd_bus_message_get_member(message_)) : QString();
}

// An error from sd-bus is negative and counts as not interactive.
bool BusCall::interactive() const {
    return message_ && sd_bus_message_get_allow_interactive_authorization(message_) > 0;
}

void BusCall::reply() const {
    if (!message_ || !bus_)
        return;
    sd_bus_reply_method_return(message_, nullptr);
    bus_->rearm();
}

void BusCall::replyNumber(qint64 value) const {
    if (!message_ || !bus_)
        return;
    // "x" makes sd-bus take 64 bits from the variadic arguments, so the type passed must be
    // exactly that wide.
    const int64_t number = value;
    sd_bus_reply_method_return(message_, "x", number);
    bus_->rearm();
}

void BusCall::replyNumbered(const QList<std::pair<QString, qint64>> &entries) const {
    replyArray("(sx)", entries, [](sd_bus_message *reply, const std::pair<QString, qint64> &entry) {
        return sd_bus_message_append(reply, "(sx)", entry.first.toUtf8().constData(), int64_t(entry.second));
    });
}

void BusCall::replyProcesses(const QList<std::pair<uint, QString>> &processes) const {
    replyArray("(us)", processes, [](sd_bus_message *reply, const std::pair<uint, QString> &process) {
        return sd_bus_message_append(reply, "(us)", uint32_t(process.first), process.second.toUtf8().constData());
    });
}

// Sends a list as one array. `entryType` must be the signature that `append` writes for each
// entry. After a failure the remaining entries are skipped and the caller gets an error instead of
// a shortened list; an empty list is sent as an empty array.
template <typename Entry, typename Append>
void BusCall::replyArray(const char *entryType, const QList<Entry> &entries, Append append) const {
    if (!message_ || !bus_)
        return;
    sd_bus_message *reply = nullptr;
    int r = sd_bus_message_new_method_return(message_, &reply);
    if (r >= 0)
        r = sd_bus_message_open_container(reply, SD_BUS_TYPE_ARRAY, entryType);
    for (const Entry &entry : entries) {
        if (r >= 0)
            r = append(reply, entry);
    }
    if (r >= 0)
        r = sd_bus_message_close_container(reply);
    // With no bus given, sd-bus uses the one the reply belongs to.
    if (r >= 0)
        sd_bus_send(nullptr, reply, nullptr);
    else
        sd_bus_reply_method_errorf(message_, SD_BUS_ERROR_FAILED, "%s", "The reply could not be put together");
    sd_bus_message_unref(reply);
    bus_->rearm();
}

void BusCall::replyDictionary(const QVariantMap &values) const {
    if (!message_ || !bus_)
        return;
    sd_bus_message *reply = nullptr;
    int r = sd_bus_message_new_method_return(message_, &reply);
    if (r >= 0)
        r = sd_bus_message_open_container(reply, SD_BUS_TYPE_ARRAY, "{sv}");
    for (auto it = values.cbegin(); r >= 0 && it != values.cend(); ++it) {
        const QByteArray key = it.key().toUtf8();
        const QVariant &value = it.value();
        // Writes one complete key and variant, stopping at the first failure. It leaves the
        // outcome in the outer `r`, which also ends the loop.
        const auto entry = [&](const char *type, auto append) {
            if ((r = sd_bus_message_open_container(reply, SD_BUS_TYPE_DICT_ENTRY, "sv")) < 0
                || (r = sd_bus_message_append_basic(reply, SD_BUS_TYPE_STRING, key.constData())) < 0
                || (r = sd_bus_message_open_container(reply, SD_BUS_TYPE_VARIANT, type)) < 0 || (r = append()) < 0
                || (r = sd_bus_message_close_container(reply)) < 0)
                return;
            r = sd_bus_message_close_container(reply);
        };
        switch (value.typeId()) {
        case QMetaType::QString:
            entry("s", [&] { return sd_bus_message_append_basic(reply, SD_BUS_TYPE_STRING, value.toString().toUtf8().constData()); });
            break;
        case QMetaType::Bool:
            entry("b", [&] {
                // sd-bus reads a whole int through this pointer, so the address of a bool would
                // not do.
                const int flag = value.toBool() ? 1 : 0;
                return sd_bus_message_append_basic(reply, SD_BUS_TYPE_BOOLEAN, &flag);
            });
            break;
        case QMetaType::UInt: {
            entry("u", [&] {
                const uint32_t number = value.toUInt();
                return sd_bus_message_append_basic(reply, SD_BUS_TYPE_UINT32, &number);
            });
            break;
        }
        case QMetaType::QStringList:
            entry("as", [&] {
                // Kept apart from `r`, which entry() sets from the value returned here.
                int a = sd_bus_message_open_container(reply, SD_BUS_TYPE_ARRAY, "s");
                for (const QString &text : value.toStringList()) {
                    if (a >= 0)
                        a = sd_bus_message_append_basic(reply, SD_BUS_TYPE_STRING, text.toUtf8().constData());
                }
                return a < 0 ? a : sd_bus_message_close_container(reply);
            });
            break;
        // A value of another type, such as a plain int, leaves its key out; nothing has been
        // opened for it yet, so the rest of the dictionary stays well formed.
        default:
            break;
        }
    }
    if (r >= 0)
        r = sd_bus_message_close_container(reply);
    if (r >= 0)
        sd_bus_send(nullptr, reply, nullptr);
    else
        sd_bus_reply_method_errorf(message_, "org.freedesktop.DBus.Error.Failed", "%s", "The answer could not be written");
    sd_bus_message_unref(reply);
    bus_->rearm();
}

void BusCall::replyError(const QString &name, const QString &message) const {
    if (!message_ || !bus_)
        return;
    // The text goes in through "%s", so a percent sign in it is not taken for a format.
    sd_bus_reply_method_errorf(message_, name.toUtf8().constData(), "%s", message.toUtf8().constData());
    bus_->rearm();
}

// Gives all the settings or none. A malformed message and one over the limit both yield no value;
// *tooLarge tells them apart.
std::optional<QVariantMap> readSettings(sd_bus_message *message, qsizetype maxBytes, bool *tooLarge) {
    *tooLarge = false;
    // Starts with the array's length field. One setting "mtu" with a uint32 then makes 27: 4, 8
    // for the entry, 8 for the key, 3 for the variant's signature and 4 for the number.
    qsizetype bytes = 4;
    QVariantMap settings;
    int r = sd_bus_message_enter_container(message, SD_BUS_TYPE_ARRAY, "{sv}");
    while (r > 0) {
        // 0 means the array has no more entries and is the loop's only successful end.
        if ((r = sd_bus_message_enter_container(message, SD_BUS_TYPE_DICT_ENTRY, "sv")) <= 0)
            break;
        const char *key = nullptr;
        const char *type = nullptr;
        QVariant value;
        if ((r = sd_bus_message_read_basic(message, SD_BUS_TYPE_STRING, &key)) < 0)
            break;
        bytes += 8 + basicBytes(SD_BUS_TYPE_STRING, &key);
        if (bytes > maxBytes) {
            r = -E2BIG;
            break;
        }
        // The variant's type has to be looked up first, since entering it requires the matching
        // signature.
        if ((r = sd_bus_message_peek_type(message, nullptr, &type)) < 0 || (r = sd_bus_message_enter_container(message, SD_BUS_TYPE_VARIANT, type)) < 0)
            break;
        bytes += 2 + qsizetype(std::strlen(type));
        // The first exit leaves the variant, the second the dictionary entry.
        if ((r = readValue(message, type, maxBytes, &bytes, &value)) < 0 || (r = sd_bus_message_exit_container(message)) < 0
            || (r = sd_bus_message_exit_container(message)) < 0)
            break;
        // A key sent twice keeps its later value, though both count towards the limit.
        settings.insert(QString::fromUtf8(key), value);
        r = 1;
    }
    if (r == 0)
        r = sd_bus_message_exit_container(message);
    if (r < 0) {
        *tooLarge = r == -E2BIG;
        return std::nullopt;
    }
    return settings;
}

} // namespace corvanta
