// The real program in a window of its own: on a private X display, against
// the demo sign-in server, driven with real key presses and clicks.
#include <sys/wait.h>

#include <algorithm>
#include <regex>
#include <thread>

#include "tests/e2e/program_fixture.h"

namespace {

using namespace e2e;

// The server starts before the program so that the first load succeeds and lands on the sign-in
// page rather than the error page. The program's window must then sit at the origin with the
// screen's full size, be the program's only window, and have caused exactly one sign-in request.
TEST_F(WindowTest, SignInPageCoversTheScreenWithItsTitleAndLocale) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, kSignInTitle, kStartLimit);
  Screenshot("sign-in");

  // The ASSERT stops the test here if the window could not be measured, before any field of the
  // result is read.
  const auto geometry = desktop_->WindowGeometry(main_);
  ASSERT_TRUE(geometry);
  EXPECT_EQ(geometry->x, 0);
  EXPECT_EQ(geometry->y, 0);
  EXPECT_EQ(geometry->width, kScreenWidth);
  EXPECT_EQ(geometry->height, kScreenHeight);
  EXPECT_EQ(ProgramWindows().size(), 1u);

  // On a failure the whole JSON the server reports is printed, so the requests it actually saw are
  // in the log.
  const Stats stats = ServerStats();
  EXPECT_EQ(stats.Count(kSignIn), 1) << stats.json;
  EXPECT_EQ(stats.FirstLanguage(), "zh-cn") << stats.json;

  CloseLastWindow(main_);
}

// With the switch, what a desktop with a person at it gets: the error page
// stays until F5.
TEST_F(WindowTest, WithoutAutoReloadTheErrorPageWaitsForF5) {
  // Set before StartProgram, because the switch has to govern the very first failed load.
  extra_args_ = {"--no-auto-reload"};
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // No server is running yet, so the first load fails. The prefix stops at " with error " so that
  // it matches whatever error text follows.
  const std::string prefix = std::string("Failed to load URL http://") +
                             PELLAVINE_START_HOST + ":88" + kSignIn +
                             " with error ";
  const std::string text = WaitForText(prefix, kStartLimit);
  Screenshot("error-page");
  ASSERT_NE(text.find(prefix), std::string::npos)
      << "page text: \"" << text << "\"\n" << ProgramLog();
  // The text has to end right after the code in parentheses and a full stop, as in " (-102).",
  // with only whitespace after it. Any note about a next try that is appended after the code fails
  // this check.
  EXPECT_TRUE(std::regex_search(text, std::regex(R"( \(-[0-9]+\)\.\s*$)")))
      << "the plain page, no note on a next try: " << text;
  ASSERT_TRUE(program_->Running());

  // Well past the first pause a try would wait: nothing comes.
  ASSERT_NO_FATAL_FAILURE(StartServer());
  std::this_thread::sleep_for(Millis(3000));
  // Zero requests after three seconds with the server up shows that no try was started without a
  // key press.
  EXPECT_EQ(Count(kSignIn), 0) << "tried again by itself";
  // F5 is the only way left to load the page; the title then shows that it arrived.
  PressOnPage("F5");
  ExpectTitle(main_, kSignInTitle);
  EXPECT_EQ(Count(kSignIn), 1);

  CloseLastWindow(main_);
}

// The baseline is one request, from the start. Each of the three key combinations must add exactly
// one more request, and none of them may reach the page's own key handler.
TEST_F(WindowTest, F5OutsideATextFieldReloadsOnce) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, kSignInTitle, kStartLimit);
  ASSERT_TRUE(CountReaches(kSignIn, 1));

  // Counts sign-in requests: 1 from the start, then 2, 3 and 4 after F5, shift+F5 and ctrl+F5.
  int expected = 1;
  for (const char* keys : {"F5", "shift+F5", "ctrl+F5"}) {
    SCOPED_TRACE(keys);
    PressOnPage(keys);
    ++expected;
    EXPECT_TRUE(CountReaches(kSignIn, expected));
    // One reload per press: the key's release must not reload again.
    std::this_thread::sleep_for(kQuietPeriod);
    EXPECT_EQ(Count(kSignIn), expected);
    ExpectTitle(main_, kSignInTitle);
  }
  // kKeysBeacon is requested by the page's own key handler, so a count of zero means the program
  // consumed every press.
  EXPECT_EQ(Count(kKeysBeacon), 0) << "F5 outside a field reached the page";

  CloseLastWindow(main_);
}

TEST_F(WindowTest, F5InTheUserNameFieldReachesThePage) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, kSignInTitle, kStartLimit);

  // The window is focused before the click so that the typed keys and F5 land in the field.
  desktop_->Focus(main_);
  Click(kUserNameField);
  desktop_->Type("demo");
  desktop_->Key("F5");
  // The page's own handler puts it in the status line and the title.
  ExpectTitle(main_, kSignInTitle + " - 在用户名中按下了 F5");
  // The beacon request proves that the page's handler ran. The quiet period that follows gives a
  // wrongly triggered reload time to show up in the count.
  EXPECT_TRUE(CountReaches(kKeysBeacon, 1));
  std::this_thread::sleep_for(kQuietPeriod);
  EXPECT_EQ(Count(kSignIn), 1) << "F5 in a text field reloaded the page";
  Screenshot("f5-in-field");

  CloseLastWindow(main_);
}

