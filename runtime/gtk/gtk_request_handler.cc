// The program's request handler on WebKit's navigation decisions. WebKit
// shows the UI process navigations only (not the requests of sub-resources),
// and does not say which frame a navigation is for: each is asked about as
// the main frame's.
#include <libsoup/soup.h>

#include <memory>
#include <string>
#include <utility>

#include "runtime/base/text.h"
#include "runtime/browser/load_error.h"
#include "runtime/browser/request_handler.h"
#include "runtime/browser/resource_job.h"
#include "runtime/gtk/gtk_browser.h"
#include "runtime/gtk/gtk_schemes.h"

namespace cefrt {

namespace {

// Key under which each web view carries its ViewState as GObject data. StateOf creates that data
// on first use, and the view's destroy handler clears it.
constexpr char kStateKey[] = "cefrt-request-state";
// Size passed to every ResourceJob::Read call that ServeBody makes while it collects a response
// body.
constexpr size_t kReadSize = 64 * 1024;

// A view's navigation while the handler decides about it.
struct ViewState {
  WebKitPolicyDecision* decision = nullptr;  // held until answered
  // Handle returned by AskBeforeLoad or AskRedirect, held while the decision is pending. Reset and
  // TakeDecision drop it.
  std::shared_ptr<void> question;
  std::shared_ptr<ResourceJob> job;  // the handler serving the page
  std::string bypass_url;  // a load of ours, asked about already
  std::string last_url;    // the latest navigation's address

