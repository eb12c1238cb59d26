// The client handler, driven the way the library drives it: through its
// adapters' structures, with scripted library objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "include/capi/cef_client_capi.h"
#include "libcef_dll/adapters/client_adapter.h"
#include "shell/shell_client.h"
#include "tests/fake/fake_library.h"
#include "tests/shell/fake_platform.h"
#include "tests/shell/scripted.h"

namespace {

using shell::ShellClient;

// Each test gets a fresh ShellClient, wrapped in the C structure the library sees. The fake
// library records every C call the client makes, and the scripted objects record what the client
// did to them.
class ShellClientTest : public fake::LibraryTest {
 protected:
  // The base fixture is set up first, then the platform fake, and only then the client, so that
  // everything the client touches starts out empty.
  void SetUp() override {
    fake::LibraryTest::SetUp();
    fake_platform::Reset();
    client_ = new ShellClient();
    structure_ = CefClientAdapter::Wrap(client_);
  }

  void TearDown() override {
    structure_->base.release(&structure_->base);
    // The structure was released just above. If any handler or adapter kept a reference, the count
    // is above one and this check fails.
    EXPECT_TRUE(client_->HasOneRef()) << "the library's references are back";
    // When the check above held, dropping this pointer destroys the client before the scripted
    // state and the fake library are reset.
    client_ = nullptr;
    scripted::Reset();
    fake::LibraryTest::TearDown();
  }

  // Asks the client for one of its handlers, as the library does, and lets
  // `use` call it; the handler's structure is released afterwards.
  template <class H>
  void With(H* (CEF_CALLBACK* cef_client_t::*getter)(cef_client_t*),
            const std::function<void(H*)>& use) {
    // The getter is called through the member pointer on the structure, exactly as the library
    // would call it. Following the C API's convention, the returned handler carries a reference,
    // which the release at the end gives back.
    H* handler = (structure_->*getter)(structure_);
    // A failing ASSERT returns only from With, so `use` is skipped and the test goes on.
    ASSERT_NE(handler, nullptr);
    use(handler);
    handler->base.release(&handler->base);
  }

  void Created(cef_browser_t* browser) {
    With<cef_life_span_handler_t>(
        &cef_client_t::get_life_span_handler,
        [&](cef_life_span_handler_t* h) { h->on_after_created(h, browser); });
  }
  void Closing(cef_browser_t* browser) {
    With<cef_life_span_handler_t>(
        &cef_client_t::get_life_span_handler,
        [&](cef_life_span_handler_t* h) { h->on_before_close(h, browser); });
  }
  // A browser structure carries one reference into each call.
  static cef_browser_t* Again(cef_browser_t* browser) {
    // This is used wherever the test still needs the browser after the call: the callee consumes
    // the added reference, and the test keeps its own.
    browser->base.add_ref(&browser->base);
    return browser;
  }
  // Each call to cef_quit_message_loop is one time the client ended the message loop.
  int Quits() const { return fake::CallCount("cef_quit_message_loop"); }

  // A client that leaves failed pages alone, as --no-auto-reload makes it.
  void WithoutAutoReload() {
    // Releasing the old structure before reassigning client_ frees the old client. The new client
    // starts with an empty browser list.
    structure_->base.release(&structure_->base);
    client_ = new ShellClient(false);
    structure_ = CefClientAdapter::Wrap(client_);
  }

