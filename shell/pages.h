// The pages the shell writes itself, shown in place of one that failed.
// Every text from outside is escaped: the pages run under the failed URL's
// origin.
#ifndef SHELL_PAGES_H_
#define SHELL_PAGES_H_

#include <cstdint>
#include <string>

#include "include/cef_string.h"

namespace shell {

// The page shown in place of one that failed to load.
std::string ErrorPage(const CefString& failed_url, const CefString& error_text,
                      int error_code);

// The page shown in place of one whose process ended `ends` times within a
// minute, the last time with `status` (a termination status).
std::string ProcessEndedPage(const CefString& url, int status, int ends);

// `page` with a closing paragraph saying, in the program's language, that the
// next try comes by itself in `pause_ms` and F5 tries at once. Where the
// page runs scripts its seconds count down.
std::string WithRetryNote(const std::string& page, int64_t pause_ms);

}  // namespace shell

#endif  // SHELL_PAGES_H_
