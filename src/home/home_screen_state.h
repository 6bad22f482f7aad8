#pragma once

#include "controller/tunnel/server_record.h"
#include "home/menu_page.h"
#include "home/screen_context.h"

#include <QCoroTask>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace corvanta {

class ConnectionController;
class KillSwitchToggle;
class LocationsPageState;
class NetworkInfoController;

// The state of the main screen. QML creates one per screen; replacing the
// screen destroys it. The connection (its state, clock and counters, and the
// button's press) is the process's ConnectionController, which the panel
// binds to directly; a screen passes on the dialogs and messages of a press
// while it is the screen shown. Work that must outlive it (tunnel requests,
// clean-up processes, backend calls) belongs to process-wide objects.
//
// Each field is announced on its own (or with the few that always change
// together), so a clock tick or a keystroke re-evaluates only what shows that
// field. `screenChanged` is the whole-screen rebuild: it follows the rebuilds
// that are asked for by name (a menu choice, the profile and the saved
// location being read, the kill switch flipped, the favourites changed), and
// it makes the Locations and Settings pages read their stores again. Whether
// an account is logged in is decided again, from the stored token, at every
// change of the screen's fields.
class HomeScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(corvanta::menu::Page selectedPage READ selectedPage WRITE setSelectedPage NOTIFY selectedPageChanged)
    Q_PROPERTY(QString emailInput READ emailInput WRITE setEmailInput NOTIFY emailInputChanged)
    Q_PROPERTY(QString passwordInput READ passwordInput WRITE setPasswordInput NOTIFY passwordInputChanged)
    // Absent values are null QVariants, apart from the empty text.
    Q_PROPERTY(QVariant profileUsername READ profileUsername NOTIFY profileChanged)
    Q_PROPERTY(QVariant profilePhone READ profilePhone NOTIFY profileChanged)
    Q_PROPERTY(QVariant profileEmail READ profileEmail NOTIFY profileChanged)
    Q_PROPERTY(QVariant profilePlan READ profilePlan NOTIFY profileChanged)
    Q_PROPERTY(bool firstRunDone READ firstRunDone NOTIFY firstRunDoneChanged)
    Q_PROPERTY(QVariant hostState READ hostState NOTIFY hostChanged)
    Q_PROPERTY(QVariant hostCountry READ hostCountry NOTIFY hostChanged)
    // What the screen shows: the value decided at the last change of its fields.
    Q_PROPERTY(bool loggedIn READ loggedInShown NOTIFY loggedInChanged)
    // This screen's connectivity controller (its address is observed on its own).
    Q_PROPERTY(QObject *networkInfoController READ networkInfoControllerObject CONSTANT)
    // The Settings page's switch: on when the setting last read is on.
    Q_PROPERTY(bool killSwitchOn READ killSwitchOn NOTIFY killSwitchOnChanged)
    // What the Locations page shows and does.
    Q_PROPERTY(QObject *locationsPage READ locationsPageObject CONSTANT)

public:
    // QML's constructor: takes the process's screen context.
    explicit HomeScreenState(QObject *parent = nullptr);
    HomeScreenState(ScreenContext &context, QObject *parent);
    ~HomeScreenState() override;

    // Starts the loading of the saved server record and of the profile.
    void initState();

    MenuPage selectedPage() const { return selectedPage_; }
    void setSelectedPage(MenuPage page);
    QString emailInput() const { return emailInput_; }
    void setEmailInput(const QString &text);
    QString passwordInput() const { return passwordInput_; }
    void setPasswordInput(const QString &text);
    QVariant profileUsername() const { return toVariant(profileUsername_); }
    QVariant profilePhone() const { return toVariant(profilePhone_); }
    QVariant profileEmail() const { return toVariant(profileEmail_); }
    QVariant profilePlan() const { return toVariant(profilePlan_); }
    std::optional<QString> profileUsernameValue() const { return profileUsername_; }
    std::optional<QString> profileEmailValue() const { return profileEmail_; }
    bool firstRunDone() const { return firstRunDone_; }
    void setFirstRunDone();
    QVariant hostState() const { return toVariant(hostState_); }
    QVariant hostCountry() const { return toVariant(hostCountry_); }
    // Whether a session token is stored now.
    bool loggedIn() const;
    bool loggedInShown() const { return loggedInShown_; }
    // Whether the screen started signed in (its profile is the account's),
    // and no replacement of it has been asked for since. A screen that
    // started signed out is replaced once a login completes; until then it
    // may already see the new session, but not its profile.
    bool isCurrent() const;
    NetworkInfoController *networkInfoController() const { return networkInfoController_.get(); }
    QObject *networkInfoControllerObject() const;
    LocationsPageState *locationsPage() const { return locationsPage_; }
    QObject *locationsPageObject() const;

    // Saved server record.
    QCoro::Task<ServerMap> loadSavedServerData();
    void saveWireGuardCredentials(const QJsonObject &credentials);

    QCoro::Task<> loadProfile();

    // The Settings page: a fresh read of the kill switch at each build, and
    // the user's flip (stored, then the screen is rebuilt).
    bool killSwitchOn() const;
    Q_INVOKABLE void readKillSwitch();
    Q_INVOKABLE void flipKillSwitch(bool on);
    // A link button: opens the product web site's page at `path` in the browser.
    Q_INVOKABLE void openWebsitePage(const QString &path);
    // The logout dialog's "Confirm": empties both stores and replaces the screen.
    Q_INVOKABLE void logout();

    ScreenContext &context() const { return context_; }
    ConnectionController &connection() const;

    // The whole-screen rebuild: decides the login state again and announces
    // `screenChanged`.
    void rebuildScreen();

    // QQmlParserStatus
    void classBegin() override {}
    void componentComplete() override { initState(); }

Q_SIGNALS:
    void screenChanged();
    void selectedPageChanged();
    void emailInputChanged();
    void passwordInputChanged();
    void profileChanged();
    void firstRunDoneChanged();
    void hostChanged();
    void loggedInChanged();
    void killSwitchOnChanged();
    // The modal progress dialog of the connect sequence and location choice.
    void progressDialogRequested(bool open);
    // The screen's snack bar: replace what it shows / remove it.
    void snackBarRequested(const QString &message, const QColor &color, int durationMs);
    void snackBarRemovalRequested();
    // The modal failure dialog with one action.
    void failureDialogRequested(const QString &title, const QString &content, const QString &action);

public Q_SLOTS:
    void closeProgressDialog() { Q_EMIT progressDialogRequested(false); }

private:
    static QVariant toVariant(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }
    // After any change of the screen's fields: the login state is decided
    // again from the stored token and announced when it differs.
    void refreshLoggedIn();
    ServerRecord record() const;

    ScreenContext &context_;
    KillSwitchToggle *killSwitch_;
    std::shared_ptr<NetworkInfoController> networkInfoController_;
    bool started_ = false;
    quint64 replacementsAtStart_ = 0;
    bool startedLoggedIn_ = false;
    bool loggedInShown_ = false;
    MenuPage selectedPage_ = MenuPage::Location;
    QString emailInput_;
    QString passwordInput_;
    std::optional<QString> profileUsername_;
    std::optional<QString> profilePhone_;
    std::optional<QString> profileEmail_;
    std::optional<QString> profilePlan_;
    bool firstRunDone_ = false;
    std::optional<QString> hostState_;
    std::optional<QString> hostCountry_;
    LocationsPageState *locationsPage_ = nullptr;
};

} // namespace corvanta
