#pragma once
// GET /api/sync -> {"version": N, "data": {...}} (version 0 and {} when nothing is held)
// PUT /api/sync {"data": {...}, "baseVersion": N} -> {"version": N+1}, or 409 when the held
// version is no longer N. `data` holds only the synchronised keys, each with a text value.
#include <boost/asio/thread_pool.hpp>

#include <cstddef>

#include "accounts/account_service.h"
#include "routes/api_support.h"

namespace talvino::server {

// Largest synchronisation body accepted.
inline constexpr std::size_t kMaxSnapshotBytes = 8 * 1024 * 1024;

void addSyncRoutes(ApiRoutes& routes, AccountService& accounts, Store& store, boost::asio::thread_pool& pool);

}  // namespace talvino::server
