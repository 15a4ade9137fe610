#pragma once
// POST /api/auth/register, /login, /forgot, /reset, /logout; DELETE /api/auth/account;
// PUT /api/auth/locale; GET /api/auth/me. Replies carry `user` ({id, email, locale}) and `token`
// where a session opens; failures are {"statusMessage": CODE}.
#include <boost/asio/thread_pool.hpp>

#include "accounts/account_service.h"
#include "routes/api_support.h"

namespace talvino::server {

void addAccountRoutes(ApiRoutes& routes, AccountService& accounts, boost::asio::thread_pool& pool);

// The signed-in account of the request, or nothing (runs on the pool: it reads the database).
std::optional<Account> requestAccount(AccountService& accounts, const Request& request);

nlohmann::json userJson(const Account& account);

}  // namespace talvino::server
