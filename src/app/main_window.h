#pragma once

class QObject;
class QQuickWindow;
class QWindow;

namespace corvanta {

// The screen state of the screen the main window shows now; null before the
// window has its first screen.
QObject *currentScreenState(QQuickWindow *window);

// Shows the window (again), out of the minimised state, in front and focused.
void bringToFront(QWindow *window);

} // namespace corvanta
