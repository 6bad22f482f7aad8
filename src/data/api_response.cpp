#include "data/api_response.h"

namespace corvanta {

QCoro::Task<ApiResponse> toApiResponse(QCoro::Task<HttpReply> call) {
    ApiResponse envelope;
    try {
        envelope.response = co_await std::move(call);
    } catch (const HttpFailure &failure) {
        // No reply, and the caller may tell the user why.
        envelope.response.reset();
        envelope.failure = failure;
    } catch (...) {
        envelope.response.reset();
    }
    co_return envelope;
}

} // namespace corvanta
