// The client handler: every browser window of the shell answers to it.
#ifndef SHELL_SHELL_CLIENT_H_
#define SHELL_SHELL_CLIENT_H_

#include <list>
#include <map>
#include <string>

#include "include/cef_browser.h"
#include "include/cef_callbacks.h"
#include "include/cef_client.h"
#include "include/cef_context_menu.h"
#include "include/cef_download_item.h"
#include "include/cef_frame.h"
#include "include/cef_handlers.h"
#include "shell/pages.h"
#include "shell/recovery.h"

namespace shell {

class ShellClient : public CefClient,
                    public CefDisplayHandler,
                    public CefLifeSpanHandler,
                    public CefLoadHandler,
                    public CefContextMenuHandler,
                    public CefDownloadHandler,
                    public CefKeyboardHandler,
                    public CefRequestHandler {
 public:
  // With `auto_reload` a window whose page's process ended reloads it, and
  // a load that failed at the network is tried again, by itself.
  explicit ShellClient(bool auto_reload = true) : auto_reload_(auto_reload) {}

  CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override {
    return this;
  }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override { return this; }
  CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }

  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override;

  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  void OnLoadStart(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame) override;
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int http_status_code) override;
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                   CefLoadHandler::ErrorCode error_code,
                   const CefString& error_text,
                   const CefString& failed_url) override;

  void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefFrame> frame,
                           CefRefPtr<CefContextMenuParams> params,
                           CefRefPtr<CefMenuModel> model) override;

  void OnBeforeDownload(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefDownloadItem> download_item,
                        const CefString& suggested_name,
                        CefRefPtr<CefBeforeDownloadCallback> callback) override;
  void OnDownloadUpdated(CefRefPtr<CefBrowser> browser,
                         CefRefPtr<CefDownloadItem> download_item,
                         CefRefPtr<CefDownloadItemCallback> callback) override;

  bool OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event,
                     cef_event_handle_t os_event,
                     bool& is_keyboard_shortcut) override;

  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                 TerminationStatus status) override;

  // Runs the try that `ticket` names for the browser `browser_id`, unless
  // it was taken or overtaken since.
  void RunTry(int browser_id, int ticket);

  // Closes every open window. From another thread it moves itself onto the
  // library's UI thread first.
  void CloseBrowsers(bool force_close);

 private:
  // Only the UI thread touches it.
  std::list<CefRefPtr<CefBrowser>> browsers_;

  // Shows the error page with the note on the next try, then waits for it.
  void ShowErrorPageAndWait(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame, Recovery& recovery,
                            const std::string& page, const CefString& url,
                            const Recovery::Step& step);
  void Wait(CefRefPtr<CefBrowser> browser, const Recovery& recovery,
            int64_t pause_ms);
  void Try(CefRefPtr<CefBrowser> browser, Recovery& recovery);

  const bool auto_reload_;
  // By browser identifier; UI thread only.
  std::map<int, Recovery> recovery_;
  IMPLEMENT_REFCOUNTING(ShellClient);
};

}  // namespace shell

#endif  // SHELL_SHELL_CLIENT_H_
