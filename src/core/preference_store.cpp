#include "core/preference_store.h"

#include "core/log.h"
#include "platform/errors.h"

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
#include <QSaveFile>
#include <QStandardPaths>

namespace corvanta {

std::unique_ptr<PreferenceStore> PreferenceStore::open(const QString &filePath) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(filePath));
    store->load();
    return store;
}

QString PreferenceStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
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

    bool valid = error.error == QJsonParseError::NoError && document.isObject();
    QHash<QString, QVariant> values;
    QStringList order;
    if (valid) {
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end() && valid; ++it) {
            if (it.value().isString()) {
                values.insert(it.key(), it.value().toString());
            } else if (it.value().isArray()) {
                QStringList list;
                for (const QJsonValue &item : it.value().toArray()) {
                    if (!item.isString()) {
                        valid = false;
                        break;
                    }
                    list << item.toString();
                }
                values.insert(it.key(), list);
            } else {
                valid = false;
            }
            order << it.key();
        }
    }
    if (!valid) {
        // Keep the damaged file for inspection and start empty; it is never
        // overwritten.
        const QString aside = filePath_ + QStringLiteral(".damaged-") +
                              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
        const bool moved = QFile::rename(filePath_, aside);
        log::debug(QStringLiteral("Preference store damaged, moved aside to ") + (moved ? aside : QStringLiteral("(failed)")) +
                   QStringLiteral("; starting with an empty store"));
        return;
    }
    values_ = std::move(values);
    order_ = std::move(order);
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

    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    QSaveFile file(filePath_);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
        ok = file.commit();
    }
    if (!ok)
        log::debug(QStringLiteral("Preference store could not be written: ") + file.errorString());
    else
        writtenGeneration_ = generation;
    lastFlushGeneration_ = generation;
    lastFlushOk_ = ok;
    Q_EMIT flushed(generation, ok);
}

} // namespace corvanta