TEST_F(WindowTest, RightClickShowsNoMenu) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, kSignInTitle, kStartLimit);

  desktop_->Focus(main_);
  // This snapshot of top-level windows is the baseline. Any window id missing from it after a
  // click counts as a menu that opened.
  const auto before = desktop_->TopLevels();
  // On the page itself and in a text field, which have different menus.
  for (Point p : {kBlank, kUserNameField}) {
    // Button 3 is the right mouse button.
    Click(p, 3);
    std::this_thread::sleep_for(kQuietPeriod);
    for (const auto& w : desktop_->TopLevels()) {
      const bool old =
          std::any_of(before.begin(), before.end(),
                      [&](const TopLevel& b) { return b.id == w.id; });
      EXPECT_TRUE(old) << "new window after a right-click at " << p.x << ","
                       << p.y << ": \"" << w.name << "\""
                       << (w.override_redirect ? " (override-redirect)" : "");
    }
    // The screenshot is taken only when a check failed, to capture whatever opened.
    if (HasFailure()) Screenshot("menu");
    // Escape dismisses any menu that did open, so it cannot cover the next click point.
    desktop_->Key("Escape");
  }
  EXPECT_TRUE(program_->Running());

  CloseLastWindow(main_);
}

TEST_F(WindowTest, DownloadAsksWhereAndAnnouncesCompletion) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, kSignInTitle, kStartLimit);

  Click(kFilesLink);
  ExpectTitle(main_, kFilesTitle);
  const auto before = ProgramWindows();
  Click(kDownloadLink);
  // The window list from before the click is passed in, so only a window that appeared after it
  // counts. A result of 0 means none appeared.
  const unsigned long dialog = NewProgramWindow(before);
  ASSERT_NE(dialog, 0u) << "no save dialog";
  Screenshot("save-dialog");

  // The target lies under the test's own directory, and its folder is created first so that the
  // dialog can save into it.
  const fs::path target = dir_ / "downloads" / "users.csv";
  fs::create_directories(target.parent_path());
  desktop_->Focus(dialog);
  // Select-all makes the typed full path replace the name the dialog proposes.
  desktop_->Key("ctrl+a");
  desktop_->Type(target.string());
  desktop_->Key("Return");

  // The notice is looked up by its caption, because the snapshot from before the download would
  // also let the dialog count as new.
  const unsigned long notice = NewProgramWindow(before, kNoticeCaption);
  ASSERT_NE(notice, 0u) << "no notice of the finished download";
  Screenshot("notice");
  EXPECT_FALSE(Shows(dialog)) << "the save dialog stayed";
  const std::string expected = ReadFile(kAttachment);
  // A file of real size keeps the byte-for-byte comparison meaningful; an empty attachment would
  // match trivially.
  ASSERT_GT(expected.size(), 1000u);
  // A plain == comparison is used so that a failure prints the sizes instead of both files'
  // contents.
  EXPECT_TRUE(ReadFile(target) == expected)
      << target << " holds " << ReadFile(target).size() << " of "
      << expected.size() << " bytes, or other bytes";

  desktop_->Focus(notice);
  desktop_->Key("Return");
  EXPECT_TRUE(PollUntil([&] { return !Shows(notice); }, kActionLimit))
      << "the notice stayed after Enter";
  ASSERT_TRUE(program_->Running());
  // Once the notice is gone, only the main window should remain.
  EXPECT_EQ(ProgramWindows().size(), 1u);
  // The page that started the download stays: no error page for it.
  ExpectTitle(main_, kFilesTitle);

  CloseLastWindow(main_);
}

// Closing either window first leaves the program running with the other.
class PopUpTest : public WindowTest,
                  public testing::WithParamInterface<bool> {};

// The parameter chooses which window is closed first. The program must survive that close, and the
// remaining window must keep its own page's title.
TEST_P(PopUpTest, OpensItsOwnWindowAndOnlyTheLastCloseEndsTheProgram) {
  const bool pop_up_first = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, kSignInTitle, kStartLimit);

  const auto before = ProgramWindows();
  Click(kHelpButton);
  const unsigned long pop_up = NewProgramWindow(before);
  ASSERT_NE(pop_up, 0u) << "no pop-up window";
  ExpectTitle(pop_up, kHelpTitle);
  // Exactly one help request shows that the pop-up loaded its own page.
  EXPECT_EQ(Count("/quillbook/help"), 1);
  Screenshot("pop-up");

  const unsigned long first = pop_up_first ? pop_up : main_;
  const unsigned long last = pop_up_first ? main_ : pop_up;
  ASSERT_TRUE(desktop_->Close(first));
  EXPECT_TRUE(PollUntil([&] { return !Shows(first); }, kActionLimit));
  // The quiet period gives the program time to exit, if it were wrongly going to, before Running
  // is checked.
  std::this_thread::sleep_for(kQuietPeriod);
  ASSERT_TRUE(program_->Running()) << Status() << "\n" << ProgramLog();
  ASSERT_TRUE(Shows(last));
  ExpectTitle(last, pop_up_first ? kSignInTitle : kHelpTitle);

  // Closing the remaining window is what ends the program.
  CloseLastWindow(last);
}

// testing::Bool runs the test with true and false. The name generator turns these into PopUpFirst
// and MainFirst.
INSTANTIATE_TEST_SUITE_P(Order, PopUpTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "PopUpFirst" : "MainFirst";
                         });

}  // namespace
