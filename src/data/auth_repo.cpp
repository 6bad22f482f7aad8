#include "data/auth_repo.h"

#include "core/detached.h"
#include "core/keys.h"
#include "core/log.h"
#include "data/dio_client.h"

namespace corvanta {

AuthRepo::AuthRepo(DioClient *dioClient, Stores stores) : dioClient_(dioClient), stores_(stores) {}

QCoro::Task<ApiResponse> AuthRepo::login(QString email, QString password) {
    // The QPointer turns null once the client is destroyed; login then yields neither reply nor
    // failure.
    if (!dioClient_)
        co_return ApiResponse{};
    QueryParameters query{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    co_return co_await toApiResponse(dioClient_->post(QStringLiteral("/api/login"), std::move(query)));
}

QCoro::Task<> AuthRepo::saveUserToken(QString token) {
    if (dioClient_)
        dioClient_->updateHeader(token);
    if (!stores_.secrets)
        throw Error(QStringLiteral("No protected store to keep the session token in"));
    // In memory at once; the keychain's answer (perhaps after the desktop
    // asked the user to create or unlock a keyring) is not waited for.
    startDetached(stores_.secrets->set(keys::token, token), "store the session token");
    log::debug(QStringLiteral("========>Token Stored<======="));
    // The stored token's line: the token itself never reaches the log, the
    // mask stands for it.
    log::debug(QString::fromLatin1(log::kMask));
    co_return;
}

QString AuthRepo::getAuthToken() const {
    if (!stores_.secrets)
        return QString();
    return stores_.secrets->get(keys::token).value_or(QString());
}

} // namespace corvanta
