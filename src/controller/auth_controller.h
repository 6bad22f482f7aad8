#pragma once

#include "core/screen_transition.h"
#include "controller/controller.h"
#include "core/stores.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace corvanta {

class AuthRepo;
class DioClient;

// The account session: login, the stored token and profile, and the
// login-in-progress flag the login form watches.
//
// The notification bar and the screen replacement are requested through
// signals; the registration relays them to App.
class AuthController : public Controller {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
public:
    AuthController(std::shared_ptr<AuthRepo> authRepo, std::shared_ptr<DioClient> dioClient, Stores stores,
                   QObject *parent = nullptr);
    ~AuthController() override;

    bool isLoading() const { return isLoading_; }

    // Logs in with the texts as given (nothing is validated) and, on success,
    // stores the token and the profile and replaces the main screen. Never
    // raises. Notifies observers when it starts and once when it ends.
    QCoro::Task<> login(QString email, QString password);
    // Starts login without waiting for it (the login form's button).
    Q_INVOKABLE void startLogin(const QString &email, const QString &password);

    // The stored session token, or "" when no account is logged in. The
    // backend client reads it for each request itself.
    Q_INVOKABLE QString getAuthToken() const;

Q_SIGNALS:
    // The floating notification bar: a title line and a message line.
    void notificationRequested(const QString &title, const QString &message);
    // Every screen is to be replaced by a fresh main screen.
    void screenReplacementRequested(corvanta::screen::Transition transition);

private:
    std::shared_ptr<AuthRepo> authRepo_;
    std::shared_ptr<DioClient> dioClient_;
    Stores stores_;
    bool isLoading_ = false;
};

} // namespace corvanta
