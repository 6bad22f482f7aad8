/*
 * Helpers for reaching the main window from C++: one follows the QML object tree to the current
 * screen's state, the other brings a window back into view. Both accept a null window.
 */
#include "app/main_window.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace corvanta {

QObject *currentScreenState(QQuickWindow *window) {
    if (!window)
        return nullptr;
    // Found by objectName, so the QML item must keep the name "screenStack". A missing stack, item
    // or property each ends in null.
    auto *stack = window->findChild<QQuickItem *>(QStringLiteral("screenStack"));
    auto *screen = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return screen ? screen->property("screenState").value<QObject *>() : nullptr;
}

void bringToFront(QWindow *window) {
    if (!window)
        return;
    // Clears only the minimised flag, so a maximised window stays maximised.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

} // namespace corvanta
