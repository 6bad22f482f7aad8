/*
 * Turns three backend calls into coroutines that share one path. Each public method builds an
 * ordered query and passes it to send, which reads the session token, attaches it as a header and
 * posts through the DioClient; toApiResponse then converts the outcome for the caller.
 */
#include "data/server_list_repo.h"

#include "core/keys.h"
#include "data/dio_client.h"

namespace corvanta {

ServerListRepo::ServerListRepo(DioClient *dioClient, Stores stores) : dioClient_(dioClient), stores_(stores) {}

// With no secrets store or no stored token, the header still goes out as "Bearer " with nothing
// after it.
HttpHeaders ServerListRepo::authorizedHeaders() const {
    const QString token = stores_.secrets ? stores_.secrets->get(keys::token).value_or(QString()) : QString();
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
            {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}};
}

QCoro::Task<ApiResponse> ServerListRepo::send(QString path, QueryParameters query, CancellationPtr cancellation) {
    // The QPointer turns null once the client is destroyed, so a late call completes with an empty
    // response.
    if (!dioClient_)
        co_return ApiResponse{};
    DioClient::RequestOptions options{authorizedHeaders(), std::move(cancellation)};
    co_return co_await toApiResponse(dioClient_->post(std::move(path), std::move(query), std::move(options)));
}

QCoro::Task<ApiResponse> ServerListRepo::getServerList() {
    return send(QStringLiteral("/api/getlocationswg"), {});
}

QCoro::Task<ApiResponse> ServerListRepo::getWGAuth(QString hostName, QString publicIp, QString serverIp, QString username,
                                                   CancellationPtr cancellation) {
    // The query order differs from the parameter order, and all four are QString, so swapped
    // arguments compile unnoticed.
    QueryParameters query{{QStringLiteral("username"), username},
                          {QStringLiteral("server_ip"), serverIp},
                          {QStringLiteral("public_ip"), publicIp},
                          {QStringLiteral("host_name"), hostName}};
    return send(QStringLiteral("/api/wg-auth"), std::move(query), std::move(cancellation));
}

QCoro::Task<ApiResponse> ServerListRepo::deleteAuth(QString privateIp, QString serverIp, QString publicKey) {
    QueryParameters query{{QStringLiteral("public_key"), publicKey},
                          {QStringLiteral("server_ip"), serverIp},
                          {QStringLiteral("private_ip"), privateIp}};
    return send(QStringLiteral("/api/wg-app-disconnect"), std::move(query));
}

} // namespace corvanta
