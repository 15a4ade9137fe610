#pragma once
// The system's save-file dialog.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvino::platform {

struct FileFilter {
    std::string name;                     // shown to the learner, e.g. "CSV"
    std::vector<std::string> extensions;  // without the dot, e.g. "csv"
};

struct SaveDialogRequest {
    std::string title;
    std::string defaultName;  // proposed file name, e.g. "mes-mots.csv"
    std::vector<FileFilter> filters;
};

// Shows the dialog over the window without blocking; `done` receives the chosen path, or
// nothing when the learner cancels. Main thread only.
void showSaveDialog(void* parentWindow, const SaveDialogRequest& request,
                    std::function<void(std::optional<std::string>)> done);

}  // namespace talvino::platform
