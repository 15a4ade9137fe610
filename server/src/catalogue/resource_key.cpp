#include "catalogue/resource_key.h"

namespace talvino::server {
namespace {

bool isAllowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

bool isValidComponent(std::string_view component) {
  if (component.empty() || component.front() == '.') return false;
  for (char c : component) {
    if (!isAllowed(c)) return false;
  }
  return true;
}

}  // namespace

bool isValidResourceKey(std::string_view key) {
  if (key.empty()) return false;
  for (;;) {
    const auto slash = key.find('/');
    if (!isValidComponent(key.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    key.remove_prefix(slash + 1);
  }
}

}  // namespace talvino::server
