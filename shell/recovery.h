// Getting a window's page back without anyone at the keyboard: after the
// page's process ended, and after loads that the network made fail. The
// policy only; the client carries it out. UI thread only.
#ifndef SHELL_RECOVERY_H_
#define SHELL_RECOVERY_H_

#include <cstdint>
#include <deque>
#include <string>

namespace shell {

// A failure that the network or the server may mend by itself, so that
// trying again can help. HTTP error statuses are pages, not failures.
bool IsNetworkFailure(int error_code);

// The pause before the next try after `failures` failures in a row: 1 s,
// doubling, at most 30 s.
int64_t RetryPauseMs(int failures);

class Recovery {
 public:
  // Process ends within this window count towards giving up on reloading.
  static constexpr int64_t kEndWindowMs = 60000;
  static constexpr int kEndsBeforeErrorPage = 3;
  // Short enough that a person hardly sees the dead page, long enough that
  // a process dying at once does not spin.
  static constexpr int64_t kReloadPauseMs = 500;

  // What the window does now: optionally show the error page, then try
  // again after the pause.
  struct Step {
    bool error_page = false;
    int64_t pause_ms = 0;
  };

  // The main frame failed to load `url` at the network level.
  Step LoadFailed(const std::string& url);
  // The page's process ended at `now_ms`, showing `url`.
  Step ProcessEnded(int64_t now_ms, const std::string& url);
  // How many times the process ended within the last minute.
  int recent_ends() const { return static_cast<int>(ends_.size()); }

  // The client is about to load the error page or a try in the main frame;
  // the next load start is its own.
  void StartingOwnLoad() { own_load_ = true; }
  // The client is about to show its error page: its load end is no success.
  void ShowingErrorPage() {
    own_load_ = true;
    error_page_ = true;
  }
  // A main-frame load started; one the client did not start (a person's
  // navigation) ends the wait for the try.
  void LoadStarted();
  // A main-frame load ended; unless it was the error page, the page is back.
  void LoadEnded();

  // Whether a try waits; `ticket` names it.
  bool pending() const { return pending_; }
  int ticket() const { return ticket_; }
  // Takes the try named `ticket` if it still waits.
  bool TakeTry(int ticket);
  // Takes whatever try waits (F5 during the pause).
  bool TakePendingTry() { return TakeTry(ticket_); }
  // What the try does: reload the page, or load `url()` again.
  bool reload() const { return reload_; }
  const std::string& url() const { return url_; }

 private:
  void Arm(bool reload, const std::string& url);

  int failures_ = 0;         // tries in a row that failed
  std::deque<int64_t> ends_;  // times the process ended, the last minute's
  bool pending_ = false;
  int ticket_ = 0;
  bool reload_ = false;
  std::string url_;
  bool own_load_ = false;
  bool error_page_ = false;
};

}  // namespace shell

#endif  // SHELL_RECOVERY_H_
