// The unattended program gets its page back by itself: after the page's
// process was killed, and once the server answers again.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "tests/e2e/program_fixture.h"

namespace {

using namespace e2e;

const std::string kErrorPrefix = "Failed to load URL http://" +
                                 std::string(PELLAVINE_START_HOST) + ":88" +
                                 kSignIn;
// "... seconds, then tried again by itself"
const std::string kRetryNote = "\xe7\xa7\x92\xe5\x90\x8e\xe8\x87\xaa\xe5\x8a"
                               "\xa8\xe9\x87\x8d\xe8\xaf\x95";

long Millis_(Clock::duration d) {
  return static_cast<long>(
      std::chrono::duration_cast<Millis>(d).count());
}

// CPU time that `pid` has used, in milliseconds.
long CpuMillis(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long ticks = 0;
  // utime and stime are the 14th and 15th fields; the state is the 3rd.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::atol(field.c_str());
  return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

class KioskTest : public WindowTest {
 protected:
  // The program's CPU time with its WebKit helpers'.
  long ProgramCpuMillis() {
    long total = CpuMillis(program_->pid());
    for (pid_t helper : WebKitChildrenOf(program_->pid()))
      total += CpuMillis(helper);
    return total;
  }

  // Waits until the server has seen `count` requests of the sign-in page;
  // when it saw the last of them, or nothing.
  std::optional<Clock::time_point> NthRequest(int count, Millis limit) {
    if (!PollUntil([&] { return Count(kSignIn) >= count; }, limit))
      return std::nullopt;
    return Clock::now();
  }
};

TEST_F(KioskTest, AKilledPageProcessIsReplacedAndThePageLoadedAgain) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ExpectTitle(main_, kSignInTitle, kStartLimit);
  ASSERT_TRUE(CountReaches(kSignIn, 1));

  // Process names stop at 15 characters.
  const std::vector<pid_t> pages =
      WebKitChildrenOf(program_->pid(), "WebKitWebProces");
  ASSERT_FALSE(pages.empty()) << "no page process to kill";
  const auto killed = Clock::now();
  for (pid_t page : pages) kill(page, SIGKILL);

  const auto again = NthRequest(2, Millis(2000));
  ASSERT_TRUE(again) << "the page was not loaded again within 2 s\n"
                     << ProgramLog();
  ExpectTitle(main_, kSignInTitle, Millis(2000));
  std::printf("page process killed: loaded again after %ld ms\n",
              Millis_(*again - killed));
  EXPECT_EQ(Count(kSignIn), 2) << "one reload";
  for (pid_t page : pages) EXPECT_FALSE(Alive(page));

  CloseLastWindow(main_);
}

TEST_F(KioskTest, AServerThatComesUpLateGetsThePageWithinTheNextPause) {
  const auto start = Clock::now();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const std::string text = WaitForText(kRetryNote, kStartLimit);
  Screenshot("waiting");
  ASSERT_NE(text.find(kErrorPrefix), std::string::npos)
      << "page text: \"" << text << "\"\n" << ProgramLog();
  ASSERT_NE(text.find(kRetryNote), std::string::npos) << text;

  std::this_thread::sleep_until(start + Millis(4000));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const auto up = Clock::now();
  // Tries 1, 2 and 4 s apart: the pause under way is at most 4 s.
  ExpectTitle(main_, kSignInTitle, Millis(8000));
  std::printf("server up 4 s after the start: page after %ld ms more\n",
              Millis_(Clock::now() - up));
  EXPECT_EQ(Count(kSignIn), 1);

  CloseLastWindow(main_);
}

TEST_F(KioskTest, AServerThatNeverAnswersIsTriedAtGrowingPausesIdleBetween) {
  ASSERT_NO_FATAL_FAILURE(StartServer("hang-up"));
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // The first load and then four tries, the pauses doubling from 1 s.
  const long expected[] = {1000, 2000, 4000, 8000};
  std::vector<Clock::time_point> tries;
  for (int n = 1; n <= 5; ++n) {
    const auto at = NthRequest(n, n == 1 ? kStartLimit : Millis(12000));
    ASSERT_TRUE(at) << "request " << n << " never came\n" << ProgramLog();
    tries.push_back(*at);
  }
  for (size_t i = 0; i < 4; ++i) {
    const long gap = Millis_(tries[i + 1] - tries[i]);
    std::printf("pause %zu: %ld ms (%ld expected)\n", i + 1, gap,
                expected[i]);
    EXPECT_GE(gap, expected[i] * 9 / 10) << "pause " << i + 1;
    EXPECT_LE(gap, expected[i] + 1500) << "pause " << i + 1;
  }
  EXPECT_EQ(Count(kSignIn), 5) << "one request per try";

  // The pause under way is 16 s: the program sleeps through it.
  std::this_thread::sleep_for(Millis(1000));
  const long cpu_before = ProgramCpuMillis();
  std::this_thread::sleep_for(Millis(5000));
  const long cpu = ProgramCpuMillis() - cpu_before;
  std::printf("CPU during 5 s of a pause: %ld ms\n", cpu);
  EXPECT_LT(cpu, 500) << "busy while waiting";

  // F5 tries at once.
  const auto pressed = Clock::now();
  PressOnPage("F5");
  const auto tried = NthRequest(6, Millis(3000));
  ASSERT_TRUE(tried) << "F5 did not try at once";
  std::printf("F5: tried after %ld ms\n", Millis_(*tried - pressed));

  // Closing during the pause that follows ends the program cleanly.
  std::this_thread::sleep_for(Millis(500));
  CloseLastWindow(main_);
}

}  // namespace
