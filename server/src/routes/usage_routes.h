#pragma once
// The publisher's usage services, form-encoded and unauthenticated:
// POST /api/licence/usage-forget  app, device  -> 204, every presence record of the device erased
// POST /api/licence/reviews       app, rating (1-5), comment, publish, name, email, locale,
//                                 platform, version, deviceId -> 204
// WebSocket /ws/presence?consent=1&app&device[&name&platform&account&email&geo=1]; the client
// sends {"type":"ping"} every 25 s. Anything malformed is refused with 400.
#include <boost/asio/thread_pool.hpp>

#include "routes/api_support.h"
#include "usage/usage_service.h"

namespace talvino::server {

void addUsageRoutes(ApiRoutes& routes, Router& router, UsageService& usage, boost::asio::thread_pool& pool);

}  // namespace talvino::server
