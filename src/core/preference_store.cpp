#include "core/preference_store.h"

#include "core/log.h"
#include "core/errors.h"

#include "core/next_emission.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace corvanta {
namespace {

// A member name as it appears in a log line: in JSON quotes, so that no
// character of it can start a line of its own.
QString quotedKey(const QString &key) {
    const QByteArray json = QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::open(const QString &filePath) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(filePath));
    store->load();
    return store;
}

QString PreferenceStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

std::optional<QString> PreferenceStore::peekString(const QString &filePath, const QString &key) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonValue value = QJsonDocument::fromJson(file.readAll()).object().value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

PreferenceStore::PreferenceStore(QString filePath) : filePath_(std::move(filePath)) {
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &PreferenceStore::flush);
    // Nothing that was accepted is lost at a normal exit.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &PreferenceStore::flush);
}

PreferenceStore::~PreferenceStore() {
    flush();
}

void PreferenceStore::load() {
    makePrivate();
    removeStrayTemporaryFiles();
    QFile file(filePath_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        log::debug(QStringLiteral("Preference store unreadable, starting empty: ") + file.errorString());
        return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();

    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // Keep the damaged file for inspection and start empty; it is never
        // overwritten.
        const QString aside = filePath_ + QStringLiteral(".damaged-") +
                              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
        const bool moved = QFile::rename(filePath_, aside);
        log::debug(QStringLiteral("Preference store damaged, moved aside to ") + (moved ? aside : QStringLiteral("(failed)")) +
                   QStringLiteral("; starting with an empty store"));
        return;
    }
    // A member that is neither a text nor a list of texts cannot have been
    // written by this store: it alone is dropped, the others are kept.
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QVariant value;
        if (it.value().isString()) {
            value = it.value().toString();
        } else if (it.value().isArray()) {
            QStringList list;
            bool texts = true;
            for (const QJsonValue &item : it.value().toArray()) {
                texts = texts && item.isString();
                list << item.toString();
            }
            if (texts)
                value = list;
        }
        if (!value.isValid()) {
            log::debug(QStringLiteral("Preference store: dropped the member ") + quotedKey(it.key()) +
                       QStringLiteral(", which is neither a text nor a list of texts"));
            continue;
        }
        values_.insert(it.key(), value);
        order_ << it.key();
    }
}

void PreferenceStore::makePrivate() const {
    // Only the folder that holds the file is ours to restrict; files written
    // by earlier versions were readable by everyone.
    const QFileInfo info(filePath_);
    const QString folder = info.absolutePath();
    if (QFileInfo::exists(folder))
        QFile::setPermissions(folder, kFolderPermissions);
    if (info.exists())
        QFile::setPermissions(filePath_, kFilePermissions);
}

void PreferenceStore::removeStrayTemporaryFiles() const {
    // A write interrupted by a crash or a kill leaves its temporary file
    // behind: "<file name>." followed by six letters or digits.
    const QFileInfo info(filePath_);
    const QRegularExpression ours(QLatin1Char('^') + QRegularExpression::escape(info.fileName()) +
                                  QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir folder = info.absoluteDir();
    const QStringList candidates =
        folder.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : candidates) {
        if (ours.match(name).hasMatch() && QFile::remove(folder.filePath(name)))
            log::debug(QStringLiteral("Preference store: removed the unfinished write ") + folder.filePath(name));
    }
}

std::optional<QString> PreferenceStore::getString(const QString &key) const {
    const auto it = values_.constFind(key);
    if (it == values_.cend() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const {
    const auto it = values_.constFind(key);
    if (it == values_.cend() || it->typeId() != QMetaType::QStringList)
        return std::nullopt;
    return it->toStringList();
}

bool PreferenceStore::containsKey(const QString &key) const {
    return values_.contains(key);
}

QStringList PreferenceStore::keys() const {
    return order_;
}

QCoro::Task<> PreferenceStore::setString(QString key, QString value) {
    if (!values_.contains(key))
        order_ << key;
    values_.insert(key, value);
    return changed();
}

QCoro::Task<> PreferenceStore::setStringList(QString key, QStringList value) {
    if (!values_.contains(key))
        order_ << key;
    values_.insert(key, value);
    return changed();
}

QCoro::Task<> PreferenceStore::remove(QString key) {
    values_.remove(key);
    order_.removeAll(key);
    return changed();
}

QCoro::Task<> PreferenceStore::clear() {
    values_.clear();
    order_.clear();
    return changed();
}

QCoro::Task<> PreferenceStore::changed() {
    const quint64 mine = ++generation_;
    flushTimer_.start();
    QPointer<PreferenceStore> self(this);
    while (self && writtenGeneration_ < mine) {
        NextEmission nextFlush(this, &PreferenceStore::flushed);
        if (!co_await nextFlush)
            break;
        if (self && lastFlushGeneration_ >= mine && !lastFlushOk_)
            throw Error(QStringLiteral("Could not write the preference store ") + self->filePath_);
    }
}

void PreferenceStore::flush() {
    flushTimer_.stop();
    if (writtenGeneration_ == generation_)
        return;
    const quint64 generation = generation_;

    QJsonObject object;
    for (const QString &key : std::as_const(order_)) {
        const QVariant &value = values_.value(key);
        if (value.typeId() == QMetaType::QStringList)
            object.insert(key, QJsonArray::fromStringList(value.toStringList()));
        else
            object.insert(key, value.toString());
    }

    QString reason;
    const bool ok = writeFile(QJsonDocument(object).toJson(QJsonDocument::Indented), &reason);
    if (!ok)
        log::debug(QStringLiteral("Preference store could not be written to ") + filePath_ + QStringLiteral(": ") + reason);
    else
        writtenGeneration_ = generation;
    lastFlushGeneration_ = generation;
    lastFlushOk_ = ok;
    Q_EMIT flushed(generation, ok);
}

bool PreferenceStore::writeFile(const QByteArray &content, QString *reason) const {
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            *reason = QStringLiteral("the folder could not be created");
            return false;
        }
        QFile::setPermissions(folder, kFolderPermissions);
    }
    // The new content goes to a temporary file that replaces the old one only
    // when every byte of it has reached the disk: a full disk or any other
    // failure leaves the old file as it was.
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    file.setPermissions(kFilePermissions);
    // The count and the flush are checked here: a commit after a short write
    // is not refused by QSaveFile on its own.
    qint64 written = 0;
    while (written < content.size()) {
        const qint64 n = file.write(content.constData() + written, content.size() - written);
        if (n <= 0)
            break;
        written += n; // a short write is followed by one that tells why
    }
    if (written != content.size() || !file.flush()) {
        *reason = file.error() != QFileDevice::NoError
                      ? file.errorString()
                      : QStringLiteral("only %1 of %2 bytes could be written").arg(written).arg(content.size());
        file.cancelWriting(); // the temporary file is discarded, not committed
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace corvanta
