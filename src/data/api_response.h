#pragma once

#include "data/http_types.h"

#include <QCoroTask>

#include <optional>

namespace corvanta {

// What every repository call completes with: the reply, or nothing when the
// call failed for any reason (refused, timed out, connection lost, body not
// readable). Callers tell failure by the missing reply; where it matters to
// them, `failure` says how the request failed.
struct ApiResponse {
    std::optional<HttpReply> response;
    // Without a reply: the transfer's failure (its kind, its cause and, for a
    // status outside 200 to 299, what the server answered). Empty when there
    // is a reply, or when the call failed otherwise (a body not readable).
    std::optional<HttpFailure> failure;
};

// Waits for a call and wraps its outcome: the reply, or no reply when the call
// raised anything at all. Never raises.
QCoro::Task<ApiResponse> toApiResponse(QCoro::Task<HttpReply> call);

} // namespace corvanta
