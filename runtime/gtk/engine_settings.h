/* The engine settings a browser's web context, and its views, are made
   with. The runtime applies them, and the whole-program benchmark's floor
   applies the same ones, so the floor is configured exactly like the
   program; C so the floor, a C program, links this file as it is. */
#ifndef CEF_RUNTIME_GTK_ENGINE_SETTINGS_H_
#define CEF_RUNTIME_GTK_ENGINE_SETTINGS_H_

#include <webkit2/webkit2.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  /* Absolute; NULL or empty keeps nothing on disk. */
  const char* cache_path;
  /* NULL-terminated, most preferred first; NULL or empty leaves WebKit's. */
  const char* const* languages;
  /* NULL or empty leaves WebKit's. */
  const char* user_agent;
  /* "host:port" or a URL; used only without no_proxy. */
  const char* proxy_server;
  gboolean disable_gpu;
  gboolean no_proxy;
  gboolean ignore_certificate_errors;
} EngineSettings;

/* Process-wide: call before the first web context is made, since the web
   processes read it when they start. */
void EngineSettingsPrepareProcess(const EngineSettings* settings);

/* A new web context with the settings' website data, proxy, certificate
   policy, cookie store and languages. */
WebKitWebContext* EngineSettingsNewWebContext(const EngineSettings* settings);

/* What every view's WebKitSettings starts from. */
void EngineSettingsApplyToView(const EngineSettings* settings,
                               WebKitSettings* view_settings);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif  /* CEF_RUNTIME_GTK_ENGINE_SETTINGS_H_ */
