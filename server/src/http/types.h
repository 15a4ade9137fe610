#pragma once
// The request and response types every handler speaks.
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "http/content_body.h"

namespace talvino::server {

namespace http = boost::beast::http;

using Request = http::request<http::string_body>;
using Response = http::response<ContentBody>;

}  // namespace talvino::server
