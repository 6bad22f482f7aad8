#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace corvanta::test {

// Activate's settings from a JSON object, as a user's program of a test reads
// them: texts, arrays of texts, booleans and numbers (unsigned).
inline QVariantMap settingsFromJson(const QByteArray &json) {
    QVariantMap settings;
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QJsonValue value = entry.value();
        if (value.isArray())
            settings.insert(entry.key(), value.toVariant().toStringList());
        else if (value.isBool())
            settings.insert(entry.key(), value.toBool());
        else if (value.isDouble())
            settings.insert(entry.key(), uint(value.toDouble()));
        else
            settings.insert(entry.key(), value.toString());
    }
    return settings;
}

// The command line that runs `command` as user `uid` (group alike, no other
// groups, no capabilities) inside network namespace `netns`.
inline QStringList asUserIn(const QString &netns, uint uid, const QStringList &command) {
    const QString id = QString::number(uid);
    return QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), netns, QStringLiteral("setpriv"),
                       QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id, QStringLiteral("--clear-groups"),
                       QStringLiteral("--inh-caps=-all")}
           + command;
}

} // namespace corvanta::test
