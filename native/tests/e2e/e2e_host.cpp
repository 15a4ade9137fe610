// The desktop program with a test page and a few test-only commands, built only for the
// end-to-end tests (once per test page). The page reports through e2e_report, which appends to
// the file named by TALVINO_E2E_REPORT and can close the main window as a learner would.
// TALVINO_E2E_SERVER, when set, replaces the compiled-in server (a server started by the test).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <span>

#include <gtk/gtk.h>

#include "host/app.h"
#include "platform/test_audio_input.h"

namespace talvino {

std::span<const EmbeddedAsset> e2ePageAssets();

namespace {

Result<Reply> null() { return Reply(Json(nullptr)); }

GtkWindow* mainWindow() {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (std::string(gtk_widget_get_name(GTK_WIDGET(item->data))) == "main") found = GTK_WINDOW(item->data);
    g_list_free(windows);
    return found;
}

CommandTable testCommands() {
    return {
        {"e2e_echo", {{"text", ArgType::String}}, Runs::MainThread,
         [](Call& call) -> Result<Reply> { return Reply(Json{{"echo", call.string("text")}}); }},
        {"e2e_fail", {}, Runs::MainThread, [](Call&) -> Result<Reply> { return fail("e2e_failed: as asked"); }},
        {"e2e_progress", {{"onProgress", ArgType::Channel}}, Runs::Async,
         [](Call& call) -> Result<Reply> {
             Channel channel = call.channel("onProgress");
             for (int i = 1; i <= 20; ++i) channel.send({{"downloaded", i * 100}, {"total", 2000}});
             return Reply(Json("done"));
         }},
        {"e2e_emit", {{"name", ArgType::String}}, Runs::Async,
         [](Call& call) -> Result<Reply> {
             call.host.emit(call.string("name"), nlohmann::json::array({"été", 1, nullptr}));
             return null();
         }},
        {"e2e_bytes", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> {
             // Every byte value, including NUL and bytes that are not UTF-8.
             Bytes bytes;
             for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
             for (int i = 255; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(i));
             return Reply(std::move(bytes));
         }},
        {"e2e_window", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> {
             GtkWindow* window = mainWindow();
             if (!window) return fail("no main window");
             int width = 0, height = 0;
             gtk_window_get_size(window, &width, &height);
             // What the screen shows in the middle of the window: proof that the page was painted.
             std::string pixel;
             GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(GTK_WIDGET(window)), width / 2, height / 2, 1, 1);
             if (shot) {
                 const guchar* rgb = gdk_pixbuf_get_pixels(shot);
                 char hex[8];
                 std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
                 pixel = hex;
                 g_object_unref(shot);
             }
             return Reply(Json{
                 {"title", gtk_window_get_title(window)}, {"width", width}, {"height", height}, {"centerPixel", pixel}});
         }},
        // The learner shrinks the window as far as it goes.
        {"e2e_resize", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> {
             GtkWindow* window = mainWindow();
             if (!window) return fail("no main window");
             gtk_window_resize(window, 400, 300);
             return null();
         }},
        // The main window's frame clock: how many frames it has drawn, and when this was asked.
        {"e2e_frames", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> {
             GtkWindow* window = mainWindow();
             GdkFrameClock* clock = window ? gtk_widget_get_frame_clock(GTK_WIDGET(window)) : nullptr;
             if (!clock) return fail("no frame clock");
             return Reply(Json{{"frame", gdk_frame_clock_get_frame_counter(clock)}, {"atUs", g_get_monotonic_time()}});
         }},
        // Which scenario the page plays (TALVINO_E2E_MODE), "" for the default one.
        {"e2e_mode", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> {
             const char* mode = std::getenv("TALVINO_E2E_MODE");
             return Reply(Json(mode ? mode : ""));
         }},
        // Plays the learner in the save dialog: reads what it proposes, then saves at
        // TALVINO_E2E_SAVE_PATH. Fails while no dialog is open.
        {"e2e_answer_save_dialog", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> {
             GtkWidget* dialog = nullptr;
             GList* windows = gtk_window_list_toplevels();
             for (GList* item = windows; item; item = item->next)
                 if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
                     dialog = GTK_WIDGET(item->data);
             g_list_free(windows);
             if (!dialog) return fail("no save dialog");

             GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
             nlohmann::json filters = nlohmann::json::array();
             GSList* list = gtk_file_chooser_list_filters(chooser);
             for (GSList* item = list; item; item = item->next) filters.push_back(gtk_file_filter_get_name(GTK_FILE_FILTER(item->data)));
             g_slist_free(list);
             gchar* name = gtk_file_chooser_get_current_name(chooser);
             Json seen{{"title", gtk_window_get_title(GTK_WINDOW(dialog))},
                                 {"currentName", name ? name : ""},
                                 {"filters", filters},
                                 {"modal", gtk_window_get_modal(GTK_WINDOW(dialog)) == TRUE}};
             g_free(name);

             const char* path = std::getenv("TALVINO_E2E_SAVE_PATH");
             if (!path) return fail("TALVINO_E2E_SAVE_PATH is not set");
             gtk_file_chooser_set_filename(chooser, path);
             gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
             return Reply(seen);
         }},
        // Tells process starts apart: the same process id survives a restart in place.
        {"e2e_instance", {}, Runs::MainThread,
         [](Call&) -> Result<Reply> {
             static const std::uint64_t instance = std::random_device{}() * 4294967296ull + std::random_device{}();
             return Reply(Json(std::to_string(instance)));
         }},
        // One JSON line per page load; "close" closes the main window afterwards.
        {"e2e_report", {{"report", ArgType::Object}}, Runs::MainThread,
         [](Call& call) -> Result<Reply> {
             const char* path = std::getenv("TALVINO_E2E_REPORT");
             if (!path) return fail("TALVINO_E2E_REPORT is not set");
             std::ofstream(path, std::ios::app) << call.object("report").dump() << '\n';
             if (call.args.value("close", false)) {
                 call.host.mainThread.post([] {
                     if (GtkWindow* window = mainWindow()) gtk_window_close(window);
                 });
             }
             return null();
         }},
    };
}

}  // namespace
}  // namespace talvino

int main() {
    const char* server = std::getenv("TALVINO_E2E_SERVER");
    return talvino::runApplication(
        {talvino::e2ePageAssets(), talvino::testCommands(), true, server ? server : "", talvino::platform::testAudioInput()});
}
