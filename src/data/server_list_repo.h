#pragma once

#include "core/cancellation.h"
#include "core/stores.h"
#include "data/api_response.h"
#include "data/http_types.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

namespace corvanta {

class DioClient;

// The location catalogue and the per-connection WireGuard credentials. Each
// call carries the session token as stored at the moment of the call and
// never raises: a failed call completes without a reply.
class ServerListRepo {
public:
    ServerListRepo(DioClient *dioClient, Stores stores);

    // POST /api/getlocationswg
    QCoro::Task<ApiResponse> getServerList();
    // POST /api/wg-auth?username=...&server_ip=...&public_ip=...&host_name=...
    // A cancelled `cancellation` aborts it and it completes without a reply.
    QCoro::Task<ApiResponse> getWGAuth(QString hostName, QString publicIp, QString serverIp, QString username,
                                       CancellationPtr cancellation = {});
    // POST /api/wg-app-disconnect?public_key=...&server_ip=...&private_ip=...
    QCoro::Task<ApiResponse> deleteAuth(QString privateIp, QString serverIp, QString publicKey);

private:
    // "Content-Type" and "Authorization" with the stored token.
    HttpHeaders authorizedHeaders() const;
    QCoro::Task<ApiResponse> send(QString path, QueryParameters query, CancellationPtr cancellation = {});

    QPointer<DioClient> dioClient_;
    Stores stores_;
};

} // namespace corvanta
