/*
 * Decides how a window recovers after a failed network load or an ended page process. It tracks
 * failures in a row, recent process ends and one pending try. LoadFailed and ProcessEnded arm a
 * try and return the pause, and the client later claims that try with TakeTry and its ticket.
 * LoadStarted and LoadEnded clear the wait or the failure count, depending on whether the client
 * marked the load as its own.
 */
#include "shell/recovery.h"

#include <algorithm>

#include "include/capi/cef_types_capi.h"

namespace shell {

namespace {

constexpr int64_t kFirstPauseMs = 1000;
constexpr int64_t kLongestPauseMs = 30000;

}  // namespace

bool IsNetworkFailure(int error_code) {
  switch (error_code) {
    case ERR_TIMED_OUT:
    case ERR_CONNECTION_CLOSED:
    case ERR_CONNECTION_RESET:
    case ERR_CONNECTION_REFUSED:
    case ERR_CONNECTION_ABORTED:
    case ERR_CONNECTION_FAILED:
    case ERR_NAME_NOT_RESOLVED:
    case ERR_INTERNET_DISCONNECTED:
    case ERR_ADDRESS_UNREACHABLE:
      return true;
    default:
      return false;
  }
}

int64_t RetryPauseMs(int failures) {
  int64_t pause = kFirstPauseMs;
  // Stops doubling at the cap: 1 failure gives 1000, 3 give 4000, and 6 give 32000, which the min
  // cuts to 30000; 0 or fewer failures give 1000.
  for (int i = 1; i < failures && pause < kLongestPauseMs; ++i) pause *= 2;
  return std::min(pause, kLongestPauseMs);
}

Recovery::Step Recovery::LoadFailed(const std::string& url) {
  ++failures_;
  Arm(false, url);
  return {true, RetryPauseMs(failures_)};
}

Recovery::Step Recovery::ProcessEnded(int64_t now_ms, const std::string& url) {
  // Old ends leave the window before counting, so with the limit at 3 only a fourth end within 60
  // s falls through to LoadFailed.
  while (!ends_.empty() && now_ms - ends_.front() >= kEndWindowMs)
    ends_.pop_front();
  ends_.push_back(now_ms);
  if (static_cast<int>(ends_.size()) <= kEndsBeforeErrorPage) {
    Arm(true, url);
    return {false, kReloadPauseMs};
  }
  // Reloading does not help: wait as after a failed load, growing pauses.
  return LoadFailed(url);
}

void Recovery::LoadStarted() {
  // The client's own load only consumes the flag, leaving the armed try and error_page_ in place.
  if (own_load_) {
    own_load_ = false;
    return;
  }
  pending_ = false;
  error_page_ = false;
}

void Recovery::LoadEnded() {
  if (error_page_) {
    error_page_ = false;
    return;
  }
  failures_ = 0;
}

bool Recovery::TakeTry(int ticket) {
  if (!pending_ || ticket != ticket_) return false;
  pending_ = false;
  return true;
}

void Recovery::Arm(bool reload, const std::string& url) {
  pending_ = true;
  // A new ticket makes any try scheduled earlier stale, so TakeTry rejects it.
  ++ticket_;
  reload_ = reload;
  url_ = url;
}

}  // namespace shell