  // The library's load events for `frame`, each with its references.
  void LoadError(cef_browser_t* browser, cef_frame_t* frame, int code,
                 const std::string& url) {
    // on_load_error takes one reference to the frame; this added one keeps the test's own
    // reference alive for the checks that follow.
    frame->base.add_ref(&frame->base);
    With<cef_load_handler_t>(
        &cef_client_t::get_load_handler, [&](cef_load_handler_t* h) {
          // The CefStrings live until the call returns, so the records handed to the handler stay
          // valid during it.
          CefString text("net::ERR");
          CefString failed(url);
          h->on_load_error(h, Again(browser), frame,
                           static_cast<cef_errorcode_t>(code), text.Record(),
                           failed.Record());
        });
  }
  void LoadStart(cef_browser_t* browser, cef_frame_t* frame) {
    frame->base.add_ref(&frame->base);
    With<cef_load_handler_t>(
        &cef_client_t::get_load_handler,
        [&](cef_load_handler_t* h) { h->on_load_start(h, Again(browser), frame); });
  }
  void LoadEnd(cef_browser_t* browser, cef_frame_t* frame) {
    frame->base.add_ref(&frame->base);
    With<cef_load_handler_t>(
        &cef_client_t::get_load_handler, [&](cef_load_handler_t* h) {
          h->on_load_end(h, Again(browser), frame, 200);
        });
  }
  void ProcessEnded(cef_browser_t* browser, cef_termination_status_t status) {
    With<cef_request_handler_t>(
        &cef_client_t::get_request_handler, [&](cef_request_handler_t* h) {
          h->on_render_process_terminated(h, Again(browser), status);
        });
  }
  void PressF5(cef_browser_t* browser) {
    cef_key_event_t event = {};
    event.type = KEYEVENT_RAWKEYDOWN;
    // 0x74 is the key code that the F5 test below names kF5.
    event.windows_key_code = 0x74;
    int shortcut = 0;
    With<cef_keyboard_handler_t>(
        &cef_client_t::get_keyboard_handler, [&](cef_keyboard_handler_t* h) {
          h->on_pre_key_event(h, Again(browser), &event, nullptr, &shortcut);
        });
  }
  // The pause of the last try posted, in milliseconds; -1 if none was.
  static int64_t LastPause() {
    // A null result means no delayed task was posted. In the recorded arguments, index 0 is the
    // thread and index 2 is the delay.
    const auto* call = fake::LastCall("cef_post_delayed_task");
    if (!call) return -1;
    // Tries have to be posted to the UI thread.
    EXPECT_EQ(call->args[0], std::to_string(TID_UI));
    return std::stoll(call->args[2]);
  }

  CefRefPtr<ShellClient> client_;
  cef_client_t* structure_ = nullptr;
};

TEST_F(ShellClientTest, ClosingThePopupKeepsRunningClosingTheLastQuits) {
  cef_browser_t* main = scripted::NewBrowser(1);
  cef_browser_t* popup = scripted::NewBrowser(2);
  // Again is used so that the test keeps main and popup alive for the releases at the end.
  Created(Again(main));
  Created(Again(popup));

  With<cef_life_span_handler_t>(
      &cef_client_t::get_life_span_handler, [&](cef_life_span_handler_t* h) {
        // A return of 0 lets the library go on and close the pop-up itself.
        EXPECT_EQ(h->do_close(h, Again(popup)), 0) << "the library closes it";
      });
  Closing(Again(popup));
  // No quit yet, because main is still in the list.
  EXPECT_EQ(Quits(), 0);
  Closing(Again(main));
  EXPECT_EQ(Quits(), 1);

  // One that was never in the list, with the list empty, still quits.
  cef_browser_t* stranger = scripted::NewBrowser(3);
  // stranger is passed without Again, so its only reference goes into the call.
  Closing(stranger);
  EXPECT_EQ(Quits(), 2);
  main->base.release(&main->base);
  popup->base.release(&popup->base);
}

TEST_F(ShellClientTest, TheMainWindowMayCloseFirst) {
  cef_browser_t* main = scripted::NewBrowser(1);
  cef_browser_t* popup = scripted::NewBrowser(2);
  // Here the test's references go into the calls.
  Created(main);
  Created(popup);
  // Fresh structures built with the same numbers stand in for the created browsers. A quit only
  // after the second close shows that the client matches browsers by those numbers, not by
  // structure address.
  Closing(scripted::NewBrowser(1));
  EXPECT_EQ(Quits(), 0);
  Closing(scripted::NewBrowser(2));
  EXPECT_EQ(Quits(), 1);
}

TEST_F(ShellClientTest, EachWindowTakesItsOwnPagesTitle) {
  cef_browser_t* main = scripted::NewBrowser(1);
  cef_browser_t* popup = scripted::NewBrowser(2);
  With<cef_display_handler_t>(
      &cef_client_t::get_display_handler, [&](cef_display_handler_t* h) {
        CefString title(L"\u767b\u5f55 Quillbook");
        h->on_title_change(h, Again(main), title.Record());
        // A null title record must still reach the platform, as an empty caption.
        h->on_title_change(h, Again(popup), nullptr);
      });
  // Each title change is recorded as a (window, text) pair, in the order the changes happened.
  const auto& titles = fake_platform::State().titles;
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0].first, scripted::StateOf(main).window);
  EXPECT_EQ(titles[0].second, L"\u767b\u5f55 Quillbook");
  EXPECT_EQ(titles[1].first, scripted::StateOf(popup).window);
  EXPECT_EQ(titles[1].second, L"") << "an empty title empties the caption";
  main->base.release(&main->base);
  popup->base.release(&popup->base);
}

