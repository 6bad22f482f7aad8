#pragma once

#include "core/stores.h"
#include "data/api_response.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

namespace corvanta {

class DioClient;

// Login against the backend and the stored session token.
class AuthRepo {
public:
    AuthRepo(DioClient *dioClient, Stores stores);

    // POST /api/login?email=...&password=... with the client's default
    // headers. Never raises: a failed call completes without a reply.
    QCoro::Task<ApiResponse> login(QString email, QString password);

    // Puts the token into the client's default headers, stores it under the
    // token key and logs that it was stored (masked). Completes without
    // waiting for the keychain; raises when there is no protected store.
    QCoro::Task<> saveUserToken(QString token);

    // The stored token, or the empty text when there is none.
    QString getAuthToken() const;

private:
    QPointer<DioClient> dioClient_;
    Stores stores_;
};

} // namespace corvanta
