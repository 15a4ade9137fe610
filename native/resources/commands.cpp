// The four resource commands as the bridge sees them.
#include "platform/paths.h"
#include "resources/resources.h"

namespace talvino::resources {

namespace {

// The catalogue entry of `download_resource` must have the catalogue's shape; a malformed one is
// rejected by the bridge before the command runs.
std::optional<std::string> checkEntry(const nlohmann::json& value) {
    auto entry = decodeEntry(value);
    if (entry) return std::nullopt;
    return entry.error();
}

// Network and file work block, so it runs on the runtime's blocking pool; the main thread never
// waits for it.
template <class F>
auto onBlockingPool(HostContext& host, F&& work) {
    return host.runtime.spawnBlocking(std::forward<F>(work)).get();
}

Result<Reply> catalogCommand(Call& call) {
    const Settings& settings = call.host.settings;
    auto catalog = onBlockingPool(call.host, [&] { return fetchCatalog(settings, httpProfile(settings)); });
    if (!catalog) return fail(catalog.error());
    return Reply(nlohmann::json(toJson(catalog.value())));
}

Result<Reply> installedCommand(Call& call) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, record] : listInstalled(call.host.settings))
        out[key] = nlohmann::ordered_json{{"version", record.version}, {"sha256", record.sha256}};
    return Reply(nlohmann::json(out));
}

Result<Reply> downloadCommand(Call& call, const ModelInstalledHook& onModelInstalled) {
    std::string key = call.string("key");
    CatalogEntry entry = decodeEntry(call.object("entry")).value();
    Channel channel = call.channel("onProgress");
    DownloadJob job{
        call.host.settings,
        httpProfile(call.host.settings),
        call.host.states.get<ActiveDownloads>(),
        platform::bundledResourcesDir() / "resources" / std::string(kModelKey),
        [channel](const Progress& progress) {
            channel.send({{"downloaded", progress.downloaded}, {"total", progress.total}});
        },
    };
    auto downloaded = onBlockingPool(call.host, [&] { return downloadResource(job, key, entry); });
    if (!downloaded) return fail(downloaded.error());
    if (key == kModelKey && onModelInstalled) onModelInstalled(call.host);
    return Reply(nlohmann::json(nullptr));
}

Result<Reply> readCommand(Call& call) {
    auto bytes = readResource(call.host.settings, call.string("key"));
    if (!bytes) return fail(bytes.error());
    return Reply(std::move(bytes).value());
}

}  // namespace

CommandTable commands(ModelInstalledHook onModelInstalled) {
    return {
        {"resources_catalog", {}, Runs::Async, catalogCommand},
        {"resources_installed", {}, Runs::MainThread, installedCommand},
        {"download_resource",
         {{"key", ArgType::String}, {"entry", ArgType::Object, checkEntry}, {"onProgress", ArgType::Channel}},
         Runs::Async,
         [onModelInstalled](Call& call) { return downloadCommand(call, onModelInstalled); }},
        {"read_resource", {{"key", ArgType::String}}, Runs::MainThread, readCommand},
    };
}

}  // namespace talvino::resources
