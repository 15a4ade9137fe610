#include "routes/sync_routes.h"

#include <algorithm>

#include "http/responses.h"
#include "routes/account_routes.h"

namespace talvino::server {
namespace {

using nlohmann::json;

bool isSnapshot(const json& data) {
  if (!data.is_object()) return false;
  return std::all_of(data.items().begin(), data.items().end(), [](const auto& member) {
    return member.value().is_string() &&
           std::find(kSynchronisedKeys.begin(), kSynchronisedKeys.end(), member.key()) != kSynchronisedKeys.end();
  });
}

std::optional<std::int64_t> version(const json& body) {
  const auto member = body.find("baseVersion");
  if (member == body.end()) return std::nullopt;
  if (member->is_number_unsigned()) {
    const auto value = member->get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(value);
  }
  if (member->is_number_integer() && member->get<std::int64_t>() >= 0) return member->get<std::int64_t>();
  return std::nullopt;
}

}  // namespace

void addSyncRoutes(ApiRoutes& routes, AccountService& accounts, Store& store, boost::asio::thread_pool& pool) {
  routes.add(http::verb::get, "/api/sync", [&accounts, &store, &pool](const Request& request, std::string_view,
                                                                      Reply reply) {
    onPool(pool, request, std::move(reply), [&accounts, &store, &request] {
      const auto account = requestAccount(accounts, request);
      if (!account) return errorResponse(http::status::unauthorized, "NOT_LOGGED_IN");
      const Snapshot held = store.snapshot(account->id);
      // The stored text is the server's own serialisation of a checked snapshot: it goes out as is.
      Response response = jsonResponse(http::status::ok, json::object());
      response.body().setText("{\"version\":" + std::to_string(held.version) + ",\"data\":" + held.data + "}");
      response.set(http::field::cache_control, "no-store");
      return response;
    });
  });

  routes.add(http::verb::put, "/api/sync", [&accounts, &store, &pool](const Request& request, std::string_view,
                                                                      Reply reply) {
    onPool(pool, request, std::move(reply), [&accounts, &store, &request] {
      const auto account = requestAccount(accounts, request);
      if (!account) return errorResponse(http::status::unauthorized, "NOT_LOGGED_IN");
      const auto body = jsonBody(request);
      if (!body) return errorResponse(http::status::bad_request, "BAD_REQUEST");
      const auto base = version(*body);
      const auto data = body->find("data");
      if (!base || data == body->end() || !isSnapshot(*data)) return errorResponse(http::status::bad_request, "BAD_REQUEST");
      const auto stored = store.putSnapshot(account->id, *base, data->dump(), accounts.now());
      if (!stored) return errorResponse(http::status::conflict, "VERSION_CONFLICT");
      return jsonResponse(http::status::ok, json{{"version", *stored}});
    });
  });
}

}  // namespace talvino::server
