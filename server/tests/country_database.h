#pragma once
// Writes a small country database in the MaxMind DB format (IPv4 search tree, 24-bit records),
// so that the server's country lookup can be tested against a file it opens like the real one.
#include <filesystem>
#include <string>
#include <vector>

namespace talvino::server::testing {

struct CountryNetwork {
  std::string address;  // dotted IPv4, e.g. "127.0.0.1"
  int prefixLength = 32;
  std::string isoCode;  // stored as {"country": {"iso_code": …}}
};

// The networks must not overlap.
void writeCountryDatabase(const std::filesystem::path& file, const std::vector<CountryNetwork>& networks);

}  // namespace talvino::server::testing