// A browser whose structure has no host has no window to title or close.
TEST_F(ShellClientTest, ABrowserWithoutHostIsSkipped) {
  // Built without a host; it is still added to the client's list.
  cef_browser_t* hostless = scripted::NewBrowser(1, false);
  cef_browser_t* other = scripted::NewBrowser(2);
  Created(Again(hostless));
  Created(Again(other));
  With<cef_display_handler_t>(
      &cef_client_t::get_display_handler, [&](cef_display_handler_t* h) {
        CefString title("title");
        h->on_title_change(h, Again(hostless), title.Record());
      });
  // The hostless browser's title change leaves no record.
  EXPECT_TRUE(fake_platform::State().titles.empty());
  // closes records the force flag of each close request. Only the browser with a host is asked to
  // close, with force false.
  client_->CloseBrowsers(false);
  EXPECT_EQ(scripted::StateOf(other).closes, std::vector<bool>{false});
  // Both browsers leave the list here, passing their last references.
  Closing(hostless);
  Closing(other);
}

TEST_F(ShellClientTest, FailedLoadsShowTheErrorPageExceptAborted) {
  // With auto-reload off, every failure must show a plain page or nothing, and no try may be
  // scheduled.
  WithoutAutoReload();
  struct Case {
    int code;
    const char* url;
    const char* text;
    const char* page;  // null: the frame is left alone
  } cases[] = {
      {-3, "http://127.0.0.1:88/quillbook/loginIndex", "ERR_ABORTED", nullptr},
      {-105, "http://quill.example:88/quillbook/loginIndex",
       "ERR_NAME_NOT_RESOLVED",
       "<html><body bgcolor=\"white\"><h2>Failed to load URL "
       "http://quill.example:88/quillbook/loginIndex with error "
       "ERR_NAME_NOT_RESOLVED (-105).</h2></body></html>"},
      // The frame shows nothing without an address to show it under.
      {-102, "", "", nullptr},
      // The page runs under the failed URL's origin: nothing in it may act.
      {-106, "http://h/?q=<script>alert('x')</script>&a=\"b\"", "<b>off</b>",
       "<html><body bgcolor=\"white\"><h2>Failed to load URL "
       "http://h/?q=&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;a="
       "&quot;b&quot; with error &lt;b&gt;off&lt;/b&gt; (-106)."
       "</h2></body></html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    cef_browser_t* browser = scripted::NewBrowser(1);
    cef_frame_t* frame = scripted::NewFrame();
    // The added reference keeps the frame past the call, for StateOf and the release at the end of
    // the loop. The browser is passed with its only reference.
    frame->base.add_ref(&frame->base);
    With<cef_load_handler_t>(
        &cef_client_t::get_load_handler, [&](cef_load_handler_t* h) {
          CefString text(c.text);
          CefString url(c.url);
          // The library passes records, empty ones included.
          h->on_load_error(h, browser, frame,
                           static_cast<cef_errorcode_t>(c.code),
                           text.WritableRecord(), url.WritableRecord());
        });
    const scripted::Frame& shown = scripted::StateOf(frame);
    if (!c.page) {
      EXPECT_TRUE(shown.pages.empty());
    } else {
      ASSERT_EQ(shown.pages.size(), 1u);
      EXPECT_EQ(shown.pages[0], c.page);
      // pages and urls are filled in step, so index 0 is the URL the page was shown under.
      EXPECT_EQ(shown.urls[0], c.url) << "shown under the failed URL";
    }
    frame->base.release(&frame->base);
  }
}

const char kSignIn[] = "http://127.0.0.1:88/quillbook/loginIndex";

// The plain error page, open at its end for what follows it.
std::string PageStart(const std::string& url, int code) {
  // ErrorPage output ends in "</body></html>", as ErrorPageTest shows. Cutting that off leaves a
  // prefix, ending "(-102).</h2>" for kSignIn and code -102, which a page carrying a retry note
  // still starts with.
  std::string page = shell::ErrorPage(url, "net::ERR", code);
  return page.substr(0, page.size() - std::string("</body></html>").size());
}

// Three refused connections in a row get pauses of 1000, 2000 and 4000 ms. Each page names its
// pause in seconds (1, 2, 4) inside a span. Each try is a frame load of the failed URL, not a
// browser reload.
TEST_F(ShellClientTest, NetworkFailuresAreTriedAgainAfterGrowingPauses) {
  cef_browser_t* browser = scripted::NewBrowser(1);
  Created(Again(browser));
  cef_frame_t* main = scripted::AddMainFrame(browser, kSignIn);
  const scripted::Frame& frame = scripted::StateOf(main);
  int tries = 0;
  for (int64_t pause : {1000, 2000, 4000}) {
    SCOPED_TRACE(pause);
    LoadError(browser, main, ERR_CONNECTION_REFUSED, kSignIn);
    ASSERT_FALSE(frame.pages.empty());
    const std::string& page = frame.pages.back();
    // rfind with position 0 is a starts-with test. The expected prefix uses -102, the code of
    // ERR_CONNECTION_REFUSED.
    EXPECT_EQ(page.rfind(PageStart(kSignIn, -102), 0), 0u) << page;
    EXPECT_NE(page.find(">" + std::to_string(pause / 1000) + "</span>"),
              std::string::npos)
        << "the page names the pause: " << page;
    EXPECT_EQ(frame.urls.back(), kSignIn);
    EXPECT_EQ(LastPause(), pause);
    // The error page's own load, then the try.
    LoadStart(browser, main);
    LoadEnd(browser, main);
    // The error page's own load start and end must not start a try; only the posted task does.
    EXPECT_EQ(frame.loads.size(), static_cast<size_t>(tries));
    fake::RunPendingTasks();
    ASSERT_EQ(frame.loads.size(), static_cast<size_t>(++tries));
    EXPECT_EQ(frame.loads.back(), kSignIn);
    // This is the try's own load start, so the next LoadError in the loop reads as that try
    // failing.
    LoadStart(browser, main);
  }
  // A load that ends without an error closes the run of failures and resets the pause.
  LoadEnd(browser, main);  // the page is back
  LoadError(browser, main, ERR_NAME_NOT_RESOLVED, kSignIn);
  EXPECT_EQ(LastPause(), 1000) << "a new run of failures";
  EXPECT_EQ(scripted::StateOf(browser).reloads, 0);
  Closing(browser);
  // The try posted by the last failure runs after its browser has closed, and must load nothing.
  fake::RunPendingTasks();
  EXPECT_EQ(frame.loads.size(), 3u) << "no window, no try";
}

// After one failure is waiting, F5 tries at once with one frame load. A navigation or a close
// instead cancels the wait. In every case the posted task, when it runs later, must do nothing
// more.
TEST_F(ShellClientTest, F5ANavigationOrClosingEndTheWait) {
  const struct {
    const char* what;
    int loads_at_once;  // at the event, before the pause ends
  } cases[] = {{"F5", 1}, {"navigation", 0}, {"close", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    cef_browser_t* browser = scripted::NewBrowser(1);
    Created(Again(browser));
    cef_frame_t* main = scripted::AddMainFrame(browser, kSignIn);
    const scripted::Frame& frame = scripted::StateOf(main);
    LoadError(browser, main, ERR_CONNECTION_REFUSED, kSignIn);
    LoadStart(browser, main);
    LoadEnd(browser, main);
    if (what == "F5") PressF5(browser);
    if (what == "navigation") LoadStart(browser, main);
    if (what == "close") Closing(Again(browser));
    EXPECT_EQ(frame.loads.size(), static_cast<size_t>(c.loads_at_once));
    EXPECT_EQ(scripted::StateOf(browser).reloads, 0) << "a try, not Reload";
    fake::RunPendingTasks();
    EXPECT_EQ(frame.loads.size(), static_cast<size_t>(c.loads_at_once))
        << "the pause's end tries nothing more";
    // The close case already closed the browser. The others close it here, so each case ends the
    // list with exactly one quit.
    if (what != "close") Closing(Again(browser));
    EXPECT_EQ(Quits(), 1);
    // State and recorded calls are cleared, so the next case counts its loads and quits from zero.
    fake::Release(browser);
    scripted::Reset();
    fake::State().calls.clear();
  }
}

// A subframe, an invalid URL, a certificate error, and a refused connection with the switch off
// all get the plain page and no scheduled try.
TEST_F(ShellClientTest, OtherFailuresShowThePlainPageAndWait) {
  const struct {
    bool auto_reload;
    bool main;
    int code;
  } cases[] = {{true, false, ERR_CONNECTION_REFUSED},
               {true, true, ERR_INVALID_URL},
               {true, true, ERR_CERT_AUTHORITY_INVALID},
               {false, true, ERR_CONNECTION_REFUSED}};  // the switch: last
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.auto_reload << c.main << c.code);
    // WithoutAutoReload replaces the client for the rest of the loop, which is why this case has
    // to come last.
    if (!c.auto_reload) WithoutAutoReload();
    cef_browser_t* browser = scripted::NewBrowser(1);
    // The flag chooses whether the new frame is a main frame.
    cef_frame_t* frame = scripted::NewFrame(c.main);
    LoadError(browser, frame, c.code, kSignIn);
    ASSERT_EQ(scripted::StateOf(frame).pages.size(), 1u);
    EXPECT_EQ(scripted::StateOf(frame).pages[0],
              shell::ErrorPage(kSignIn, "net::ERR", c.code));
    EXPECT_EQ(LastPause(), -1) << "no try";
    fake::Release(frame);
    fake::Release(browser);
  }
}

