// The web contexts browsers load in, and WebKit's settings per browser.
#include <string>
#include <vector>

#include "runtime/gtk/engine_settings.h"
#include "runtime/gtk/gtk_browser.h"
#include "runtime/gtk/gtk_cookies.h"
#include "runtime/gtk/gtk_schemes.h"
#include "runtime/base/text.h"

namespace cefrt {

namespace {

// The shared context, built lazily by SharedWebContext and cleared by ReleaseSharedWebContext.
WebKitWebContext* g_context = nullptr;

// The engine settings of `cfg`, with the strings they point into.
class EngineInputs {
 public:
  // Holds the UTF-8 strings and the language pointer array that the const char* fields of
  // `settings` point into, so `settings` is only usable while this object lives. Copying is
  // deleted because a copy's settings would point into the original's buffers.
  EngineInputs(const BrowserEnvironment& cfg, bool ignore_certificate_errors)
      : cache_path_(U16ToUtf8(cfg.cache_path)),
        user_agent_(U16ToUtf8(cfg.user_agent)),
        proxy_server_(U16ToUtf8(cfg.proxy_server)),
        languages_(PreferredLanguages(cfg)) {
    // languages_ is complete and never changes after construction, so the c_str pointers collected
    // here stay valid.
    for (const std::string& language : languages_)
      language_list_.push_back(language.c_str());
    // The list ends with a null entry. For example, languages "en" and "de" give {"en", "de",
    // nullptr}.
    language_list_.push_back(nullptr);
    settings.cache_path = cache_path_.c_str();
    settings.languages = language_list_.data();
    settings.user_agent = user_agent_.c_str();
    settings.proxy_server = proxy_server_.c_str();
    settings.disable_gpu = cfg.disable_gpu;
    settings.no_proxy = cfg.no_proxy;
    settings.ignore_certificate_errors = ignore_certificate_errors;
  }
  EngineInputs(const EngineInputs&) = delete;
  EngineInputs& operator=(const EngineInputs&) = delete;

 private:
  const std::string cache_path_, user_agent_, proxy_server_;
  const std::vector<std::string> languages_;
  std::vector<const char*> language_list_;

