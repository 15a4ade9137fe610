#pragma once
// `talvino-server report --data DIR`: the operator's view of the usage database, as text.
#include <string>
#include <vector>

#include "usage/usage_store.h"

namespace talvino::server {

std::string formatUsageReport(const UsageReport& report);
// Runs the command with the arguments after "report"; returns the exit status.
int runUsageReport(const std::vector<std::string>& arguments);

}  // namespace talvino::server