// Three killed page processes each get a 500 ms pause, followed by a browser reload that brings
// the page back unchanged. The fourth end shows ProcessEndedPage with a one-second countdown, and
// its try loads the frame's URL instead. With auto-reload off, an ended process schedules nothing.
TEST_F(ShellClientTest, APageWhoseProcessEndedIsReloadedThenGivenUpOn) {
  cef_browser_t* browser = scripted::NewBrowser(1);
  Created(Again(browser));
  cef_frame_t* main = scripted::AddMainFrame(browser, kSignIn);
  const scripted::Frame& frame = scripted::StateOf(main);
  for (int i = 1; i <= 3; ++i) {
    ProcessEnded(browser, TS_PROCESS_WAS_KILLED);
    EXPECT_EQ(LastPause(), 500);
    EXPECT_TRUE(frame.pages.empty()) << "the page comes back as it was";
    fake::RunPendingTasks();
    // reloads counts Reload calls on the browser: one per pause so far.
    EXPECT_EQ(scripted::StateOf(browser).reloads, i);
    LoadStart(browser, main);
    LoadEnd(browser, main);
  }
  ProcessEnded(browser, TS_PROCESS_CRASHED);
  ASSERT_EQ(frame.pages.size(), 1u) << "four ends in a minute";
  const std::string& page = frame.pages[0];
  const std::string expected = shell::ProcessEndedPage(kSignIn, 2, 4);
  // Only the part before "</body>" is compared, because the page adds its countdown after it.
  EXPECT_EQ(page.rfind(expected.substr(0, expected.find("</body>")), 0), 0u)
      << page;
  EXPECT_NE(page.find(">1</span>"), std::string::npos) << page;
  EXPECT_EQ(LastPause(), 1000);
  LoadStart(browser, main);
  LoadEnd(browser, main);
  fake::RunPendingTasks();
  // The one frame load is the fourth end's try; the reload count stays at 3.
  EXPECT_EQ(frame.loads, std::vector<std::string>{kSignIn});
  EXPECT_EQ(scripted::StateOf(browser).reloads, 3);
  Closing(Again(browser));

  WithoutAutoReload();
  // Calls are cleared so that LastPause sees only what the new client posts. The new client was
  // never told about this browser.
  fake::State().calls.clear();
  ProcessEnded(browser, TS_PROCESS_CRASHED);
  EXPECT_EQ(LastPause(), -1) << "the dead page stays until F5";
  fake::Release(browser);
}

