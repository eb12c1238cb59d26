/*
 * Gives the shell's tests fake library objects whose C function slots point at static callbacks
 * that read and write a per-object script state. Each state sits in a static map keyed by the
 * structure's address and is made on first lookup, so a test can set answers before handing an
 * object over and read back counts and recorded arguments after. Host callbacks reach their
 * browser's state through a second map that NewBrowser fills. Reset releases what the scripts hold
 * and empties every map; without it, a new object at a reused address would inherit the old state.
 */
#include "tests/shell/scripted.h"

#include <cstdint>
#include <map>
#include <memory>

#include "include/cef_string.h"
#include "tests/fake/fake_objects.h"

namespace scripted {

namespace {

// States by structure; the maps own them until Reset.
template <class S, class State>
std::map<const S*, std::unique_ptr<State>>& States() {
  // A function-local static, so each template instantiation gets its own map, built on first use.
  static std::map<const S*, std::unique_ptr<State>> states;
  return states;
}

template <class S, class State>
State& Of(const S* structure) {
  // operator[] inserts a null entry for an unknown structure and the next line fills it, so any
  // pointer, null included, gets a fresh default state.
  std::unique_ptr<State>& state = States<S, State>()[structure];
  if (!state) state = std::make_unique<State>();
  return *state;
}

// Each NewBeforeDownloadCallback appends one entry, and Continue writes to the latest, whichever
// callback it was called on.
std::vector<std::unique_ptr<Download>>& Downloads() {
  static std::vector<std::unique_ptr<Download>> downloads;
  return downloads;
}

// Null text is recorded as an empty string, so every call still adds one entry and the lists stay
// aligned with the calls.
std::string Text(const cef_string_t* text) {
  return text ? CefString(text).ToUtf8() : std::string();
}

std::map<const cef_browser_host_t*, cef_browser_t*>& HostOwners() {
  static std::map<const cef_browser_host_t*, cef_browser_t*> owners;
  return owners;
}

// A host that NewBrowser did not make maps to a null browser, which then gets a default state of
// its own.
Browser& OwnerOf(cef_browser_host_t* host) {
  return StateOf(HostOwners()[host]);
}

}  // namespace

Browser& StateOf(cef_browser_t* browser) {
  return Of<cef_browser_t, Browser>(browser);
}
Frame& StateOf(cef_frame_t* frame) { return Of<cef_frame_t, Frame>(frame); }
Menu& StateOf(cef_menu_model_t* menu) {
  return Of<cef_menu_model_t, Menu>(menu);
}
Download& LastDownload() { return *Downloads().back(); }

// The scripts, as the library's callbacks (stdcall on Windows, so no
// lambdas).
namespace {

int CEF_CALLBACK Identifier(cef_browser_t* self) { return StateOf(self).id; }

// Compares by scripted id, not by address, and releases the reference that came with `that`
// whatever the answer.
int CEF_CALLBACK IsSame(cef_browser_t* self, cef_browser_t* that) {
  const int same = that && StateOf(that).id == StateOf(self).id ? 1 : 0;
  fake::Release(that);
  return same;
}

void CEF_CALLBACK Reload(cef_browser_t* self) { ++StateOf(self).reloads; }

// Adds a reference for the caller to release, while the script keeps its own for Reset; gives null
// when there is no main frame.
cef_frame_t* CEF_CALLBACK MainFrame(cef_browser_t* self) {
  cef_frame_t* frame = StateOf(self).main_frame;
  if (frame) frame->base.add_ref(&frame->base);
  return frame;
}

// Installed only for browsers with a host, so `host` is set here.
cef_browser_host_t* CEF_CALLBACK GetHost(cef_browser_t* self) {
  cef_browser_host_t* host = StateOf(self).host;
  host->base.add_ref(&host->base);
  return host;
}

cef_window_handle_t CEF_CALLBACK WindowHandle(cef_browser_host_t* self) {
  return OwnerOf(self).window;
}

// Records each call's force flag in order, then runs on_close so a test can have the browser close
// inside the call.
void CEF_CALLBACK CloseBrowser(cef_browser_host_t* self, int force) {
  Browser& browser = OwnerOf(self);
  browser.closes.push_back(force != 0);
  if (browser.on_close) browser.on_close();
}

// Pushed together, so pages[i] was loaded under urls[i].
void CEF_CALLBACK LoadString(cef_frame_t* self, const cef_string_t* page,
                             const cef_string_t* url) {
  StateOf(self).pages.push_back(Text(page));
  StateOf(self).urls.push_back(Text(url));
}

int CEF_CALLBACK IsMain(cef_frame_t* self) { return StateOf(self).main; }

// A new userfree string that the caller owns and frees.
cef_string_userfree_t CEF_CALLBACK FrameUrl(cef_frame_t* self) {
  cef_string_userfree_t url = cef_string_userfree_utf16_alloc();
  CefString(url).AssignUtf8(StateOf(self).url);
  return url;
}

void CEF_CALLBACK LoadUrl(cef_frame_t* self, const cef_string_t* url) {
  StateOf(self).loads.push_back(Text(url));
}

int CEF_CALLBACK Count(cef_menu_model_t* self) { return StateOf(self).count; }

// Sets the count to zero, counts the call and reports success with 1.
int CEF_CALLBACK Clear(cef_menu_model_t* self) {
  StateOf(self).count = 0;
  ++StateOf(self).clears;
  return 1;
}

int CEF_CALLBACK Complete(cef_download_item_t*) { return 1; }
int CEF_CALLBACK Incomplete(cef_download_item_t*) { return 0; }

void CEF_CALLBACK Continue(cef_before_download_callback_t*,
                           const cef_string_t* path, int show_dialog) {
  LastDownload().paths.push_back(Text(path));
  LastDownload().dialogs.push_back(show_dialog != 0);
}

}  // namespace

// The handle is derived from the id so each browser's is distinct: id 7 gives 0x1007.
cef_browser_t* NewBrowser(int id, bool has_host) {
  cef_browser_t* browser = fake::NewObject<cef_browser_t>();
  Browser& state = StateOf(browser);
  state.id = id;
  state.window = reinterpret_cast<cef_window_handle_t>(
      static_cast<uintptr_t>(0x1000 + id));
  state.has_host = has_host;
  browser->get_identifier = Identifier;
  browser->is_same = IsSame;
  browser->reload = Reload;
  browser->get_main_frame = MainFrame;
  // Returns before making a host, so get_host keeps whatever NewObject left in it.
  if (!has_host) return browser;

  cef_browser_host_t* host = fake::NewObject<cef_browser_host_t>();
  state.host = host;
  // Host callbacks receive only the host pointer; this entry is how they find the browser's state.
  HostOwners()[host] = browser;
  host->get_window_handle = WindowHandle;
  host->close_browser = CloseBrowser;
  browser->get_host = GetHost;
  return browser;
}

cef_frame_t* NewFrame(bool main) {
  cef_frame_t* frame = fake::NewObject<cef_frame_t>();
  StateOf(frame).main = main;
  frame->load_string = LoadString;
  frame->is_main = IsMain;
  frame->get_url = FrameUrl;
  frame->load_url = LoadUrl;
  return frame;
}

// The frame's one reference is kept in the browser's state and released by Reset, so the caller
// gets the pointer without a reference of its own.
cef_frame_t* AddMainFrame(cef_browser_t* browser, const std::string& url) {
  cef_frame_t* frame = NewFrame();
  StateOf(frame).url = url;
  StateOf(browser).main_frame = frame;
  return frame;
}

cef_menu_model_t* NewMenu(int count) {
  cef_menu_model_t* menu = fake::NewObject<cef_menu_model_t>();
  StateOf(menu).count = count;
  menu->get_count = Count;
  menu->clear = Clear;
  return menu;
}

cef_download_item_t* NewDownloadItem(bool complete) {
  cef_download_item_t* item = fake::NewObject<cef_download_item_t>();
  // Picks the answer through the callback chosen here; Download::complete plays no part.
  item->is_complete = complete ? Complete : Incomplete;
  return item;
}

cef_before_download_callback_t* NewBeforeDownloadCallback() {
  Downloads().push_back(std::make_unique<Download>());
  cef_before_download_callback_t* callback =
      fake::NewObject<cef_before_download_callback_t>();
  callback->cont = Continue;
  return callback;
}

// Releases the hosts and main frames while the browser states still exist, since clearing the maps
// frees only the states, not these references.
void Reset() {
  for (auto& entry : States<cef_browser_t, Browser>()) {
    if (cef_browser_host_t* host = entry.second->host) fake::Release(host);
    if (cef_frame_t* frame = entry.second->main_frame) fake::Release(frame);
  }
  States<cef_browser_t, Browser>().clear();
  States<cef_frame_t, Frame>().clear();
  States<cef_menu_model_t, Menu>().clear();
  Downloads().clear();
  HostOwners().clear();
}

}  // namespace scripted
