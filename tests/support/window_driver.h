#pragma once

// Helpers that drive the main window through its real QML: loading it,
// finding items by object name, clicking and typing, screenshots, and the
// stored state a signed-in user or a chosen location leaves behind.
#include <QCoroTask>
#include <QString>

#include <memory>

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;
class QWindow;

namespace corvanta {
class App;
class PreferenceStore;
struct Platform;
}

namespace corvanta::test {

class DevServer;
class FakeTunnelControl;

// Runs the event loop until `task` has ended and gives its value.
template<typename T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// Loads Main.qml into `engine` (made on first use: one engine for the whole
// run, as the App is a singleton instance of it) and sets `window` to the
// window it made. Gives the window once it is exposed, or nullptr.
QQuickWindow *showMainWindow(std::unique_ptr<QQmlApplicationEngine> &engine, QQuickWindow *&window);

// Searches the visual tree below `root`, which also holds the items that
// repeaters made, for the item called `name`.
QQuickItem *findItem(QQuickItem *root, const QString &name);

// What a screen reader reads as the item's name.
QString accessibleName(QQuickItem *item);

// The screen the window's stack shows now.
QQuickItem *currentScreen(QQuickWindow *window);

// Whether a click waits for the item to become visible or expects it
// visible already.
enum class WhenHidden { fail, waitForIt };

// Clicks the centre of `item` with the left button.
void clickItem(QQuickWindow *window, QQuickItem *item, WhenHidden whenHidden = WhenHidden::fail);

// Types `text` key by key into the focused item.
void typeText(QWindow *window, const QString &text);

// Saves the window, once its transitions have settled, as <name>.png in the
// tests' screenshot folder.
void screenshot(QQuickWindow *window, const QString &name);

// What a signed-in run leaves in the stores, besides the token, user name
// and email.
struct SignInExtras {
    bool password = false;     // the demo account's password, in the secrets
    bool firstRunDone = false; // the Locations page's first-run step marked as done
};

// Signs in at the development backend and stores what a signed-in run keeps.
void storeSignIn(DevServer &server, App &app, SignInExtras extras = {});

// Stores New York (127.0.10.1) as the chosen location.
void chooseNewYork(PreferenceStore &preferences);

// The App behind a window test: `platform` (usually windowPlatform()), the
// preference file, the QML types, and the tunnel control created at once so
// that `tunnel` points at the stand-in. Null when the stand-in was not made.
std::unique_ptr<App> makeWindowApp(Platform platform, const QString &preferenceFile, FakeTunnelControl *&tunnel);

// Every window test starts afresh: empty stores, the backend's overrides and
// counts reset, no tunnel calls remembered, the tunnel down.
void startAfresh(App &app, DevServer &server, FakeTunnelControl &tunnel);

} // namespace corvanta::test