TEST(ErrorPageTest, EmptyPartsStillMakeAWholePage) {
  // Empty parts leave two spaces where the URL and the error text would go, and the page is still
  // complete.
  EXPECT_EQ(shell::ErrorPage(CefString(), CefString(), -102),
            "<html><body bgcolor=\"white\"><h2>Failed to load URL  with error "
            " (-102).</h2></body></html>");
  EXPECT_EQ(shell::ErrorPage("u", "t", 0),
            "<html><body bgcolor=\"white\"><h2>Failed to load URL u with error "
            "t (0).</h2></body></html>");
}

TEST_F(ShellClientTest, ContextMenusAreEmptied) {
  // NewMenu builds a menu with the given number of items. It must end empty, and an already empty
  // menu must not be cleared.
  for (int count : {0, 1, 5}) {
    cef_menu_model_t* menu = scripted::NewMenu(count);
    // The browser, frame and params are fresh objects handed over with their only reference; the
    // menu keeps an extra one for the checks.
    menu->base.add_ref(&menu->base);
    With<cef_context_menu_handler_t>(
        &cef_client_t::get_context_menu_handler,
        [&](cef_context_menu_handler_t* h) {
          h->on_before_context_menu(h, scripted::NewBrowser(1),
                                    scripted::NewFrame(),
                                    fake::NewObject<cef_context_menu_params_t>(),
                                    menu);
        });
    EXPECT_EQ(scripted::StateOf(menu).count, 0);
    EXPECT_EQ(scripted::StateOf(menu).clears, count > 0 ? 1 : 0)
        << "an empty menu is left alone";
    menu->base.release(&menu->base);
  }
}