 public:
  // Value-initialized, then filled in the constructor from the strings above and the environment's
  // flags.
  EngineSettings settings{};
};

}  // namespace

// Prepares the engine process and creates the context from one set of settings, then connects the
// download-started handler and registers the schemes. `engine` lives only for this call, so the
// settings are consumed within it.
WebKitWebContext* NewWebContext(const BrowserEnvironment& cfg,
                                bool ignore_certificate_errors) {
  const EngineInputs engine(cfg, ignore_certificate_errors);
  EngineSettingsPrepareProcess(&engine.settings);
  WebKitWebContext* context = EngineSettingsNewWebContext(&engine.settings);
  g_signal_connect(context, "download-started",
                   G_CALLBACK(OnDownloadStarted), nullptr);
  ServeSchemesOn(context);
  return context;
}

// Undoes NewWebContext's signal connection and scheme registration before dropping the reference.
// A null context is ignored.
void ReleaseWebContext(WebKitWebContext* context) {
  if (!context)
    return;
  g_signal_handlers_disconnect_by_func(
      context, reinterpret_cast<gpointer>(OnDownloadStarted), nullptr);
  ForgetSchemesOf(context);
  g_object_unref(context);
}

// The first call builds the context from Environment() with certificate errors not ignored, and
// later calls return that same context. No reference is added per call, so callers must not unref
// it.
WebKitWebContext* SharedWebContext() {
  if (g_context)
    return g_context;
  const BrowserEnvironment& cfg = Environment();
  g_context = NewWebContext(cfg, false);
  return g_context;
}

// Starts from a new WebKitSettings, which the caller owns, with the environment's engine settings
// applied. It then overrides these with the browser's own settings when `bs` is given.
WebKitSettings* WebSettingsFor(const cef_browser_settings_t* bs) {
  const BrowserEnvironment& cfg = Environment();
  WebKitSettings* s = webkit_settings_new();
  const EngineInputs engine(cfg, false);
  EngineSettingsApplyToView(&engine.settings, s);
  if (!bs)
    return s;
  using B = cef_browser_settings_t;
  // Reads a tri-state field through FieldOr, with STATE_DEFAULT as the fallback. STATE_DEFAULT
  // leaves the engine's value alone; STATE_ENABLED sets true and any other state sets false.
  auto state = [bs](cef_state_t B::*field) {
    return FieldOr(bs, field, STATE_DEFAULT);
  };
  if (state(&B::javascript) != STATE_DEFAULT)
    webkit_settings_set_enable_javascript(
        s, state(&B::javascript) == STATE_ENABLED);
  if (state(&B::javascript_open_windows) != STATE_DEFAULT)
    webkit_settings_set_javascript_can_open_windows_automatically(
        s, state(&B::javascript_open_windows) == STATE_ENABLED);
  if (state(&B::javascript_access_clipboard) != STATE_DEFAULT)
    webkit_settings_set_javascript_can_access_clipboard(
        s, state(&B::javascript_access_clipboard) == STATE_ENABLED);
  if (state(&B::image_loading) != STATE_DEFAULT)
    webkit_settings_set_auto_load_images(
        s, state(&B::image_loading) == STATE_ENABLED);
  if (state(&B::local_storage) != STATE_DEFAULT)
    webkit_settings_set_enable_html5_local_storage(
        s, state(&B::local_storage) == STATE_ENABLED);
  if (state(&B::databases) != STATE_DEFAULT)
    webkit_settings_set_enable_html5_database(
        s, state(&B::databases) == STATE_ENABLED);
  if (state(&B::webgl) != STATE_DEFAULT)
    webkit_settings_set_enable_webgl(s, state(&B::webgl) == STATE_ENABLED);
  if (state(&B::caret_browsing) != STATE_DEFAULT)
    webkit_settings_set_enable_caret_browsing(
        s, state(&B::caret_browsing) == STATE_ENABLED);
  // Font sizes of 0 or below leave the engine defaults in place. A size of 14 sets 14.
  const int font_size = FieldOr(bs, &B::default_font_size, 0);
  if (font_size > 0)
    webkit_settings_set_default_font_size(s, static_cast<guint32>(font_size));
  const int fixed_size = FieldOr(bs, &B::default_fixed_font_size, 0);
  if (fixed_size > 0)
    webkit_settings_set_default_monospace_font_size(
        s, static_cast<guint32>(fixed_size));
  const int min_size = FieldOr(bs, &B::minimum_font_size, 0);
  if (min_size > 0)
    webkit_settings_set_minimum_font_size(s, static_cast<guint32>(min_size));
  // Pairs each string field of the browser settings with the WebKit setter that takes it.
  // default_encoding fits here because its setter has the same signature.
  struct FontField {
    cef_string_t B::*field;
    void (*set)(WebKitSettings*, const gchar*);
  };
  const FontField fonts[] = {
      {&B::standard_font_family, webkit_settings_set_default_font_family},
      {&B::fixed_font_family, webkit_settings_set_monospace_font_family},
      {&B::serif_font_family, webkit_settings_set_serif_font_family},
      {&B::sans_serif_font_family, webkit_settings_set_sans_serif_font_family},
      {&B::cursive_font_family, webkit_settings_set_cursive_font_family},
      {&B::fantasy_font_family, webkit_settings_set_fantasy_font_family},
      {&B::default_encoding, webkit_settings_set_default_charset},
  };
  for (const FontField& f : fonts) {
    const cef_string_t value = FieldOr(bs, f.field, cef_string_t{});
    // Blank strings are skipped, keeping the engine's family or charset.
    if (!Blank(&value))
      f.set(s, Utf8FromCef(&value).c_str());
  }
  return s;
}

// WebStore::ForgetGlobal runs first. g_context is then cleared before the release, so a later
// SharedWebContext call builds a new context.
void ReleaseSharedWebContext() {
  WebStore::ForgetGlobal();
  WebKitWebContext* context = g_context;
  g_context = nullptr;
  ReleaseWebContext(context);
}

}  // namespace cefrt
