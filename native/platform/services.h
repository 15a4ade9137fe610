#pragma once
// The shell's standard services that the interface may call, under their own "plugin:" names so
// they never mix with the program's commands:
//   plugin:process|restart                    ()                         -> null
//   plugin:opener|open_url                    {url}                      -> null
//   plugin:dialog|save                        {options: {title?, defaultPath?,
//                                              filters?: [{name, extensions: [..]}]}}
//                                                                        -> chosen path or null
//   plugin:fs|write_text_file                 {path, contents}           -> null
//   plugin:notification|is_permission_granted ()                         -> true
//   plugin:notification|request_permission    ()                         -> "granted"
// The updater (plugin:updater|check, plugin:updater|download_and_install, see updater.h) comes
// first.
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/command.h"
#include "platform/save_dialog.h"
#include "platform/updater.h"

namespace talvino::platform {

class WebViewShell;

class ShellServices {
public:
    ShellServices(const ShellServices&) = delete;
    ShellServices& operator=(const ShellServices&) = delete;

    ShellServices();

    // In the order they are enabled: updater, process, opener, dialog, file system, notifications.
    CommandTable commands();

    // The window the dialogs belong to and that a restart, or the update installer, closes.
    void attach(WebViewShell& shell);

    // True once the interface asked for a restart; the program starts itself again after the
    // event loop ends.
    bool restartRequested() const { return restartRequested_; }

    // Files may be written only where the learner chose to save in the dialog: the page alone
    // cannot pick a path on the disk.
    void allowWrite(const std::string& path);
    bool writeAllowed(const std::string& path);

private:
    WebViewShell* shell_ = nullptr;
    Updater updater_;
    bool restartRequested_ = false;
    std::mutex mutex_;
    std::set<std::string> chosenPaths_;
};

// The dialog's options as the page passes them; nothing when they are malformed (the bridge's
// argument check turns that into its rejection).
std::optional<SaveDialogRequest> saveDialogRequest(const nlohmann::json& options);

// Writes the whole text, replacing the file; "disk: <system description>" on failure.
Result<Done> writeTextFile(const std::string& path, const std::string& contents);

}  // namespace talvino::platform
