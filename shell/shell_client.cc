/*
 * Handles the callbacks of every browser window on the UI thread. It keeps the list of open
 * browsers, titles windows, empties context menus, sends downloads to the save dialog, takes F5,
 * and quits the message loop once the last browser has closed. With auto_reload, a main-frame
 * network failure or an ended render process is fed to a Recovery kept per browser identifier, and
 * the Step it returns decides whether an error page is shown and how long to pause. Wait posts a
 * delayed TryTask carrying the Recovery's current ticket; RunTry goes on to Try, which reloads or
 * loads the recorded URL, only if the Recovery takes that ticket. Main-frame load starts and ends
 * are passed to the same Recovery.
 */
#include "shell/shell_client.h"

#include <chrono>

#include "include/cef_closure.h"
#include "include/cef_entry.h"
#include "include/cef_task.h"
#include "shell/platform.h"

namespace shell {

namespace {

constexpr int kVirtualKeyF5 = 0x74;

// A steady clock, so changes to the wall clock cannot shift the times given to
// Recovery::ProcessEnded; its epoch is unspecified, so only differences between readings mean
// anything.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A try, due later on the UI thread.
class TryTask : public CefTask {
 public:
  // The task holds a counted reference to the client, so the client stays alive until every posted
  // try has run.
  TryTask(CefRefPtr<ShellClient> client, int browser_id, int ticket)
      : client_(client), browser_id_(browser_id), ticket_(ticket) {}
  // Always runs on the UI thread, where Wait posts it. RunTry decides whether the ticket is still
  // good.
  void Execute() override { client_->RunTry(browser_id_, ticket_); }

 private:
  CefRefPtr<ShellClient> client_;
  const int browser_id_;
  const int ticket_;
  IMPLEMENT_REFCOUNTING(TryTask);
};

}  // namespace

void ShellClient::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                const CefString& title) {
  // A browser whose structure lacks its host has no window to title.
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  if (!host) return;
  platform::SetWindowTitle(host->GetWindowHandle(), title.ToWide());
}

// Browsers are kept in creation order; OnBeforeClose removes them again, and CloseBrowsers and
// RunTry walk this list.
void ShellClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  browsers_.push_back(browser);
}

// Returning false lets the library go on with the ordinary close of the window.
bool ShellClient::DoClose(CefRefPtr<CefBrowser>) { return false; }

void ShellClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  // Matches by IsSame and removes only the first match, since each browser is added once in
  // OnAfterCreated.
  for (auto it = browsers_.begin(); it != browsers_.end(); ++it) {
    if ((*it)->IsSame(browser)) {
      browsers_.erase(it);
      break;
    }
  }
  // A try still due for it finds no window and does nothing.
  recovery_.erase(browser->GetIdentifier());
  // The last window has gone: the process may end.
  if (browsers_.empty()) CefQuitMessageLoop();
}

void ShellClient::OnLoadStart(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame) {
  // Subframe loads never touch Recovery; only the main frame's document counts.
  if (!frame->IsMain()) return;
  // find rather than operator[], so a browser that never failed gets no Recovery record here.
  auto it = recovery_.find(browser->GetIdentifier());
  if (it != recovery_.end()) it->second.LoadStarted();
}

void ShellClient::OnLoadEnd(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame, int) {
  if (!frame->IsMain()) return;
  auto it = recovery_.find(browser->GetIdentifier());
  if (it != recovery_.end()) it->second.LoadEnded();
}

void ShellClient::OnLoadError(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              CefLoadHandler::ErrorCode error_code,
                              const CefString& error_text,
                              const CefString& failed_url) {
  // An aborted load is no failure: the frame keeps what it shows.
  if (error_code == ERR_ABORTED) return;
  const std::string page = ErrorPage(failed_url, error_text, error_code);
  // For example, with auto_reload off, a non-network error code, an empty URL or a subframe, the
  // error page is loaded once and no Recovery record is made or changed.
  if (!auto_reload_ || !IsNetworkFailure(error_code) || failed_url.IsEmpty() ||
      !frame->IsMain()) {
    frame->LoadString(page, failed_url);
    return;
  }
  // operator[] creates the browser's Recovery on its first network failure.
  Recovery& recovery = recovery_[browser->GetIdentifier()];
  const Recovery::Step step = recovery.LoadFailed(failed_url.ToUtf8());
  ShowErrorPageAndWait(browser, frame, recovery, page, failed_url, step);
}

void ShellClient::OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                            TerminationStatus status) {
  if (!auto_reload_) return;
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  // With no main frame there is no URL to record, so nothing is scheduled.
  if (!frame) return;
  const CefString url = frame->GetURL();
  Recovery& recovery = recovery_[browser->GetIdentifier()];
  // Recovery gets the time of the end and the page's URL; the Step it returns says whether to show
  // an error page and how long to pause.
  const Recovery::Step step = recovery.ProcessEnded(NowMs(), url.ToUtf8());
  if (step.error_page) {
    ShowErrorPageAndWait(
        browser, frame, recovery,
        ProcessEndedPage(url, status, recovery.recent_ends()), url, step);
  } else {
    // No error page: the frame keeps what it had until the try.
    Wait(browser, recovery, step.pause_ms);
  }
}

