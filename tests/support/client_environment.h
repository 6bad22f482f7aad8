#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace corvanta::test {

// The environment the real client is started with by tests: `home` as its
// home and runtime folder (where the single instance's lock and socket
// live), no keyring (secrets stay in memory, so it starts signed out), and
// the offscreen platform.
inline QProcessEnvironment clientEnvironment(const QString &home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_STATE_HOME"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

} // namespace corvanta::test
