// The policy that brings a window's page back by itself.
#include "shell/recovery.h"

#include <gtest/gtest.h>

#include "include/capi/cef_types_capi.h"

namespace {

using shell::Recovery;

// Each failure doubles the pause from 1000 ms: 5 failures give 16000, 6 would give 32000 but is
// held at 30000, and 1000 failures must stay at that cap as well.
TEST(RecoveryTest, PausesDoubleFromASecondUpToHalfAMinute) {
  const struct {
    int failures;
    int64_t pause_ms;
  } cases[] = {{1, 1000},  {2, 2000},  {3, 4000},   {4, 8000},
               {5, 16000}, {6, 30000}, {7, 30000}, {1000, 30000}};
  for (const auto& c : cases)
    EXPECT_EQ(shell::RetryPauseMs(c.failures), c.pause_ms) << c.failures;
}

// The first list must count as failures the network may mend; the second covers no error, aborts,
// bad addresses, a certificate error, a missing file, redirect loops and the plain statuses 404
// and 500.
TEST(RecoveryTest, OnlyFailuresTheNetworkMayMendAreTriedAgain) {
  for (int code : std::initializer_list<int>{ERR_CONNECTION_REFUSED, ERR_CONNECTION_RESET,
                   ERR_CONNECTION_CLOSED, ERR_NAME_NOT_RESOLVED, ERR_TIMED_OUT,
                   ERR_INTERNET_DISCONNECTED, ERR_ADDRESS_UNREACHABLE})
    EXPECT_TRUE(shell::IsNetworkFailure(code)) << code;
  for (int code : std::initializer_list<int>{ERR_NONE, ERR_ABORTED, ERR_FAILED, ERR_INVALID_URL,
                   ERR_UNKNOWN_URL_SCHEME, ERR_CERT_AUTHORITY_INVALID,
                   ERR_FILE_NOT_FOUND, ERR_TOO_MANY_REDIRECTS, 404, 500})
    EXPECT_FALSE(shell::IsNetworkFailure(code)) << code;
}

// The client's view of one window: each failure shows the error page, whose
// own load starts and ends, then the try's load starts.
struct Window {
  Recovery r;
  // Returns LoadFailed's step; the load that starts and ends after it belongs to the error page
  // and must not count as the page coming back.
  Recovery::Step Fail() {
    Recovery::Step step = r.LoadFailed("http://q/");
    r.ShowingErrorPage();
    r.LoadStarted();
    r.LoadEnded();
    return step;
  }
  // Takes the due try by the current ticket, then marks the next start as the recovery's own so
  // that LoadStarted leaves the run of failures in place.
  bool Try() {
    if (!r.TakeTry(r.ticket())) return false;
    r.StartingOwnLoad();
    r.LoadStarted();
    return true;
  }
};

// A try whose load has only started keeps the count; only its LoadEnded ends the run.
TEST(RecoveryTest, FailuresInARowGrowThePauseUntilAPageLoads) {
  Window w;
  for (int64_t pause : {1000, 2000, 4000, 8000}) {
    const Recovery::Step step = w.Fail();
    EXPECT_TRUE(step.error_page);
    EXPECT_EQ(step.pause_ms, pause);
    EXPECT_TRUE(w.r.pending()) << "the error page's load keeps the try";
    EXPECT_FALSE(w.r.reload());
    EXPECT_EQ(w.r.url(), "http://q/");
    ASSERT_TRUE(w.Try());
    EXPECT_FALSE(w.Try()) << "a try runs once";
  }
  w.r.LoadEnded();  // the try's page arrived
  EXPECT_EQ(w.Fail().pause_ms, 1000) << "a new run of failures";
}

// A start the client did not announce drops the waiting try and voids its ticket; each failure
// issues a new ticket, so an older one is refused.
TEST(RecoveryTest, ANavigationOrAnotherFailureOvertakesTheWaitingTry) {
  Window w;
  w.Fail();
  const int first = w.r.ticket();
  w.r.LoadStarted();  // a load the client did not start
  EXPECT_FALSE(w.r.pending());
  EXPECT_FALSE(w.r.TakeTry(first));

  w.Fail();
  const int second = w.r.ticket();
  w.Fail();
  EXPECT_FALSE(w.r.TakeTry(second)) << "only the latest try is due";
  EXPECT_TRUE(w.r.TakeTry(w.r.ticket()));
}

// Up to kEndsBeforeErrorPage ends, each only reloads after kReloadPauseMs; one more within a
// minute switches to the error page.
TEST(RecoveryTest, AProcessEndingOftenGetsTheErrorPageAndGrowingPauses) {
  Recovery r;
  const int64_t t0 = 1000000;
  for (int i = 0; i < Recovery::kEndsBeforeErrorPage; ++i) {
    const Recovery::Step step = r.ProcessEnded(t0 + i * 1000, "http://q/a");
    EXPECT_FALSE(step.error_page) << i;
    EXPECT_EQ(step.pause_ms, Recovery::kReloadPauseMs);
    EXPECT_TRUE(r.reload());
  }
  // The error page's pause follows the failure schedule, starting at 1000 ms.
  Recovery::Step step = r.ProcessEnded(t0 + 59000, "http://q/a");
  EXPECT_TRUE(step.error_page) << "the fourth end within a minute";
  EXPECT_EQ(step.pause_ms, 1000);
  EXPECT_EQ(r.recent_ends(), 4);
  EXPECT_FALSE(r.reload()) << "the try loads the page's address";
  EXPECT_EQ(r.url(), "http://q/a");
  // With no LoadEnded between the two ends, this counts as the run's second failure.
  step = r.ProcessEnded(t0 + 59500, "http://q/a");
  EXPECT_EQ(step.pause_ms, 2000) << "no page came in between";

  // A minute after the first two, those two no longer count.
  Recovery later = r;
  later.LoadEnded();  // the page came back
  step = later.ProcessEnded(t0 + 61000, "http://q/a");
  EXPECT_TRUE(step.error_page) << "ends at 2 s, 59 s, 59.5 s and now: four";
  EXPECT_EQ(step.pause_ms, 1000) << "the page had come back";
  // At 200 s every earlier end is over a minute old, so this one counts alone and only reloads.
  step = later.ProcessEnded(t0 + 200000, "http://q/a");
  EXPECT_FALSE(step.error_page);
  EXPECT_EQ(later.recent_ends(), 1);
}

}  // namespace
