#include "country_database.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "test_files.h"

namespace talvino::server::testing {
namespace {

// Field types of the data section.
enum Type : int { kString = 2, kMap = 7, kUint16 = 5, kUint32 = 6, kUint64 = 9, kArray = 11 };

// A control byte (and the extended-type byte for types past 7), for payloads under 29 bytes.
void control(std::string& out, int type, std::size_t size) {
  if (size >= 29) throw std::invalid_argument("field too long for this writer");
  if (type <= 7) {
    out += static_cast<char>((type << 5) | static_cast<int>(size));
  } else {
    out += static_cast<char>(size);
    out += static_cast<char>(type - 7);
  }
}

void text(std::string& out, std::string_view value) {
  control(out, kString, value.size());
  out += value;
}

void unsignedNumber(std::string& out, int type, std::uint64_t value) {
  std::string bytes;
  for (; value != 0; value >>= 8) bytes.insert(bytes.begin(), static_cast<char>(value & 0xff));
  control(out, type, bytes.size());
  out += bytes;
}

void mapHeader(std::string& out, std::size_t entries) { control(out, kMap, entries); }

// Search tree records before they are numbered: a node, no data, or a data record.
struct Record {
  enum Kind { Empty, Node, Data } kind = Empty;
  std::uint32_t value = 0;
};

void put24(std::string& out, std::uint32_t value) {
  if (value >= (1u << 24)) throw std::invalid_argument("record too large for 24 bits");
  out += static_cast<char>((value >> 16) & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
  out += static_cast<char>(value & 0xff);
}

}  // namespace

void writeCountryDatabase(const std::filesystem::path& file, const std::vector<CountryNetwork>& networks) {
  // The data section: one {"country": {"iso_code": …}} map per network.
  std::string data;
  std::vector<std::uint32_t> dataOffsets;
  for (const auto& network : networks) {
    dataOffsets.push_back(static_cast<std::uint32_t>(data.size()));
    mapHeader(data, 1);
    text(data, "country");
    mapHeader(data, 1);
    text(data, "iso_code");
    text(data, network.isoCode);
  }

  // The search tree: one bit of the address per level, left for 0, right for 1.
  std::vector<std::array<Record, 2>> nodes(1);
  for (std::size_t i = 0; i < networks.size(); ++i) {
    in_addr parsed{};
    if (inet_pton(AF_INET, networks[i].address.c_str(), &parsed) != 1) throw std::invalid_argument(networks[i].address);
    const std::uint32_t address = ntohl(parsed.s_addr);
    std::uint32_t node = 0;
    for (int depth = 0; depth < networks[i].prefixLength; ++depth) {
      const std::uint32_t bit = (address >> (31 - depth)) & 1U;
      const Record record = nodes[node][bit];
      if (depth + 1 == networks[i].prefixLength) {
        if (record.kind != Record::Empty) throw std::invalid_argument("overlapping networks");
        nodes[node][bit] = {Record::Data, static_cast<std::uint32_t>(i)};
      } else if (record.kind == Record::Node) {
        node = record.value;
      } else if (record.kind == Record::Empty) {
        // Indexed again after the push: the vector may have moved.
        nodes.push_back({});
        const auto added = static_cast<std::uint32_t>(nodes.size() - 1);
        nodes[node][bit] = {Record::Node, added};
        node = added;
      } else {
        throw std::invalid_argument("overlapping networks");
      }
    }
  }
  const auto nodeCount = static_cast<std::uint32_t>(nodes.size());
  std::string tree;
  for (const auto& node : nodes) {
    for (const Record& record : node) {
      switch (record.kind) {
        case Record::Empty: put24(tree, nodeCount); break;
        case Record::Node: put24(tree, record.value); break;
        // A data record points past the tree and the 16-byte separator into the data section.
        case Record::Data: put24(tree, nodeCount + 16 + dataOffsets[record.value]); break;
      }
    }
  }

  std::string metadata("\xAB\xCD\xEFMaxMind.com", 14);
  mapHeader(metadata, 9);
  text(metadata, "binary_format_major_version");
  unsignedNumber(metadata, kUint16, 2);
  text(metadata, "binary_format_minor_version");
  unsignedNumber(metadata, kUint16, 0);
  text(metadata, "build_epoch");
  unsignedNumber(metadata, kUint64, 1'800'000'000);
  text(metadata, "database_type");
  text(metadata, "Talvino-Test-Country");
  text(metadata, "description");
  mapHeader(metadata, 1);
  text(metadata, "en");
  text(metadata, "Test countries");
  text(metadata, "ip_version");
  unsignedNumber(metadata, kUint16, 4);
  text(metadata, "languages");
  control(metadata, kArray, 1);
  text(metadata, "en");
  text(metadata, "node_count");
  unsignedNumber(metadata, kUint32, nodeCount);
  text(metadata, "record_size");
  unsignedNumber(metadata, kUint16, 24);

  writeFile(file, tree + std::string(16, '\0') + data + metadata);
}

}  // namespace talvino::server::testing
