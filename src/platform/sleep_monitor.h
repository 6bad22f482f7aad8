#pragma once

#include <QObject>

namespace corvanta {

// Tells when the machine wakes from sleep (suspend or hibernation), so that
// a tunnel whose server may have forgotten it meanwhile can be brought back.
class SleepMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void resumed();
};

} // namespace corvanta
