// The real program against a server and pages that misbehave: the window
// must stay usable, say what went wrong, recover by F5 and end cleanly.
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <thread>

#include "tests/e2e/program_fixture.h"

namespace {

using namespace e2e;

// The start of the shell's error page for the start page's URL, built from the start host given at
// build time, port 88 and the sign-in path.
const std::string kErrorPrefix = "Failed to load URL http://" +
                                 std::string(PELLAVINE_START_HOST) + ":88" +
                                 kSignIn;

class HostileTest : public WindowTest {
 protected:
  // Restarts the server in its sane mode and expects F5 to bring the page.
  void F5RecoversOnceTheServerIsSane() {
    // Stops the misbehaving server and restarts it in its default mode, so the next load can
    // succeed.
    StopServer();
    ASSERT_NO_FATAL_FAILURE(StartServer());
    PressOnPage("F5");
    ExpectTitle(main_, kSignInTitle);
    // At least one, since tries made by the shell itself may also have reached the server.
    EXPECT_GE(Count(kSignIn), 1);
  }

  // The save dialog the start page's download brings up.
  unsigned long SaveDialog() {
    // The one program window that is new beside the main window.
    return NewProgramWindow({TopLevel{main_, false, -1, ""}});
  }

  // ctrl+a selects the suggested name, so the typed path replaces it instead of being added to it.
  void EnterInDialog(unsigned long dialog, const std::string& text) {
    desktop_->Focus(dialog);
    desktop_->Key("ctrl+a");
    desktop_->Type(text);
    desktop_->Key("Return");
  }
};

TEST_F(HostileTest, SilentServerLeavesF5AndClosingWorkingAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartServer("silent"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(CountReaches(kSignIn, 1));

  // Nothing has committed: F5 must ask again, not be ignored.
  PressOnPage("F5");
  // A second request at the server proves that F5 started a new load while the first was still
  // unanswered.
  EXPECT_TRUE(CountReaches(kSignIn, 2)) << "F5 did not load the page again";
  ASSERT_TRUE(program_->Running());

  ASSERT_NO_FATAL_FAILURE(F5RecoversOnceTheServerIsSane());
  CloseLastWindow(main_);
}

TEST_F(HostileTest, SilentServerClosesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartServer("silent"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(CountReaches(kSignIn, 1));
  CloseLastWindow(main_);
}

struct FailingServer {
  const char* misbehave;
  // What the error page ends with: the code, then the note on the next try
  // for failures the network may mend, or nothing.
  const char* error;
};

void PrintTo(const FailingServer& s, std::ostream* os) { *os << s.misbehave; }

class FailingServerTest : public HostileTest,
                          public testing::WithParamInterface<FailingServer> {};

// Each shows the error page, the window survives, F5 recovers.
TEST_P(FailingServerTest, ShowsTheErrorPageAndF5Recovers) {
  // Added to the program's environment before StartProgram, which is why it comes first.
  extra_env_.push_back("CEFRT_LOAD_TIMEOUT_MS=3000");
  ASSERT_NO_FATAL_FAILURE(StartServer(GetParam().misbehave));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // The screenshot is taken before the assertion, so it exists even when the page never showed the
  // error.
  const std::string text = WaitForText(kErrorPrefix, kStartLimit);
  Screenshot("error-page");
  ASSERT_NE(text.find(kErrorPrefix), std::string::npos)
      << "page text: \"" << text << "\"\n" << ProgramLog();
  // A search, not a full match. The silent and reset cases need their code followed by the retry
  // note, garbage needs only some code, and redirect-loop needs its code with nothing but
  // whitespace after it, so no retry note is there.
  EXPECT_TRUE(std::regex_search(text, std::regex(GetParam().error)))
      << text;
  ASSERT_TRUE(program_->Running());

  ASSERT_NO_FATAL_FAILURE(F5RecoversOnceTheServerIsSane());
  CloseLastWindow(main_);
}

INSTANTIATE_TEST_SUITE_P(
    Server, FailingServerTest,
    testing::Values(
        FailingServer{"silent", R"( \(-7\)\.\s*将在 [0-9]+ 秒后自动重试)"},
        FailingServer{"reset", R"( \(-101\)\.\s*将在 [0-9]+ 秒后自动重试)"},
        FailingServer{"garbage", R"( \(-[0-9]+\)\.)"},
        FailingServer{"redirect-loop", R"( \(-[0-9]+\)\.\s*$)"}),
    [](const testing::TestParamInfo<FailingServer>& info) {
      // Test names may hold no '-', so for example "redirect-loop" becomes "redirectloop".
      std::string name = info.param.misbehave;
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

TEST_F(HostileTest, DownloadCancelledAtTheDialogWritesNothingAndF5AsksAgain) {
  // With HOME under the test's directory, the check on dir_ / "small.bin" below looks where the
  // download would land if it were saved anyway.
  extra_env_.push_back("HOME=" + dir_.string());
  ASSERT_NO_FATAL_FAILURE(StartServer("download"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // Two rounds: the second save dialog comes from the page that F5 loads in the first round.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    const unsigned long dialog = SaveDialog();
    ASSERT_NE(dialog, 0u) << "no save dialog";
    desktop_->Focus(dialog);
    desktop_->Key("Escape");
    EXPECT_TRUE(PollUntil([&] { return !Shows(dialog); }, kActionLimit));
    std::this_thread::sleep_for(kQuietPeriod);
    // Only the main window may remain: no dialog and no notice.
    EXPECT_EQ(ProgramWindows().size(), 1u) << "a notice or dialog stayed";
    EXPECT_FALSE(fs::exists(dir_ / "small.bin"));
    // Exactly one request per round, so the cancel caused no reload of its own and F5 caused one.
    EXPECT_EQ(Count(kSignIn), attempt);
    // The start page never committed: F5 asks the server again.
    if (attempt == 1) PressOnPage("F5");
  }
  CloseLastWindow(main_);
}

TEST_F(HostileTest, ClosingDuringAStalledDownloadCancelsIt) {
  ASSERT_NO_FATAL_FAILURE(StartServer("stalled-download"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const unsigned long dialog = SaveDialog();
  ASSERT_NE(dialog, 0u) << "no save dialog";
  const fs::path target = dir_ / "downloads" / "stalled.bin";
  fs::create_directories(target.parent_path());
  EnterInDialog(dialog, target.string());
  // A non-empty folder shows that the download had begun writing before the close.
  EXPECT_TRUE(PollUntil([&] { return !fs::is_empty(target.parent_path()); },
                        kActionLimit))
      << "nothing written while the download ran";

  CloseLastWindow(main_);
  // After the program ends, the folder must be empty again: the partial file is gone.
  EXPECT_TRUE(fs::is_empty(target.parent_path()))
      << "a partial file stayed: " << fs::directory_iterator(target.parent_path())->path();
}

TEST_F(HostileTest, NothingOutlivesTheProgramWhenThePageNeverYields) {
  ASSERT_NO_FATAL_FAILURE(StartServer("spin"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, "Quillbook spinning", kStartLimit);
  std::this_thread::sleep_for(kQuietPeriod);
  // Collected before closing, since once the program has ended its children can no longer be found
  // through it.
  const std::vector<pid_t> helpers = WebKitChildrenOf(program_->pid());
  ASSERT_FALSE(helpers.empty()) << "no WebKit helper process found";

  CloseLastWindow(main_);
  for (pid_t pid : helpers) {
    EXPECT_TRUE(PollUntil([&] { return !Alive(pid); }, Millis(3000)))
        << "WebKit helper " << pid << " outlived the program";
    // Any helper still alive is killed so that it does not outlive the test run.
    if (Alive(pid)) kill(pid, SIGKILL);
  }
}

// What the window's title must be for each page; the page's own pages for
// 404 and 500, never the error page.
struct TitledPage {
  const char* misbehave;
  // The test for the window title this page should produce.
  bool (*sane)(const std::string& title);
};

void PrintTo(const TitledPage& p, std::ostream* os) { *os << p.misbehave; }

bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length. For example, 0xE2 >> 4 is 14, so three bytes; a
    // byte that is no valid lead, such as 0x80, gives 0.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3
                               : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the string is invalid too.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

class TitledPageTest : public HostileTest,
                       public testing::WithParamInterface<TitledPage> {};

TEST_P(TitledPageTest, WindowTakesASaneTitle) {
  ASSERT_NO_FATAL_FAILURE(StartServer(GetParam().misbehave));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  std::string last;
  // Polls until the title passes, keeping the last title seen for the failure message.
  const bool sane = PollUntil(
      [&] {
        last = desktop_->WindowName(main_).value_or("");
        return GetParam().sane(last);
      },
      kStartLimit);
  EXPECT_TRUE(sane) << "window title (" << last.size() << " bytes): \""
                    << Tail(last, 200) << "\"";
  EXPECT_TRUE(ValidUtf8(last));
  std::this_thread::sleep_for(kQuietPeriod);
  // With a zero wait this reads the page once, right after the quiet period.
  EXPECT_EQ(WaitForText(kErrorPrefix, Millis(0)).find(kErrorPrefix),
            std::string::npos)
      << "the error page replaced the server's page";
  ASSERT_TRUE(program_->Running()) << Status() << "\n" << ProgramLog();
  CloseLastWindow(main_);
}

INSTANTIATE_TEST_SUITE_P(
    Page, TitledPageTest,
    testing::Values(
        TitledPage{"status-404",
                   [](const std::string& t) { return t == "Quillbook 404"; }},
        TitledPage{"status-500",
                   [](const std::string& t) { return t == "Quillbook 500"; }},
        TitledPage{"astral-title",
                   [](const std::string& t) {
                     // Characters beyond the Basic Multilingual Plane must reach the window title
                     // intact.
                     return t == "Quillbook \U0001F600\U0001D11E";
                   }},
        // Each broken sequence becomes replacement characters.
        TitledPage{"bad-utf8-title",
                   [](const std::string& t) {
                     // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; one or
                     // more may stand for each broken run.
                     return std::regex_match(
                         t, std::regex("Quillbook (\xEF\xBF\xBD)+ "
                                       "(\xEF\xBF\xBD)+ end"));
                   }},
        // A megabyte of title: some of it, and nothing else.
        TitledPage{"huge-title",
                   [](const std::string& t) {
                     // Cut to at least 100 bytes, made of nothing but the page's 'Q's.
                     return t.size() >= 100 &&
                            t.find_first_not_of('Q') == std::string::npos;
                   }}),
    [](const testing::TestParamInfo<TitledPage>& info) {
      std::string name = info.param.misbehave;
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

TEST_F(HostileTest, TwoHundredPopUpsOpenAndCloseThenTheLastWindowEndsIt) {
  ASSERT_NO_FATAL_FAILURE(StartServer("popups"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, "Quillbook pop-ups", kStartLimit);
  desktop_->Focus(main_);
  Click(kBlank);
  // A long limit, since two hundred windows open and close before the page retitles itself.
  ExpectTitle(main_, "Quillbook closed 200", Millis(90000));
  EXPECT_GE(Count("/quillbook/help"), 1);
  // Every pop-up must be gone, leaving only the main window.
  EXPECT_TRUE(PollUntil([&] { return ProgramWindows().size() == 1; },
                        kActionLimit))
      << ProgramWindows().size() << " windows left";
  CloseLastWindow(main_);
}

TEST_F(HostileTest, TwoHundredMegabytesArriveWhole) {
  // 200 × 1024 × 1024 = 209,715,200 bytes.
  constexpr uintmax_t kBigDownload = 200u * 1024 * 1024;
  ASSERT_NO_FATAL_FAILURE(StartServer("big-download"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const unsigned long dialog = SaveDialog();
  ASSERT_NE(dialog, 0u) << "no save dialog";
  const fs::path target = dir_ / "downloads" / "big.bin";
  fs::create_directories(target.parent_path());
  EnterInDialog(dialog, target.string());

  // Up to 180 seconds for the transfer to end and the notice captioned kNoticeCaption to appear.
  const unsigned long notice =
      NewProgramWindow({TopLevel{main_, false, -1, ""}}, kNoticeCaption,
                       Millis(180000));
  ASSERT_NE(notice, 0u) << "no notice of the finished download";
  // The file must hold the server's full byte pattern at its full length.
  EXPECT_TRUE(HoldsThePattern(target, kBigDownload))
      << target << " is not the server's " << kBigDownload << " bytes";
  desktop_->Focus(notice);
  desktop_->Key("Return");
  EXPECT_TRUE(PollUntil([&] { return !Shows(notice); }, kActionLimit));
  CloseLastWindow(main_);
}

struct FailingDownload {
  const char* misbehave;
  const char* target;  // under the test's directory unless absolute
};

void PrintTo(const FailingDownload& d, std::ostream* os) { *os << d.misbehave; }

class FailingDownloadTest
    : public HostileTest,
      public testing::WithParamInterface<FailingDownload> {};

// No success notice, no file where the finished one would be, and the user
// hears why.
TEST_P(FailingDownloadTest, TellsTheUserAndLeavesNoFile) {
  ASSERT_NO_FATAL_FAILURE(StartServer(GetParam().misbehave));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const unsigned long dialog = SaveDialog();
  ASSERT_NE(dialog, 0u) << "no save dialog";
  // std::filesystem's operator/ drops dir_ when the right side is absolute, so
  // "/proc/pellavine-download.bin" stays as it is.
  const fs::path target = dir_ / GetParam().target;
  fs::create_directories(dir_ / "downloads");
  EnterInDialog(dialog, target.string());

  const unsigned long told = NewProgramWindow({TopLevel{main_, false, -1, ""}},
                                              "Download failed");
  Screenshot("told");
  EXPECT_NE(told, 0u) << "the user was not told";
  // A failure must never also bring the success notice.
  for (const auto& w : ProgramWindows())
    EXPECT_NE(w.name, kNoticeCaption) << "a success notice for a failure";
  EXPECT_FALSE(fs::exists(target)) << "a partial file stayed at " << target;
  if (told) {
    desktop_->Focus(told);
    desktop_->Key("Return");
    EXPECT_TRUE(PollUntil([&] { return !Shows(told); }, kActionLimit));
  }
  CloseLastWindow(main_);
}

INSTANTIATE_TEST_SUITE_P(
    Download, FailingDownloadTest,
    testing::Values(
        // Not even root can make a file there.
        FailingDownload{"download", "/proc/pellavine-download.bin"},
        FailingDownload{"broken-download", "downloads/broken.bin"}),
    [](const testing::TestParamInfo<FailingDownload>& info) {
      std::string name = info.param.misbehave;
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

// The user saves over a file of theirs, meaning to replace it, and the
// download does not finish: the file must stay as it was, byte for byte,
// and nothing else may stay beside it.
struct UnfinishedReplacement {
  const char* misbehave;
  bool server_breaks_off;  // else the window is closed while it runs
};

void PrintTo(const UnfinishedReplacement& c, std::ostream* os) {
  *os << c.misbehave;
}

class UnfinishedReplacementTest
    : public HostileTest,
      public testing::WithParamInterface<UnfinishedReplacement> {};

TEST_P(UnfinishedReplacementTest, LeavesTheUsersFileAsItWas) {
  ASSERT_NO_FATAL_FAILURE(StartServer(GetParam().misbehave));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const fs::path folder = dir_ / "downloads";
  const fs::path target = folder / "keep.bin";
  fs::create_directories(folder);
  // 20 bytes of text followed by 5000 'k's, 5020 bytes in all, to compare byte for byte later.
  const std::string original = "the user's own file\n" + std::string(5000, 'k');
  std::ofstream(target, std::ios::binary) << original;
  // Sorted names, so the folder's contents compare as a whole against the single expected entry.
  auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };

  const unsigned long dialog = SaveDialog();
  ASSERT_NE(dialog, 0u) << "no save dialog";
  EnterInDialog(dialog, target.string());
  // The chooser asks before replacing a file; the user says yes.
  const unsigned long confirm = NewProgramWindow(
      {TopLevel{main_, false, -1, ""}, TopLevel{dialog, false, -1, ""}});
  ASSERT_NE(confirm, 0u) << "not asked whether to replace the file";
  desktop_->Focus(confirm);
  desktop_->Key("Return");
  // A second entry beside keep.bin shows that the download is writing somewhere other than over
  // the user's file.
  EXPECT_TRUE(PollUntil([&] { return entries().size() > 1; }, kActionLimit))
      << "nothing written while the download ran";

  if (GetParam().server_breaks_off) {
    // This request tells the server to break off the running download.
    ASSERT_TRUE(HttpGet("/quillbook/_break"));
    const unsigned long told = NewProgramWindow(
        {TopLevel{main_, false, -1, ""}}, "Download failed");
    EXPECT_NE(told, 0u) << "the user was not told";
    EXPECT_TRUE(ReadFile(target) == original) << "the user's file was changed";
    // Whatever the download had written beside keep.bin must be gone.
    EXPECT_EQ(entries(), std::vector<std::string>{"keep.bin"});
    if (told) {
      desktop_->Focus(told);
      desktop_->Key("Return");
      EXPECT_TRUE(PollUntil([&] { return !Shows(told); }, kActionLimit));
    }
  }
  CloseLastWindow(main_);
  // Checked again after the program has ended, for both cases, since the window-closed case checks
  // only here.
  EXPECT_TRUE(ReadFile(target) == original) << "the user's file was changed";
  EXPECT_EQ(entries(), std::vector<std::string>{"keep.bin"});
}

INSTANTIATE_TEST_SUITE_P(
    Download, UnfinishedReplacementTest,
    testing::Values(UnfinishedReplacement{"breaking-download", true},
                    UnfinishedReplacement{"stalled-download", false}),
    [](const testing::TestParamInfo<UnfinishedReplacement>& info) {
      // Names come from the flag, since both cases share the "Download" prefix.
      return info.param.server_breaks_off ? std::string("ServerBreaksOff")
                                          : std::string("WindowClosed");
    });

}  // namespace
