/*
 * Builds, as strings, the HTML pages the shell shows in place of a failed page. Text from outside,
 * such as URLs and error text, passes through AppendEscaped so it cannot open tags or break out of
 * quoted attributes. WithRetryNote then adds a countdown paragraph and script to a page that is
 * already built.
 */
#include "shell/pages.h"

#include <sstream>

namespace shell {

namespace {

// Replaces the five characters special in HTML text and quoted attributes with entities and copies
// every other byte unchanged, so UTF-8 multibyte sequences pass through intact.
void AppendEscaped(std::ostringstream& page, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': page << "&amp;"; break;
      case '<': page << "&lt;"; break;
      case '>': page << "&gt;"; break;
      case '"': page << "&quot;"; break;
      case '\'': page << "&#39;"; break;
      default: page << c;
    }
  }
}

}  // namespace

std::string ErrorPage(const CefString& failed_url, const CefString& error_text,
                      int error_code) {
  std::ostringstream page;
  page << "<html><body bgcolor=\"white\"><h2>Failed to load URL ";
  AppendEscaped(page, failed_url.ToUtf8());
  page << " with error ";
  AppendEscaped(page, error_text.ToUtf8());
  page << " (" << error_code << ").</h2></body></html>";
  return page.str();
}

std::string ProcessEndedPage(const CefString& url, int status, int ends) {
  // Abnormal end, killed, crashed: the library's termination statuses.
  static const char* const kHow[] = {u8"\u5f02\u5e38\u9000\u51fa",
                                     u8"\u88ab\u7ec8\u6b62",
                                     u8"\u5d29\u6e83"};
  // A status outside 0..2 uses the first entry, so both -1 and 5 pick kHow[0].
  const char* how = status >= 0 && status < 3 ? kHow[status] : kHow[0];
  // "The page process of URL ended N times within a minute (how)."
  std::ostringstream page;
  page << "<html><body bgcolor=\"white\"><h2>";
  AppendEscaped(page, url.ToUtf8());
  page << u8" \u7684\u9875\u9762\u8fdb\u7a0b\u4e00\u5206\u949f\u5185\u7ed3"
          u8"\u675f\u4e86 "
       << ends << u8" \u6b21\uff08" << how << u8"\uff09\u3002</h2></body>"
       << "</html>";
  return page.str();
}

std::string WithRetryNote(const std::string& page, int64_t pause_ms) {
  // Rounds up to whole seconds so a short pause never shows 0: 500 ms gives 1, 1000 gives 1, and
  // 1001 gives 2.
  const std::string seconds = std::to_string((pause_ms + 999) / 1000);
  // "Trying again by itself in N seconds; F5 tries now."
  const std::string note =
      u8"<p>\u5c06\u5728 <span id=\"retry-seconds\">" + seconds +
      u8"</span> \u79d2\u540e\u81ea\u52a8\u91cd\u8bd5\uff0c\u6309 F5 \u7acb"
      u8"\u5373\u91cd\u8bd5\u3002</p>"
      "<script>(function(){var n=" +
      seconds +
      ",e=document.getElementById('retry-seconds'),t=setInterval(function(){"
      "if(--n<=0)clearInterval(t);if(n>=0)e.textContent=n;},1000);})();"
      "</script>";
  // Inserts the note before the last closing body tag so it lands inside the body, and appends it
  // at the end when the page has no such tag.
  const std::string::size_type end = page.rfind("</body>");
  std::string out = page;
  out.insert(end == std::string::npos ? out.size() : end, note);
  return out;
}

}  // namespace shell