void ShellClient::ShowErrorPageAndWait(CefRefPtr<CefBrowser> browser,
                                       CefRefPtr<CefFrame> frame,
                                       Recovery& recovery,
                                       const std::string& page,
                                       const CefString& url,
                                       const Recovery::Step& step) {
  // Recovery is told before the error page's own load begins, so the start and end events of that
  // load reach it afterwards.
  recovery.ShowingErrorPage();
  frame->LoadString(WithRetryNote(page, step.pause_ms), url);
  Wait(browser, recovery, step.pause_ms);
}

void ShellClient::Wait(CefRefPtr<CefBrowser> browser,
                       const Recovery& recovery, int64_t pause_ms) {
  // The ticket is read now. If the Recovery has moved on by the time the task runs, RunTry's
  // TakeTry refuses it and the task does nothing.
  CefPostDelayedTask(
      TID_UI, new TryTask(this, browser->GetIdentifier(), recovery.ticket()),
      pause_ms);
}

void ShellClient::RunTry(int browser_id, int ticket) {
  auto it = recovery_.find(browser_id);
  // A record erased by OnBeforeClose, or a ticket that TakeTry refuses, ends the try here.
  if (it == recovery_.end() || !it->second.TakeTry(ticket)) return;
  // The browser may have closed meanwhile; if it is no longer listed, the loop finds nothing and
  // nothing loads.
  for (const CefRefPtr<CefBrowser>& browser : browsers_) {
    if (browser->GetIdentifier() == browser_id) {
      Try(browser, it->second);
      return;
    }
  }
}

void ShellClient::Try(CefRefPtr<CefBrowser> browser, Recovery& recovery) {
  // Marked before the load is issued, so that load's OnLoadStart reaches a Recovery that already
  // expects it.
  recovery.StartingOwnLoad();
  // Recovery chooses between a plain reload and loading its recorded URL again.
  if (recovery.reload()) {
    browser->Reload();
  } else if (CefRefPtr<CefFrame> frame = browser->GetMainFrame()) {
    frame->LoadURL(recovery.url());
  }
}

void ShellClient::OnBeforeContextMenu(CefRefPtr<CefBrowser>,
                                      CefRefPtr<CefFrame>,
                                      CefRefPtr<CefContextMenuParams>,
                                      CefRefPtr<CefMenuModel> model) {
  // An emptied model leaves no context menu to show.
  if (model->GetCount() > 0) model->Clear();
}

void ShellClient::OnBeforeDownload(
    CefRefPtr<CefBrowser>, CefRefPtr<CefDownloadItem>,
    const CefString& suggested_name,
    CefRefPtr<CefBeforeDownloadCallback> callback) {
  // The library's save dialog lets the user pick the place.
  callback->Continue(suggested_name, true);
}

void ShellClient::OnDownloadUpdated(CefRefPtr<CefBrowser>,
                                    CefRefPtr<CefDownloadItem> download_item,
                                    CefRefPtr<CefDownloadItemCallback>) {
  // Called on every progress update; the notice appears only for an update that reports the
  // download complete.
  if (download_item->IsComplete())
    platform::ShowNotice(L"\u63d0\u793a", L"\u4e0b\u8f7d\u6210\u529f\uff01");
}

bool ShellClient::OnPreKeyEvent(CefRefPtr<CefBrowser> browser,
                                const CefKeyEvent& event, cef_event_handle_t,
                                bool&) {
  // F5 outside a text field belongs to the shell, in all its events, so the
  // page never sees half of it.
  if (event.focus_on_editable_field || event.windows_key_code != kVirtualKeyF5)
    return false;
  // Key-up and character events for F5 are swallowed as well, so the page sees none of them. A
  // null browser is swallowed too.
  if (event.type != KEYEVENT_RAWKEYDOWN || !browser) return true;
  // During a pause the try comes at once.
  auto it = recovery_.find(browser->GetIdentifier());
  // When a pause is running, TakePendingTry takes its try and it happens now instead of when the
  // timer fires.
  if (it != recovery_.end() && it->second.TakePendingTry()) {
    Try(browser, it->second);
    return true;
  }
  // With no try pending, F5 is an ordinary reload.
  browser->Reload();
  return true;
}

void ShellClient::CloseBrowsers(bool force_close) {
  // From another thread, the call posts itself to the UI thread with a counted reference to the
  // client and returns; browsers_ is only read on the UI thread.
  if (!CefCurrentlyOn(TID_UI)) {
    CefPostTask(TID_UI,
                BindMethod(&ShellClient::CloseBrowsers,
                           CefRefPtr<ShellClient>(this), force_close));
    return;
  }
  // A copy: a library may close a browser inside CloseBrowser, and its
  // OnBeforeClose then changes the list.
  const std::list<CefRefPtr<CefBrowser>> open = browsers_;
  for (const CefRefPtr<CefBrowser>& browser : open) {
    if (CefRefPtr<CefBrowserHost> host = browser->GetHost())
      host->CloseBrowser(force_close);
  }
}

}  // namespace shell