  // The ViewState is deleted when the view's data is cleared. At that point a still-held decision
  // is ignored and a running job is cancelled, so WebKit is not left waiting.
  ~ViewState() { Reset(); }
  // Clears the pending question, cancels any running job, and answers a held decision with ignore
  // before dropping its reference. After a Reset, a later answer to the old question finds no
  // decision and does nothing.
  void Reset() {
    question.reset();
    if (job)
      job->Cancel();
    job.reset();
    if (decision) {
      webkit_policy_decision_ignore(decision);
      g_object_unref(decision);
    }
    decision = nullptr;
  }
  // Hands the held decision and its reference to the caller, who must use or ignore it and then
  // unref it. It returns null when Reset or an earlier answer already settled the decision, and
  // callers use that to drop a stale answer.
  WebKitPolicyDecision* TakeDecision() {
    WebKitPolicyDecision* d = decision;
    decision = nullptr;
    question.reset();
    return d;
  }
};

// The state is created lazily, and the destroy notify given to g_object_set_data_full deletes it.
// That happens when the data is replaced or cleared, or when the view is finalized.
ViewState* StateOf(WebKitWebView* view) {
  auto* state = static_cast<ViewState*>(g_object_get_data(G_OBJECT(view),
                                                          kStateKey));
  if (!state) {
    state = new ViewState();
    g_object_set_data_full(G_OBJECT(view), kStateKey, state,
                           [](gpointer s) { delete static_cast<ViewState*>(s); });
  }
  return state;
}

// Callback for soup_message_headers_foreach. It appends each name/value pair, converted to UTF-16,
// to the HeaderList passed as user data, and a repeated header name gives one entry per
// occurrence.
void AddHeader(const char* name, const char* value, gpointer list) {
  static_cast<HeaderList*>(list)->emplace_back(Utf8ToU16(name),
                                               Utf8ToU16(value));
}

// Loads the engine makes of the view's own content, which no handler serves.
bool Askable(const std::string& url) {
  return url.rfind("http:", 0) == 0 || url.rfind("https:", 0) == 0;
}

// Reads the whole body, then shows it at the request's own address.
void ServeBody(Ref<Browser> keep, std::shared_ptr<ResourceJob> job,
               std::string url, std::string mime, std::string charset,
               std::shared_ptr<std::string> body) {
  // Each read either appends its bytes to the one shared body string and asks for the next chunk,
  // or, when it comes back empty, hands the whole body to WebKit. The captured `keep` holds the
  // browser for the whole chain.
  job->Read(kReadSize, [keep, job, url, mime, charset,
                        body](std::string bytes) {
    WebKitWebView* view = static_cast<GtkBrowser*>(keep.get())->view();
    // A job replaced by Reset or by a newer Serve is no longer the view's job. Its chain then
    // stops here silently.
    if (!view || StateOf(view)->job != job)
      return;  // the view has gone, or another navigation took over
    if (!bytes.empty()) {
      body->append(bytes);
      ServeBody(keep, job, url, mime, charset, body);
      return;
    }
    ViewState* state = StateOf(view);
    // The job is cleared first and the URL is marked for bypass. When this load_bytes navigation
    // to `url` reaches OnDecidePolicy, it is let through once instead of being put to the handler
    // again.
    state->job.reset();
    state->bypass_url = url;
    // g_bytes_new copies the body, so unreffing after the load call drops only this function's
    // reference.
    GBytes* data = g_bytes_new(body->data(), body->size());
    webkit_web_view_load_bytes(view, data, mime.c_str(),
                               charset.empty() ? nullptr : charset.c_str(),
                               url.c_str());
    g_bytes_unref(data);
  });
}

// Builds a ResourceJob for the handler's answer, records it as the view's current job, and starts
// it. Both the head and read callbacks stop once the view's job is a different one.
void Serve(GtkBrowser* browser, const LoadAnswer& answer) {
  const std::string url = U16ToUtf8(answer.request.url);
  Ref<Browser> keep(browser);
  // The cell is filled with a weak reference once the job exists. This lets the head callback
  // reach the job without the sink, which the job owns, keeping the job alive in a cycle.
  auto cell = std::make_shared<std::weak_ptr<ResourceJob>>();
  ResourceJob::Sink sink;
  // This reports the failure to the browser with NetErrorText's message. Unlike the head callback,
  // it does not check whether the job is still the view's current one.
  sink.failed = [keep, url](int error) {
    keep->NotifyLoadError(error, Utf8ToU16(NetErrorText(error)),
                          Utf8ToU16(url));
  };
  sink.head = [keep, url, cell](const ResponseHead& head) {
    WebKitWebView* view = static_cast<GtkBrowser*>(keep.get())->view();
    std::shared_ptr<ResourceJob> job = cell->lock();
    if (!view || !job || StateOf(view)->job != job)
      return;
    // On a redirect the job is dropped and the browser loads the new address. That load is a fresh
    // navigation and goes through OnDecidePolicy again.
    if (!head.redirect_url.empty()) {
      StateOf(view)->job.reset();
      keep->LoadUrl(head.redirect_url);
      return;
    }
    // A missing type defaults to text/html. "text/html; charset=utf-8" splits into mime
    // "text/html" and charset "utf-8", because eq + 8 skips "charset=".
    std::string mime = head.mime_type.empty() ? "text/html" : head.mime_type;
    std::string charset;
    const size_t semi = mime.find(';');
    if (semi != std::string::npos) {
      const size_t eq = mime.find("charset=", semi);
      if (eq != std::string::npos)
        charset = mime.substr(eq + 8);
      mime.erase(semi);
    }
    ServeBody(keep, job, url, mime, charset, std::make_shared<std::string>());
  };
  AddRefStruct(answer.handler.get());
  auto job = std::make_shared<ResourceJob>(answer.handler.get(),
                                           answer.request, std::move(sink));
  *cell = job;
  // The job is stored before Start. A callback that runs during Start then finds it as the view's
  // current job instead of being dropped.
  StateOf(browser->view())->job = job;
  job->Start();
}

// Takes the held decision, and an answer whose decision was already settled is ignored. kProceed
// lets WebKit continue. The other kinds ignore WebKit's navigation and then cancel, replace or
// serve it themselves.
void OnAnswer(WebKitWebView* view, const LoadAnswer& answer) {
  ViewState* state = StateOf(view);
  WebKitPolicyDecision* decision = state->TakeDecision();
  if (!decision)
    return;
  GtkBrowser* browser = GtkBrowserForView(view);
  // When the browser is gone, even a proceed answer ends as ignore.
  if (answer.kind == LoadAnswer::kProceed || !browser) {
    if (browser)
      webkit_policy_decision_use(decision);
    else
      webkit_policy_decision_ignore(decision);
    g_object_unref(decision);
    return;
  }
  webkit_policy_decision_ignore(decision);
  g_object_unref(decision);
  Ref<Browser> keep(browser);
  switch (answer.kind) {
    case LoadAnswer::kCancel:
      // A cancel is reported to the browser as a load error with ERR_ABORTED.
      browser->NotifyLoadError(ERR_ABORTED, u"The load was cancelled.",
                               answer.request.url);
      break;
    case LoadAnswer::kReplace:
      // The bypass lets the replacement request's own navigation pass OnDecidePolicy without being
      // asked about a second time.
      state->bypass_url = U16ToUtf8(answer.request.url);
      browser->LoadRequest(answer.request);
      break;
    case LoadAnswer::kServe:
      Serve(browser, answer);
      break;
    default:
      break;
  }
}

// The handler had its say about a redirect: the load follows it, or goes to
// the address the handler chose instead.
void OnRedirectAnswer(WebKitWebView* view, const RequestData& target,
                      const std::string& from, const std::string& to) {
  // `to` is the address the handler chose. If it equals the redirect target and AskBeforeBrowse
  // does not cancel, WebKit follows the redirect. Otherwise the redirect is ignored, and a
  // different `to` is loaded in its place.
  ViewState* state = StateOf(view);
  WebKitPolicyDecision* decision = state->TakeDecision();
  if (!decision)
    return;
  GtkBrowser* browser = GtkBrowserForView(view);
  const std::string url = U16ToUtf8(target.url);
  if (browser && to == url && !AskBeforeBrowse(browser, target, true)) {
    webkit_policy_decision_use(decision);
    g_object_unref(decision);
    return;
  }
  webkit_policy_decision_ignore(decision);
  g_object_unref(decision);
  // Here `to == url` means AskBeforeBrowse cancelled, so the navigation simply stays stopped.
  if (!browser || to == url)
    return;
  // The original and redirected addresses are passed on before the new load. The new address is
  // marked both as bypass and as last_url, so its navigation passes unasked and a later redirect
  // compares against it.
  ExpectRedirectAway(view, {from, url});
  state->bypass_url = to;
  state->last_url = to;
  webkit_web_view_load_uri(view, to.c_str());
}

// Returning FALSE leaves the decision to WebKit's default handling. Returning TRUE means this
// handler answered now or holds the decision for a later answer. Only navigation actions are
// considered.
gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
    return FALSE;
  GtkBrowser* browser = static_cast<GtkBrowser*>(self);
  if (browser->closed())
    return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  const std::string url = uri ? uri : "";
  ViewState* state = StateOf(view);
  // The bypass is one-shot and is cleared on a match. A later navigation to the same address is
  // asked about again.
  if (!state->bypass_url.empty() && state->bypass_url == url) {
    state->bypass_url.clear();
    state->last_url = url;
    return FALSE;
  }
  RequestData rd;
  rd.url = Utf8ToU16(url);
  if (const char* method = webkit_uri_request_get_http_method(request))
    rd.method = Utf8ToU16(method);
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request))
    soup_message_headers_foreach(headers, AddHeader, &rd.headers);
  rd.resource_type = RT_MAIN_FRAME;
  rd.transition_type =
      TransitionOf(webkit_navigation_action_get_navigation_type(action));
  Ref<Browser> keep(browser);
  const bool redirect = webkit_navigation_action_is_redirect(action) != 0;
  // last_url is updated before any question is asked. For example, after a navigation to A, a
  // redirect to B gives from = A and url = B, and the next redirect compares against B.
  const std::string from = state->last_url;
  state->last_url = url;
  // The redirect is held only when there is a previous address that differs from the target and
  // the browser asks about redirects. Any earlier pending navigation is reset first.
  if (redirect && !from.empty() && from != url &&
      AsksAboutRedirects(browser)) {
    // WebKit waits for the decision before it follows the redirect.
    state->Reset();
    state->decision = WEBKIT_POLICY_DECISION(g_object_ref(decision));
    RequestData original;
    original.url = Utf8ToU16(from);
    original.resource_type = RT_MAIN_FRAME;
    state->question = AskRedirect(
        browser, original, url, [view, rd, from](std::string to) {
          OnRedirectAnswer(view, rd, from, to);
        });
    return TRUE;
  }
  // A true result means the browse is cancelled. The decision is ignored right away, and TRUE
  // tells WebKit it was handled.
  if (AskBeforeBrowse(browser, rd, redirect)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // A navigation with no view, a non-http(s) address, or a browser that does not ask about loads
  // goes ahead under WebKit's default handling.
  if (!browser->HasView() || !Askable(url) || !AsksAboutLoads(browser))
    return FALSE;
  state->Reset();  // a newer navigation replaces one still in question
  // The extra reference keeps the decision alive after this signal returns, so OnAnswer can still
  // use or ignore it later.
  state->decision = WEBKIT_POLICY_DECISION(g_object_ref(decision));
  state->question = AskBeforeLoad(
      browser, rd, [view](LoadAnswer answer) { OnAnswer(view, answer); });
  return TRUE;
}

}  // namespace

// Connects three handlers to the view. The browser pointer is passed as plain user data to the
// first two.
void ConnectRequestHandler(GtkBrowser* browser, WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), browser);
  g_signal_connect(
      view, "web-process-terminated",
      G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason reason,
                     gpointer self) {
        GtkBrowser* browser = static_cast<GtkBrowser*>(self);
        // Ended on our own request: the browser is going anyway.
        if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
        Ref<Browser> keep(browser);
        // WebKit sees a killed process as crashed; only its own memory
        // watchdog is known to kill.
        TellProcessEnded(browser,
                         reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                             ? TS_PROCESS_WAS_KILLED
                             : TS_PROCESS_CRASHED);
      }),
      browser);
  // Whatever is still in question ends with the view.
  g_signal_connect(view, "destroy", G_CALLBACK(+[](GtkWidget* w, gpointer) {
                     // Clearing the data runs the destroy notify set in StateOf. That deletes the
                     // ViewState, whose destructor runs Reset.
                     g_object_set_data(G_OBJECT(w), kStateKey, nullptr);
                   }),
                   nullptr);
}

}  // namespace cefrt
