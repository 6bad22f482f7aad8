#pragma once

// What every Qt Quick window test holds and does around its test functions:
// the development backend, a folder for the stores, the App on the window
// platform with the stand-in tunnel control, the QML engine and the window.
#include "app/app.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"
#include "support/window_driver.h"
#include "support/window_platform.h"

#include <QObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace corvanta::test {

class WindowTest : public QObject {
protected:
    // For initTestCase: starts the backend and makes the App, on the window
    // platform as `adjust` changes it. False when something failed.
    bool startWindowApp(const std::function<void(Platform &)> &adjust = {}) {
        if (!dir_.isValid() || !server_.start())
            return false;
        Platform platform = windowPlatform(server_, [this](FakeTunnelControl *tunnel) { tunnel_ = tunnel; });
        if (adjust)
            adjust(platform);
        app_ = makeWindowApp(std::move(platform), dir_.filePath(QStringLiteral("preferences.json")), tunnel_);
        return app_ != nullptr;
    }
    // For init: empty stores, the backend reset, the tunnel down; and any
    // warning of the QML engine (a file's own, or the component machinery's)
    // fails the test.
    void startTestAfresh() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(R"(^(qrc|file):/.*\.qml\b|^QQml|^QML\b)")));
        startAfresh(*app_, server_, *tunnel_);
    }
    // For cleanup: the test's window goes.
    void closeWindow() {
        if (window_)
            window_->deleteLater();
        window_ = nullptr;
        QTest::qWait(50);
    }

    // The screen the window shows now.
    QQuickItem *currentScreen() const { return test::currentScreen(window_); }
    // Focuses the current screen's field called `field` and types `text`
    // into it key by key.
    void type(const QString &field, const QString &text) {
        QQuickItem *input = findItem(currentScreen(), field);
        QVERIFY(input);
        input->forceActiveFocus();
        QTRY_VERIFY(input->hasActiveFocus());
        test::typeText(window_, text);
    }
    // Whether the current screen shows the dialog called `name` now. A
    // dialog is made the first time it is asked for, so one not made yet is
    // not shown.
    bool dialogShown(const QString &name) const {
        QQuickItem *screen = window_ ? currentScreen() : nullptr;
        QObject *dialog = screen ? screen->findChild<QObject *>(name) : nullptr;
        return dialog && dialog->property("visible").toBool();
    }

    DevServer server_;
    QTemporaryDir dir_;
    std::unique_ptr<App> app_;
    FakeTunnelControl *tunnel_ = nullptr;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow *window_ = nullptr;
};

} // namespace corvanta::test
