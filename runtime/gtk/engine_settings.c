/*
 * Maps one EngineSettings onto WebKit at three levels: environment variables for the process, the
 * data manager and web context, and a view's WebKitSettings; empty strings count as unset.
 */
#include "runtime/gtk/engine_settings.h"

#include <string.h>

static gboolean Given(const char* text) { return text && *text; }

void EngineSettingsPrepareProcess(const EngineSettings* settings) {
  if (settings->disable_gpu) {
    /* The user's own choice wins. */
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
    g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
  }
}

WebKitWebContext* EngineSettingsNewWebContext(const EngineSettings* settings) {
  WebKitWebsiteDataManager* data;
  /* With a cache path, data goes under it and the cache under its Cache folder, so /x gives
     /x/Cache; without one, the ephemeral manager writes nothing. */
  if (Given(settings->cache_path)) {
    gchar* cache = g_build_filename(settings->cache_path, "Cache", NULL);
    data = webkit_website_data_manager_new(
        "base-data-directory", settings->cache_path, "base-cache-directory",
        cache, NULL);
    g_free(cache);
  } else {
    data = webkit_website_data_manager_new_ephemeral();
  }
  if (settings->no_proxy) {
    webkit_website_data_manager_set_network_proxy_settings(
        data, WEBKIT_NETWORK_PROXY_MODE_NO_PROXY, NULL);
  } else if (Given(settings->proxy_server)) {
    gchar* proxy = strstr(settings->proxy_server, "://")
                       ? g_strdup(settings->proxy_server)
                       : g_strconcat("http://", settings->proxy_server, NULL);
    WebKitNetworkProxySettings* proxy_settings =
        webkit_network_proxy_settings_new(proxy, NULL);
    webkit_website_data_manager_set_network_proxy_settings(
        data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy_settings);
    webkit_network_proxy_settings_free(proxy_settings);
    g_free(proxy);
  }
  /* Ignoring certificate errors applies to the data manager, so every load in this context accepts
     TLS errors. */
  if (settings->ignore_certificate_errors)
    webkit_website_data_manager_set_tls_errors_policy(
        data, WEBKIT_TLS_ERRORS_POLICY_IGNORE);
  WebKitWebContext* context =
      webkit_web_context_new_with_website_data_manager(data);
  /* Cookies persist in an SQLite file named Cookies beside the data, and only when a cache path is
     given. */
  if (Given(settings->cache_path)) {
    gchar* cookies = g_build_filename(settings->cache_path, "Cookies", NULL);
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(data), cookies,
        WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    g_free(cookies);
  }
  /* The reference from the new call ends here; the context keeps the manager. */
  g_object_unref(data);
  if (settings->languages && settings->languages[0])
    webkit_web_context_set_preferred_languages(
        context, (const gchar* const*)settings->languages);
  return context;
}

void EngineSettingsApplyToView(const EngineSettings* settings,
                               WebKitSettings* view_settings) {
  /* Developer extras are on for every view, whatever the settings. */
  webkit_settings_set_enable_developer_extras(view_settings, TRUE);
  if (settings->disable_gpu)
    webkit_settings_set_hardware_acceleration_policy(
        view_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (Given(settings->user_agent))
    webkit_settings_set_user_agent(view_settings, settings->user_agent);
}
