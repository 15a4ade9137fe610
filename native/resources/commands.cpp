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

// The catalogue runs on its own task thread: it is one small request and must never wait behind
// the transfers that occupy the blocking pool.
Result<Reply> catalogCommand(Call& call) {
    const Settings& settings = call.host.settings;
    auto catalog = fetchCatalog(settings, httpProfile(settings));
    if (!catalog) return fail(catalog.error());
    return Reply(toJson(catalog.value()));
}

Result<Reply> installedCommand(Call& call) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, record] : listInstalled(call.host.settings))
        out[key] = nlohmann::ordered_json{{"version", record.version}, {"sha256", record.sha256}};
    return Reply(std::move(out));
}

// The shipped model copy, looked up only when the model's key is downloaded.
std::filesystem::path builtInModelCopy() {
    std::filesystem::path dir = platform::bundledResourcesDir();
    if (dir.empty()) return {};
    return dir / "resources" / std::string(kModelKey);
}

Result<Reply> downloadCommand(Call& call, const ModelInstalledHook& onModelInstalled) {
    std::string key = call.string("key");
    CatalogEntry entry = decodeEntry(call.object("entry")).value();
    // A call that cannot run ("download_active" above all) is answered at once, before it waits
    // for a blocking thread.
    auto& active = call.host.states.get<ActiveDownloads>();
    if (auto usable = checkDownload(active, call.host.settings, key, entry); !usable) return fail(usable.error());
    Channel channel = call.channel("onProgress");
    DownloadJob job{
        call.host.settings,
        httpProfile(call.host.settings),
        active,
        builtInModelCopy,
        [channel](const Progress& progress) {
            channel.send({{"downloaded", progress.downloaded}, {"total", progress.total}});
        },
    };
    auto downloaded = call.host.runtime.spawnBlocking([&] { return downloadResource(job, key, entry); }).get();
    if (!downloaded) return fail(downloaded.error());
    if (key == kModelKey && onModelInstalled) onModelInstalled(call.host);
    return Reply(Json(nullptr));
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
        // Reading maps the file, which may first have to come from the disk: off the main thread.
        {"read_resource", {{"key", ArgType::String}}, Runs::Blocking, readCommand},
    };
}

}  // namespace talvino::resources
