#pragma once

#include "data/http_types.h"

#include <QCoroTask>

#include <optional>

namespace corvanta {

// What every repository call completes with: the reply, or nothing when the
// call failed for any reason (refused, timed out, connection lost, body not
// readable). Callers tell failure by the missing reply alone.
struct ApiResponse {
    std::optional<HttpReply> response;
};

// Waits for a call and wraps its outcome: the reply, or no reply when the call
// raised anything at all. Never raises.
QCoro::Task<ApiResponse> toApiResponse(QCoro::Task<HttpReply> call);

} // namespace corvanta
