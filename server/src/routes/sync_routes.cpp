/*
 * Registers the GET and PUT handlers for one account's synchronised snapshot. Each handler runs
 * its work on the thread pool, finds the signed-in account for the request, and then reads or
 * writes the store. GET returns the held version and data. PUT stores a new data object only when
 * its base version still matches the one held.
 */
#include "routes/sync_routes.h"

#include "http/responses.h"
#include "routes/account_routes.h"
#include "routes/snapshot_body.h"

namespace talvino::server {

using nlohmann::json;

void addSyncRoutes(ApiRoutes& routes, AccountService& accounts, Store& store, boost::asio::thread_pool& pool) {
  routes.add(http::verb::get, "/api/sync", [&accounts, &store, &pool](const Request& request, std::string_view,
                                                                      Reply reply) {
    onPool(pool, request, std::move(reply), [&accounts, &store, &request] {
      const auto account = requestAccount(accounts, request);
      if (!account) return errorResponse(http::status::unauthorized, "NOT_LOGGED_IN");
      const Snapshot held = store.snapshot(account->id);
      // The stored text is the server's own serialisation of a checked snapshot: it goes out as is.
      Response response = jsonResponse(http::status::ok, json::object());
      // jsonResponse supplies the status and the JSON content type; its empty object body is then
      // replaced with text built from the held version and the stored data string.
      response.body().setText("{\"version\":" + std::to_string(held.version) + ",\"data\":" + held.data + "}");
      // no-store stops browsers and proxies from reusing an old snapshot after another device has
      // written a newer one.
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
      const auto put = snapshotPut(*body);
      if (!put) return errorResponse(http::status::bad_request, "BAD_REQUEST");
      // The body is serialised again with dump(), so the stored text is always the server's own
      // serialisation. putSnapshot yields the new version, or nothing when the held version has
      // moved on. For example, two devices both send baseVersion 3: the first gets version 4, and
      // the second gets 409.
      const auto stored = store.putSnapshot(account->id, put->baseVersion, put->data.dump(), accounts.now());
      if (!stored) return errorResponse(http::status::conflict, "VERSION_CONFLICT");
      return jsonResponse(http::status::ok, json{{"version", *stored}});
    });
  });
}

}  // namespace talvino::server
