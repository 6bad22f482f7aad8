#pragma once

#include "controller/tunnel/server_record.h"

#include <QCoroTask>
#include <QObject>

#include <functional>

namespace corvanta {

// The Settings page's kill-switch switch. It shows on exactly when the setting
// last read from the store is on (off until a read has delivered); a flip
// stores the new position, waits for the store, then asks for a rebuild of the
// screen, whose fresh read shows the new position. The running tunnel is not
// touched: the value counts from the next connection's configuration.
class KillSwitchToggle : public QObject {
    Q_OBJECT
public:
    KillSwitchToggle(ServerRecord record, std::function<void()> rebuild, QObject *parent = nullptr);

    bool isOn() const { return on_; }

    // A fresh read of the stored value; the switch keeps its position until
    // it delivers. A failed read shows off.
    QCoro::Task<> read();
    // Stores the flipped position. A failed write leaves the switch where it
    // was, skips the rebuild and goes to the error log. True when stored.
    QCoro::Task<bool> flip(bool on);

Q_SIGNALS:
    void onChanged();

private:
    void show(bool on);

    ServerRecord record_;
    std::function<void()> rebuild_;
    bool on_ = false;
};

} // namespace corvanta
