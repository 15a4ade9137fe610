/*
 * Turns the usage database into a plain-text report for the operator. runUsageReport reads the
 * --data option and checks that the database file already exists as a regular file. It then opens
 * the file through UsageStore and prints formatUsageReport of the store's report to standard
 * output. formatUsageReport writes sections for devices per day, platforms, countries and reviews,
 * and passes every learner-supplied string through printable so that control bytes reach the
 * terminal only as escapes. The exit status is 0 on success, 2 for bad arguments, and 1 for a
 * missing or unreadable database or a failing read.
 */
#include "usage/usage_report.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "usage/usage_service.h"

namespace talvino::server {
namespace {

// Formats epoch seconds as a UTC calendar day: 86400 becomes 1970-01-02. The 32-byte buffer leaves
// ample room for the ten characters of %Y-%m-%d.
std::string dateOf(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

// Review texts are the learners' own: control characters are shown escaped, never sent to the
// operator's terminal.
std::string printable(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    // The byte is compared as unsigned so that bytes of multi-byte UTF-8 characters (0x80 and up)
    // are not taken for control characters and pass through unchanged. A newline becomes \n, and
    // any other byte below 0x20, or 0x7f, becomes \xNN, so a tab is shown as \x09.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

std::string formatUsageReport(const UsageReport& report) {
  std::ostringstream out;
  out << "Active devices per day\n";
  // Each section prints (none) when it has no rows, so a heading is never left bare.
  if (report.devicesPerDay.empty()) out << "  (none)\n";
  for (const auto& day : report.devicesPerDay) out << "  " << day.key << "  " << day.devices << "\n";
  out << "\nPlatforms (devices)\n";
  if (report.platforms.empty()) out << "  (none)\n";
  for (const auto& platform : report.platforms) {
    // An empty key is shown as (unknown); for countries, that is how sessions without a country
    // come out of the store's report query.
    out << "  " << (platform.key.empty() ? "(unknown)" : printable(platform.key)) << "  " << platform.devices << "\n";
  }
  out << "\nCountries (devices)\n";
  if (report.countries.empty()) out << "  (none)\n";
  for (const auto& country : report.countries) {
    out << "  " << (country.key.empty() ? "(unknown)" : printable(country.key)) << "  " << country.devices << "\n";
  }
  out << "\nReviews: " << report.reviews.size();
  if (!report.reviews.empty()) {
    double sum = 0;
    // The average is taken over all reviews and rounded by %.1f: ratings 4, 5 and 5 sum to 14 and
    // print as 4.7.
    for (const auto& review : report.reviews) sum += review.rating;
    char average[16];
    std::snprintf(average, sizeof average, "%.1f", sum / static_cast<double>(report.reviews.size()));
    out << ", average rating " << average;
  }
  out << "\n";
  for (const auto& review : report.reviews) {
    // The rating is drawn as five marks, stars for the rating and dots for the rest, so rating 3
    // gives ***.. . The line continues with the UTC day, the name or -, then locale, platform and
    // version.
    out << "  " << (review.publish ? "[publish] " : "[private] ") << std::string(review.rating, '*')
        << std::string(5 - review.rating, '.') << "  " << dateOf(review.created) << "  "
        << (review.name.empty() ? "-" : printable(review.name)) << "  " << printable(review.locale) << " "
        << printable(review.platform) << " " << printable(review.version);
    if (!review.email.empty()) out << "  <" << printable(review.email) << ">";
    out << "\n";
    if (!review.comment.empty()) out << "      " << printable(review.comment) << "\n";
  }
  return out.str();
}

int runUsageReport(const std::vector<std::string>& arguments) {
  std::filesystem::path dataDir;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Both --data DIR and --data=DIR are accepted, and a later one overrides an earlier one. A
    // trailing --data with no value falls through to the error branch.
    if (arguments[i] == "--data" && i + 1 < arguments.size()) {
      dataDir = arguments[++i];
    } else if (arguments[i].starts_with("--data=")) {
      // 7 is the length of "--data=".
      dataDir = arguments[i].substr(7);
    } else {
      std::fprintf(stderr, "talvino-server report: unexpected argument \"%s\"\nUsage: talvino-server report --data DIR\n",
                   printable(arguments[i]).c_str());
      return 2;
    }
  }
  if (dataDir.empty()) {
    std::fputs("Usage: talvino-server report --data DIR\n", stderr);
    return 2;
  }
  // Reading only: a report never creates a database where there was none.
  std::error_code error;
  const auto file = dataDir / kUsageDatabaseFile;
  // symlink_status does not follow links, so a symbolic link at the database path is refused here,
  // just like a missing file. The error_code overload keeps this check from throwing.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
    std::fprintf(stderr, "talvino-server report: no usage database in %s\n", dataDir.c_str());
    return 1;
  }
  std::string problem;
  auto store = UsageStore::open(file, problem);
  if (!store) {
    std::fprintf(stderr, "talvino-server report: %s\n", problem.c_str());
    return 1;
  }
  // Reading the report may throw from the database; that error is printed and turned into exit
  // status 1.
  try {
    std::fputs(formatUsageReport(store->report()).c_str(), stdout);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "talvino-server report: %s\n", failure.what());
    return 1;
  }
  return 0;
}

}  // namespace talvino::server
