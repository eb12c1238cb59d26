/* The floor of the whole-program benchmark: a window with a web view that
   covers the primary screen and takes the page's title, with the engine
   settings the program ends up with, applied by the runtime's own code. */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "runtime/gtk/engine_settings.h"

extern const char* const kProgramCachePath;
extern const char* const kProgramLocale;

static void on_title(WebKitWebView* view, GParamSpec* spec, gpointer window) {
  const char* title = webkit_web_view_get_title(view);
  (void)spec;
  if (title && *title) gtk_window_set_title(GTK_WINDOW(window), title);
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  /* As the runtime does: the cache path relative to the working folder,
     made before the toolkit starts; the switches the program appends to
     its command line (disable-gpu, no-proxy-server). */
  gchar* cache = g_canonicalize_filename(kProgramCachePath, NULL);
  if (g_mkdir_with_parents(cache, 0700) != 0) return 1;
  const char* const languages[] = {kProgramLocale, NULL};
  const EngineSettings engine = {.cache_path = cache,
                                 .languages = languages,
                                 .disable_gpu = TRUE,
                                 .no_proxy = TRUE};
  gtk_init(&argc, &argv);
  EngineSettingsPrepareProcess(&engine);
  WebKitWebContext* context = EngineSettingsNewWebContext(&engine);
  WebKitSettings* settings = webkit_settings_new();
  EngineSettingsApplyToView(&engine, settings);

  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  GdkRectangle screen;
  gdk_monitor_get_geometry(monitor, &screen);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_move(GTK_WINDOW(window), screen.x, screen.y);
  gtk_window_set_default_size(GTK_WINDOW(window), screen.width, screen.height);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW,
                                            "web-context", context,
                                            "settings", settings, NULL));
  g_object_unref(settings);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "notify::title", G_CALLBACK(on_title), window);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(context);
  g_free(cache);
  return 0;
}
