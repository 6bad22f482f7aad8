#pragma once

#include <QString>

namespace corvanta {

// The "start at login" switch: an entry in the user's XDG autostart folder
// ($XDG_CONFIG_HOME/autostart) that starts the client minimised.
class Autostart {
public:
    // `program` is what the entry runs; by default this process's executable.
    explicit Autostart(QString configFolder = defaultConfigFolder(), QString program = QString());

    bool isEnabled() const;
    // Writes or removes the entry. False when the folder or the file cannot
    // be written or removed.
    bool setEnabled(bool enabled);

    QString entryPath() const;
    // The entry's text.
    QString entryText() const;

    static QString defaultConfigFolder();

private:
    QString configFolder_;
    QString program_;
};

} // namespace corvanta
