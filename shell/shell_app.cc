/*
 * Sets up the browser process and opens the shell's one window at the start URL once the library's
 * context is ready. The command-line hook records whether auto reload is off and passes that to
 * the client. If the library refuses the window, it records this and ends the message loop.
 */
#include "shell/shell_app.h"

#include "include/cef_browser.h"
#include "include/cef_entry.h"
#include "include/cef_records.h"
#include "libcef_dll/platform.h"
#include "shell/shell_client.h"

#ifndef PELLAVINE_START_HOST
#define PELLAVINE_START_HOST "127.0.0.1"
#endif

namespace shell {

const char* StartUrl() {
  // Adjacent literals join at compile time, putting the build-time host with port 88 and the fixed
  // path.
  return "http://" PELLAVINE_START_HOST ":88/quillbook/loginIndex";
}

void ShellApp::OnBeforeCommandLineProcessing(
    const CefString& process_type, CefRefPtr<CefCommandLine> command_line) {
  // Only the browser process: sub-processes get the library's own lines.
  if (!process_type.Equals(CefString())) return;
  // Only the browser process gets here, because sub-processes have a non-empty process type.
  auto_reload_ = !command_line->HasSwitch(kNoAutoReloadSwitch);
  command_line->AppendSwitch("disable-gpu");
  command_line->AppendSwitch("no-proxy-server");
}

void ShellApp::OnContextInitialized() {
  CefWindowInfo window_info;
  window_info.SetAsPopup(nullptr, CefString(kShellWindowName));
  CefRefPtr<ShellClient> client = new ShellClient(auto_reload_);
  CefBrowserSettings browser_settings;
  // The library's C structs carry their own size, which must be filled in before use.
  browser_settings.size = sizeof(cef_browser_settings_t);
  if (!CefBrowserHost::CreateBrowser(window_info, client, StartUrl(),
                                     browser_settings, nullptr)) {
    bridge_platform::DebugLine(
        L"libcef refused to create the browser; exiting");
    // Set before the loop quits so the caller can tell a refused window from a normal exit.
    browser_refused_ = true;
    CefQuitMessageLoop();
  }
}

}  // namespace shell