TEST_F(ShellClientTest, DownloadsGoThroughTheSaveDialogAndAreAnnounced) {
  With<cef_download_handler_t>(
      &cef_client_t::get_download_handler, [&](cef_download_handler_t* h) {
        CefString name("report.pdf");
        h->on_before_download(h, scripted::NewBrowser(1),
                              scripted::NewDownloadItem(false), name.Record(),
                              scripted::NewBeforeDownloadCallback());
        // The suggested name is passed on unchanged, and the dialog flag is true, so the user
        // picks the place.
        EXPECT_EQ(scripted::LastDownload().paths,
                  std::vector<std::string>{"report.pdf"});
        EXPECT_EQ(scripted::LastDownload().dialogs, std::vector<bool>{true});

        // The incomplete update shows nothing. Each complete update shows the notice, giving two
        // notices in all.
        for (bool complete : {false, true, true}) {
          h->on_download_updated(h, scripted::NewBrowser(1),
                                 scripted::NewDownloadItem(complete),
                                 fake::NewObject<cef_download_item_callback_t>());
        }
      });
  const auto& notices = fake_platform::State().notices;
  ASSERT_EQ(notices.size(), 2u) << "each complete update shows it again";
  // The caption and the text are compared as the same escaped wide strings the client produces.
  EXPECT_EQ(notices[0].first, L"\u63d0\u793a");
  EXPECT_EQ(notices[0].second, L"\u4e0b\u8f7d\u6210\u529f\uff01");
}

