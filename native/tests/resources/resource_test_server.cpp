// resource_test_server DIR [--stall-after N] [--throttle BYTES:MS] [--log FILE]
// Serves the files under DIR as resources on 127.0.0.1 (catalogue and files with Range) and
// prints its port on the first line of standard output. With --stall-after, every file reply
// stops after N body bytes and hangs, so a script can kill the server mid-body. With --throttle,
// bodies go out BYTES at a time with MS milliseconds between pieces, so that a script can
// interrupt a client mid-download. --log appends "<path> <range>" for each request. Runs until
// killed.
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/resources/fixture.h"
#include "tests/resources/loopback_server.h"

using namespace talvino::testing;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: resource_test_server DIR [--stall-after N] [--throttle BYTES:MS] [--log FILE]\n";
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::size_t stallAfter = std::string::npos;
    std::string logPath;
    std::size_t pieceBytes = 0;
    std::chrono::milliseconds piecePause{0};
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--stall-after") stallAfter = std::stoull(argv[i + 1]);
        if (option == "--log") logPath = argv[i + 1];
        if (option == "--throttle") {
            std::string value = argv[i + 1];
            pieceBytes = std::stoull(value.substr(0, value.find(':')));
            piecePause = std::chrono::milliseconds(std::stoll(value.substr(value.find(':') + 1)));
        }
    }

    std::map<std::string, std::string> files;
    nlohmann::json resources = nlohmann::json::object();
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) continue;
        std::string key = std::filesystem::relative(item.path(), root).generic_string();
        files[key] = readFile(item.path());
        resources[key] = {{"version", 1}, {"size", files[key].size()}, {"sha256", sha256Hex(files[key])},
                          {"url", "/api/resources/" + key}};
    }
    const std::string catalog = nlohmann::json{{"resources", resources}}.dump();
    std::mutex logMutex;

    LoopbackServer server([&](const HttpRequest& request) {
        if (!logPath.empty()) {
            std::lock_guard<std::mutex> lock(logMutex);
            std::ofstream(logPath, std::ios::app) << request.path << " " << request.header("range") << std::endl;
        }
        if (request.path == "/api/apps/talvino/resources") return HttpReply{200, catalog};
        const std::string prefix = "/api/resources/";
        auto file = request.path.rfind(prefix, 0) == 0 ? files.find(request.path.substr(prefix.size())) : files.end();
        if (file == files.end()) return HttpReply{404, "not found"};
        HttpReply reply = fileReply(file->second, request);
        reply.pieceBytes = pieceBytes;
        reply.piecePause = piecePause;
        if (stallAfter != std::string::npos) {
            reply.cutAfter = stallAfter;
            reply.afterCut = [] { std::this_thread::sleep_for(std::chrono::hours(1)); };
        }
        return reply;
    });
    std::cout << server.port() << std::endl;
    while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}
