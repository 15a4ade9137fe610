/*
 * Shows GTK's native save chooser without blocking and hands the chosen path to a callback.
 * showSaveDialog builds the dialog and ties one heap PendingDialog, holding the dialog and the
 * callback, to the response signal. onResponse reads the file name on accept, releases the dialog
 * and the record, then calls the callback.
 */
#include "platform/save_dialog.h"

#include <gtk/gtk.h>

namespace talvino::platform {

namespace {

// Created by showSaveDialog and deleted by onResponse, which also drops the dialog's reference
// held here.
struct PendingDialog {
    GtkFileChooserNative* dialog;
    std::function<void(std::optional<std::string>)> done;
};

void onResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
    auto* pending = static_cast<PendingDialog*>(data);
    std::optional<std::string> path;
    if (response == GTK_RESPONSE_ACCEPT) {
        gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        // A null file name leaves path empty, so the callback sees the same result as a cancel.
        if (file) path = file;
        g_free(file);
    }
    // The callback is moved out before the record is deleted and called last, so it runs after the
    // dialog and record are already released.
    auto done = std::move(pending->done);
    g_object_unref(pending->dialog);
    delete pending;
    done(std::move(path));
}

}  // namespace

void showSaveDialog(void* parentWindow, const SaveDialogRequest& request,
                    std::function<void(std::optional<std::string>)> done) {
    // Button labels are left to GTK so they follow the system's language.
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        request.title.c_str(), parentWindow ? GTK_WINDOW(parentWindow) : nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr,
        nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // GTK asks before replacing an existing file, so a returned path has already been confirmed.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!request.defaultName.empty()) gtk_file_chooser_set_current_name(chooser, request.defaultName.c_str());
    for (const FileFilter& filter : request.filters) {
        GtkFileFilter* gtkFilter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtkFilter, filter.name.c_str());
        for (const std::string& extension : filter.extensions)
            gtk_file_filter_add_pattern(gtkFilter, ("*." + extension).c_str());
        gtk_file_chooser_add_filter(chooser, gtkFilter);  // takes the floating reference
    }
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    // Passed to the response handler as its data; onResponse takes ownership of it.
    auto* pending = new PendingDialog{dialog, std::move(done)};
    g_signal_connect(dialog, "response", G_CALLBACK(onResponse), pending);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace talvino::platform