// Only a key-down of F5 outside a text field reloads, with or without shift or ctrl. Its key-up
// and char events outside a field are swallowed without a reload. Inside a field F5 passes on to
// the page, and so does any other key.
TEST_F(ShellClientTest, F5ReloadsOutsideTextFields) {
  const int kF5 = 0x74;
  struct Case {
    cef_key_event_type_t type;
    int key;
    uint32_t modifiers;
    int editable;
    bool swallowed;
    int reloads;
  } cases[] = {
      {KEYEVENT_RAWKEYDOWN, kF5, 0, 0, true, 1},
      {KEYEVENT_KEYUP, kF5, 0, 0, true, 0},
      {KEYEVENT_CHAR, kF5, 0, 0, true, 0},
      {KEYEVENT_RAWKEYDOWN, kF5, EVENTFLAG_SHIFT_DOWN, 0, true, 1},
      {KEYEVENT_RAWKEYDOWN, kF5, EVENTFLAG_CONTROL_DOWN, 0, true, 1},
      {KEYEVENT_RAWKEYDOWN, kF5, 0, 1, false, 0},
      {KEYEVENT_KEYUP, kF5, 0, 1, false, 0},
      {KEYEVENT_RAWKEYDOWN, 0x75, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " key " << c.key
                                    << " editable " << c.editable);
    cef_browser_t* browser = scripted::NewBrowser(1);
    browser->base.add_ref(&browser->base);
    cef_key_event_t event = {};
    event.type = c.type;
    event.windows_key_code = c.key;
    event.modifiers = c.modifiers;
    event.focus_on_editable_field = c.editable;
    int shortcut = 0;
    With<cef_keyboard_handler_t>(
        &cef_client_t::get_keyboard_handler, [&](cef_keyboard_handler_t* h) {
          EXPECT_EQ(h->on_pre_key_event(h, browser, &event, nullptr, &shortcut),
                    c.swallowed ? 1 : 0);
        });
    EXPECT_EQ(scripted::StateOf(browser).reloads, c.reloads);
    // The client never marks a key as a keyboard shortcut.
    EXPECT_EQ(shortcut, 0);
    browser->base.release(&browser->base);
  }
}

TEST_F(ShellClientTest, CloseBrowsersMovesToTheUiThread) {
  // Called with an empty list on the UI thread, nothing is posted.
  client_->CloseBrowsers(true);
  EXPECT_EQ(fake::CallCount("cef_post_delayed_task"), 0)
      << "an empty list on the UI thread does nothing";

  cef_browser_t* main = scripted::NewBrowser(1);
  cef_browser_t* popup = scripted::NewBrowser(2);
  Created(Again(main));
  Created(Again(popup));

  // With cef_currently_on answering 0, the client believes it is off the UI thread, so it posts
  // the closing as a UI-thread task instead of closing.
  fake::State().results["cef_currently_on"] = 0;
  // The call is made from a real other thread, and the join ensures it has finished before
  // anything is checked.
  std::thread other([&] { client_->CloseBrowsers(true); });
  other.join();
  EXPECT_TRUE(scripted::StateOf(main).closes.empty()) << "not on that thread";
  ASSERT_EQ(fake::State().tasks.size(), 1u);
  EXPECT_EQ(fake::LastCall("cef_post_delayed_task")->args[0],
            std::to_string(TID_UI));

  // The task runs as if on the UI thread and asks each browser to close, with force true.
  fake::State().results["cef_currently_on"] = 1;
  fake::RunPendingTasks();
  EXPECT_EQ(scripted::StateOf(main).closes, std::vector<bool>{true});
  EXPECT_EQ(scripted::StateOf(popup).closes, std::vector<bool>{true});
  EXPECT_EQ(Quits(), 0) << "each leaves the list through OnBeforeClose";
  // Passed without Again: these calls take the test's last references.
  Closing(main);
  Closing(popup);
  EXPECT_EQ(Quits(), 1);
}

// A library may close a browser inside CloseBrowser: the list shrinks under
// the walk, and every window still closes once.
TEST_F(ShellClientTest, CloseBrowsersWithALibraryThatClosesAtOnce) {
  // CloseBrowser here calls OnBeforeClose right away, so the list shrinks while the client walks
  // it. Each browser must still be asked once, with force false, and one quit must follow the
  // last.
  cef_browser_t* browsers[] = {scripted::NewBrowser(1), scripted::NewBrowser(2),
                               scripted::NewBrowser(3)};
  for (cef_browser_t* browser : browsers) {
    Created(Again(browser));
    // The browser is captured by value, so each hook closes its own browser.
    scripted::StateOf(browser).on_close = [this, browser] {
      Closing(Again(browser));
    };
  }
  client_->CloseBrowsers(false);
  for (cef_browser_t* browser : browsers)
    EXPECT_EQ(scripted::StateOf(browser).closes, std::vector<bool>{false});
  EXPECT_EQ(Quits(), 1);
  for (cef_browser_t* browser : browsers) fake::Release(browser);
}

}  // namespace
