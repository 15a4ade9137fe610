/*
 * Registers the unauthenticated usage endpoints and the presence WebSocket. Form bodies are parsed
 * and validated on the calling thread, so malformed input is refused with 400 before any pool work
 * is queued. Only the store writes run on the thread pool. The WebSocket upgrade is handed
 * straight to the usage service.
 */
#include "routes/usage_routes.h"

#include "http/responses.h"
#include "usage/usage_fields.h"

namespace talvino::server {

void addUsageRoutes(ApiRoutes& routes, Router& router, UsageService& usage, boost::asio::thread_pool& pool) {
  routes.add(http::verb::post, "/api/licence/usage-forget", [&usage, &pool](const Request& request, std::string_view,
                                                                            Reply reply) {
    // Parsing happens before onPool, so the pool task captures a copy of the parsed fields instead
    // of depending on the Request.
    const auto forget = forgetRequest(request);
    if (!forget) return reply(errorResponse(http::status::bad_request, "BAD_REQUEST"));
    onPool(pool, request, std::move(reply), [&usage, forget = *forget] {
      usage.store().forgetDevice(forget.app, forget.device);
      return emptyResponse(http::status::no_content);
    });
  });

  routes.add(http::verb::post, "/api/licence/reviews", [&usage, &pool](const Request& request, std::string_view,
                                                                       Reply reply) {
    auto review = reviewRequest(request);
    if (!review) return reply(errorResponse(http::status::bad_request, "BAD_REQUEST"));
    // The creation time comes from the usage service's clock and is set before the review is moved
    // into the pool task.
    review->created = usage.now();
    onPool(pool, request, std::move(reply), [&usage, review = std::move(*review)] {
      usage.store().addReview(review);
      return emptyResponse(http::status::no_content);
    });
  });

  router.addUpgrade("/ws/presence", [&usage](boost::beast::tcp_stream stream, Request request,
                                             boost::beast::flat_buffer buffer) {
    // The stream, request and buffer are moved into acceptPresence, which takes over the
    // connection from here on.
    usage.acceptPresence(std::move(stream), std::move(request), std::move(buffer));
  });
}

}  // namespace talvino::server
