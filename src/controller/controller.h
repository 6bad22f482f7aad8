#pragma once

#include <QObject>

namespace corvanta {

// An observable controller: the screen parts that watch it are rebuilt when
// it notifies (`changed`).
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Run once by the controller registry when it builds or receives the controller.
    virtual void onInit() {}

Q_SIGNALS:
    void changed();

protected:
    void notifyObservers() { Q_EMIT changed(); }
};

} // namespace corvanta
