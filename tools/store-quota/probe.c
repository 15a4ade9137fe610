// Measures the key-value store quota of the interface's origin in the desktop window's engine:
// a WebKitGTK view whose page comes from the talvino scheme, registered secure and CORS-enabled
// with its data under a directory of its own, as the host does. Prints one JSON line: the longest
// value that fits in an empty store, for ASCII, Latin-1 and wider characters; the room left after
// 1 MB; and whether a 20,000-word progress record and its synchronisation base fit together.
// Usage: probe DATA_DIR CACHE_DIR (under a display; see run.sh).
#include <webkit2/webkit2.h>
#include <stdio.h>
#include <string.h>

static const char *PAGE =
"<!doctype html><html><head><meta charset='utf-8'></head><body><script>\n"
"function fits(key, n, ch){ try { localStorage.setItem(key, ch.repeat(n)); return true } catch(e){ window.lastErr=e.name; return false }}\n"
"function maxLen(key, ch){ let lo=0, hi=1; while (fits(key, hi, ch)) { lo=hi; hi*=2; if (hi>1e9) break }\n"
"  while (hi-lo>1) { const mid=Math.floor((lo+hi)/2); if (fits(key, mid, ch)) lo=mid; else hi=mid } localStorage.removeItem(key); return lo }\n"
"const r={}; localStorage.clear();\n"
"r.asciiChars = maxLen('talvino.k', 'a'); r.err = window.lastErr;\n"
"r.latin1Chars = maxLen('talvino.k', '\\u00e9');\n"
"r.utf16Chars = maxLen('talvino.k', '\\u0416');\n"
"localStorage.setItem('talvino.x', 'a'.repeat(1000000)); r.asciiAfter1M = maxLen('talvino.k', 'a'); localStorage.clear();\n"
"// A progress record of 20,000 words and its synchronisation base, as the interface stores them.\n"
"const rec={xp:123450,streak:12,bestStreak:40,lastDay:'2026-12-15',xpByDay:{},words:{},sessions:[]};\n"
"const L=['en','de','it','es']; const now=Date.now();\n"
"for(let i=0;i<20000;i++){const s=1+i%9; rec.words[L[i%4]+':theme'+(i%148)+'.word'+i]={box:i%6,due:now+(i%17)*86400000,seen:s,correct:Math.floor(s/2)}}\n"
"for(let d=0;d<700;d++) rec.xpByDay['2025-'+String(1+d%12).padStart(2,'0')+'-'+String(1+d%28).padStart(2,'0')+'x'+d]=40+d;\n"
"for(let i=0;i<100;i++) rec.sessions.push({game:'cartes',lang:'en',score:8,total:10,xp:90,at:now-i*60000});\n"
"const progress=JSON.stringify(rec); r.progressChars=progress.length;\n"
"const base=JSON.stringify({'talvino.progress':progress,'talvino.lists':'[]','talvino.native':'fr','talvino.target':'en'}); r.baseChars=base.length;\n"
"try { localStorage.setItem('talvino.progress', progress); localStorage.setItem('talvino.sync.base', base); r.bothFit=true } catch(e){ r.bothFit=false; r.bothErr=e.name }\n"
"r.roomLeftAscii = maxLen('talvino.k', 'a');\n"
"document.title='DONE '+JSON.stringify(r);\n"
"</script></body></html>";

static void on_request(WebKitURISchemeRequest *request, gpointer data) {
  GInputStream *s = g_memory_input_stream_new_from_data(PAGE, strlen(PAGE), NULL);
  webkit_uri_scheme_request_finish(request, s, strlen(PAGE), "text/html");
  g_object_unref(s);
}

static void on_title(GObject *view, GParamSpec *p, gpointer data) {
  const char *t = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
  if (t && strncmp(t, "DONE ", 5) == 0) { printf("%s\n", t + 5); gtk_main_quit(); }
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  WebKitWebsiteDataManager *data = webkit_website_data_manager_new("base-data-directory", argv[1], "base-cache-directory", argv[2], NULL);
  WebKitWebContext *ctx = webkit_web_context_new_with_website_data_manager(data);
  webkit_web_context_register_uri_scheme(ctx, "talvino", on_request, NULL, NULL);
  WebKitSecurityManager *sec = webkit_web_context_get_security_manager(ctx);
  webkit_security_manager_register_uri_scheme_as_secure(sec, "talvino");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(sec, "talvino");
  GtkWidget *win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget *view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ctx, NULL));
  gtk_container_add(GTK_CONTAINER(win), view);
  g_signal_connect(view, "notify::title", G_CALLBACK(on_title), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "talvino://localhost/");
  gtk_widget_show_all(win);
  gtk_main();
  return 0;
}
