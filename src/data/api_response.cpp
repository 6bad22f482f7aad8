#include "data/api_response.h"

namespace corvanta {

QCoro::Task<ApiResponse> toApiResponse(QCoro::Task<HttpReply> call) {
    ApiResponse envelope;
    try {
        envelope.response = co_await std::move(call);
    } catch (...) {
        // Every failure looks the same to the caller: no reply.
        envelope.response.reset();
    }
    co_return envelope;
}

} // namespace corvanta
