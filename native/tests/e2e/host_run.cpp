#include "host_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace talvino::e2e {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string shellWord(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string isolatedHome(const fs::path& home) {
    return "HOME=" + shellWord(home.string()) + " XDG_DATA_HOME=" + shellWord((home / "data").string()) +
           " XDG_CACHE_HOME=" + shellWord((home / "cache").string()) + " XDG_CONFIG_HOME=" +
           shellWord((home / "config").string()) + " XDG_RUNTIME_DIR=" + shellWord((home / "runtime").string());
}

HostRun runCommand(const fs::path& dir, const std::string& environment, const std::string& program) {
    fs::path out = dir / "stdout", err = dir / "stderr", report = dir / "reports.jsonl";
    fs::remove(report);
    std::string line = "env " + environment + " TALVINO_E2E_REPORT=" + shellWord(report.string()) +
                       " timeout -k 5 180 " + program + " >" + shellWord(out.string()) + " 2>" +
                       shellWord(err.string()) + " </dev/null";
    HostRun run;
    int raw = std::system(line.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readText(out);
    run.err = readText(err);
    std::istringstream lines(readText(report));
    for (std::string line; std::getline(lines, line);)
        run.reports.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

HostRun runHostUnderXvfb(const fs::path& home, const std::string& environment, const std::string& program) {
    fs::create_directories(home / "runtime");
    fs::permissions(home / "runtime", fs::perms::owner_all);
    return runCommand(home, "-u DISPLAY -u WAYLAND_DISPLAY " + isolatedHome(home) + " " + environment,
                      "xvfb-run -a -s '-screen 0 1600x1000x24' " + shellWord(program));
}

}  // namespace talvino::e2e
