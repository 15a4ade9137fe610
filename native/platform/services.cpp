/*
 * Supplies the platform commands the page can call: restart, opening external addresses, the save
 * dialog, writing a text file and notification permission, appended after the updater's commands.
 * The save command runs as a task that posts the dialog to the main thread and waits on a promise
 * for the path. A chosen path is recorded under a mutex, and the write command accepts only
 * recorded paths. The dialog's parent window and the quitting both use the shell set by attach.
 */
#include "platform/services.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <future>

#include <unistd.h>

#include "platform/app_quit.h"
#include "platform/opener.h"
#include "platform/paths.h"
#include "platform/web_view_shell.h"

namespace talvino::platform {

namespace {

// Absent or null keys give nullopt with ok untouched; a present non-string clears ok, so several
// lookups share one flag checked once.
std::optional<std::string> optionalText(const nlohmann::json& object, const char* key, bool& ok) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) {
        ok = false;
        return std::nullopt;
    }
    return it->get<std::string>();
}

// Keeps what follows the last slash, e.g. "/home/a/words.csv" gives "words.csv"; a path without a
// slash is returned whole, and a trailing slash gives empty.
std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Result<Reply> null() { return Reply(Json(nullptr)); }

}  // namespace

std::optional<SaveDialogRequest> saveDialogRequest(const nlohmann::json& options) {
    if (!options.is_object()) return std::nullopt;
    bool ok = true;
    SaveDialogRequest request;
    request.title = optionalText(options, "title", ok).value_or("");
    // A directory part of the proposed path is not ours to choose; the dialog starts where the
    // learner last saved.
    request.defaultName = fileNameOf(optionalText(options, "defaultPath", ok).value_or(""));
    // Checked after both lookups, so either bad field rejects the whole request.
    if (!ok) return std::nullopt;

    auto filters = options.find("filters");
    if (filters == options.end() || filters->is_null()) return request;
    // Missing or null filters mean none; any malformed filter or extension rejects the whole
    // request rather than being skipped.
    if (!filters->is_array()) return std::nullopt;
    for (const auto& filter : *filters) {
        if (!filter.is_object()) return std::nullopt;
        auto name = filter.find("name");
        auto extensions = filter.find("extensions");
        if (name == filter.end() || !name->is_string()) return std::nullopt;
        if (extensions == filter.end() || !extensions->is_array()) return std::nullopt;
        FileFilter entry{name->get<std::string>(), {}};
        for (const auto& extension : *extensions) {
            if (!extension.is_string()) return std::nullopt;
            entry.extensions.push_back(extension.get<std::string>());
        }
        request.filters.push_back(std::move(entry));
    }
    return request;
}

Result<Done> writeTextFile(const std::string& path, const std::string& contents) {
    // Cleared first so a stream failure that sets no errno reports EIO instead of a stale code.
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return fail(std::string("disk: ") + std::strerror(errno ? errno : EIO));
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    file.close();
    // Closing flushes, so a failed write or flush shows up here, not only a failed open.
    if (!file) return fail(std::string("disk: ") + std::strerror(errno ? errno : EIO));
    return Done{};
}

void ShellServices::allowWrite(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    chosenPaths_.insert(path);
}

// Exact string match: another spelling of the same file's path is refused.
bool ShellServices::writeAllowed(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return chosenPaths_.count(path) > 0;
}

ShellServices::ShellServices() : updater_(executablePath(), static_cast<long>(::getpid())) {}

void ShellServices::attach(WebViewShell& shell) {
    shell_ = &shell;
    // Called on the main thread (the update installer posts it there).
    setQuitHandler([this] {
        if (shell_) shell_->quit();
    });
}

CommandTable ShellServices::commands() {
    auto dialogOptions = [](const nlohmann::json& value) -> std::optional<std::string> {
        // Serves as the argument check: valid options give no message, which is why the handler
        // below dereferences the parsed request without testing it.
        if (saveDialogRequest(value)) return std::nullopt;
        return "expected {title?, defaultPath?, filters?: [{name, extensions}]}";
    };

    CommandTable table = updater_.commands();
    CommandTable others = {
        {"plugin:process|restart", {}, Runs::MainThread,
         [this](Call& call) -> Result<Reply> {
             // Only a flag is set here; this handler does not itself restart the process.
             restartRequested_ = true;
             // Quit after this answer has gone out.
             call.host.mainThread.post([this] {
                 if (shell_) shell_->quit();
             });
             return null();
         }},
        {"plugin:opener|open_url", {{"url", ArgType::String}}, Runs::MainThread,
         [](Call& call) -> Result<Reply> {
             auto opened = openExternal(call.string("url"));
             if (!opened) return fail(opened.error());
             return null();
         }},
        // Runs as a task that waits for the learner, so the main thread keeps serving the page
        // while the dialog is open.
        {"plugin:dialog|save", {{"options", ArgType::Object, dialogOptions}}, Runs::Async,
         [this](Call& call) -> Result<Reply> {
             SaveDialogRequest request = *saveDialogRequest(call.object("options"));
             auto chosen = std::make_shared<std::promise<std::optional<std::string>>>();
             auto answer = chosen->get_future();
             // The request is copied into the posted task, and the promise is shared so the dialog
             // callback can fulfil it after this post returns.
             call.host.mainThread.post([this, request, chosen] {
                 showSaveDialog(shell_ ? shell_->nativeWindow() : nullptr, request,
                                [chosen](std::optional<std::string> path) { chosen->set_value(std::move(path)); });
             });
             // Blocks this task until the dialog's callback sets the value.
             std::optional<std::string> path = answer.get();
             if (!path) return null();
             // Only paths picked in the dialog become writable, so the page cannot write to a path
             // it merely names.
             allowWrite(*path);
             return Reply(Json(*path));
         }},
        {"plugin:fs|write_text_file", {{"path", ArgType::String}, {"contents", ArgType::String}}, Runs::Blocking,
         [this](Call& call) -> Result<Reply> {
             std::string path = call.string("path");
             if (!writeAllowed(path)) return fail("forbidden_path: " + path + " was not chosen in the save dialog");
             auto written = writeTextFile(path, call.string("contents"));
             if (!written) return fail(written.error());
             return null();
         }},
        // The Linux desktop has no per-application permission to notify.
        {"plugin:notification|is_permission_granted", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> { return Reply(Json(true)); }},
        {"plugin:notification|request_permission", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> { return Reply(Json("granted")); }},
    };
    // The updater's commands stay first and these follow them.
    for (Command& command : others) table.push_back(std::move(command));
    return table;
}

}  // namespace talvino::platform
