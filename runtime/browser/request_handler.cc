/*
 * Carries the runtime's navigation questions to the program's C request handler and carries its
 * answers back. The synchronous calls get the handler through HandlerOf, call one hook and release
 * it. AskBeforeLoad and AskRedirect keep their state in a shared object, and only the returned
 * pointer owns it strongly. The IO-thread steps and the UI-thread reply hold weak pointers, so
 * dropping that pointer silences every later step. A load goes through on_before_resource_load,
 * answered at once or later through a RequestCallback, then get_resource_handler, then a
 * comparison with the original request.
 */
#include "runtime/browser/request_handler.h"

#include <atomic>
#include <utility>

#include "include/capi/cef_callbacks_capi.h"
#include "include/capi/cef_handlers_capi.h"
#include "include/capi/cef_string_capi.h"
#include "runtime/base/counted.h"
#include "runtime/base/text.h"
#include "runtime/base/function_task.h"
#include "runtime/browser/browser.h"
#include "runtime/browser/resource_job.h"

namespace cefrt {

namespace {

using RequestHandler = cef_request_handler_t;

// Null for a missing or closed browser; otherwise a handler reference that the caller gives back
// with ReleaseStruct, or that Question releases when it goes.
RequestHandler* HandlerOf(Browser* browser) {
  return browser && !browser->closed()
             ? Handler(browser->client(), &cef_client_t::get_request_handler)
             : nullptr;
}

// Answers once, from any thread.
class RequestCallback : public CountedStruct<cef_request_callback_t> {
 public:
  explicit RequestCallback(std::function<void(bool)> answer)
      : CountedStruct("cef_request_callback_t"), answer_(std::move(answer)) {
    s().cont = [](cef_request_callback_t* s, int allow) CEF_CALLBACK {
      Answer(s, allow != 0);
    };
    s().cancel = [](cef_request_callback_t* s) CEF_CALLBACK {
      Answer(s, false);
    };
  }

 private:
  ~RequestCallback() override = default;
  static void Answer(cef_request_callback_t* s, bool allow) {
    RequestCallback* self = From<RequestCallback>(s);
    // The exchange lets only the first cont or cancel, from whichever thread, run answer_; later
    // calls and a null self do nothing.
    if (self && !self->used_.exchange(true))
      self->answer_(allow);
  }
  const std::function<void(bool)> answer_;
  std::atomic<bool> used_{false};
};

// One AskBeforeLoad: original stays as asked, request is the copy the handler may edit, and done
// is emptied once it has run.
struct Question {
  Ref<Browser> browser;
  RequestHandler* handler = nullptr;  // one reference
  RequestData original;
  cef_request_t* request = nullptr;   // one reference; the handler may change it
  std::function<void(LoadAnswer)> done;

  ~Question() {
    ReleaseStruct(request);
    ReleaseStruct(handler);
  }
};

// Proceed and cancel carry the original request, so only replace and serve carry the handler's
// changes. done is moved out before it runs, so a second Answer, or one after the question was
// dropped, calls nothing.
void Answer(const std::shared_ptr<Question>& q, LoadAnswer answer) {
  if (answer.kind == LoadAnswer::kProceed || answer.kind == LoadAnswer::kCancel)
    answer.request = q->original;
  std::weak_ptr<Question> weak = q;
  PostToUi([weak, answer] {
    if (std::shared_ptr<Question> question = weak.lock()) {
      if (question->done) {
        auto done = std::move(question->done);
        question->done = nullptr;
        done(answer);
      }
    }
  });
}

// The request as the handler left it decides how the load goes on.
void AfterBeforeLoad(const std::shared_ptr<Question>& q) {
  RequestData changed = ReadRequest(q->request);
  RequestHandler* h = q->handler;
  LoadAnswer answer;
  // A resource handler, asked only while the browser is open, wins over any change to the request;
  // the deleter releases its reference with the answer's last copy.
  if (Offers(h, &RequestHandler::get_resource_handler) &&
      !q->browser->closed()) {
    cef_resource_handler_t* served = h->get_resource_handler(
        h, q->browser->Share(), q->browser->NewFrame(),
        NewReadOnlyRequest(changed));
    if (served) {
      answer.kind = LoadAnswer::kServe;
      answer.handler.reset(served, [](cef_resource_handler_t* r) {
        ReleaseStruct(r);
      });
      answer.request = changed;
      Answer(q, answer);
      return;
    }
  }
  // Only url and headers are compared: adding a header gives kReplace, while no change leaves
  // kProceed, which Answer fills with the original.
  if (changed.url != q->original.url ||
      changed.headers != q->original.headers) {
    answer.kind = LoadAnswer::kReplace;
    answer.request = changed;
  }
  Answer(q, answer);
}

// Runs on the IO thread; without the hook, or with the browser closed, it goes straight to the
// resource-handler step.
void BeforeLoad(const std::shared_ptr<Question>& q) {
  RequestHandler* h = q->handler;
  if (!Offers(h, &RequestHandler::on_before_resource_load) ||
      q->browser->closed()) {
    AfterBeforeLoad(q);
    return;
  }
  std::weak_ptr<Question> weak = q;
  // The callback's answer is posted back to the IO thread and resumes only if the question still
  // lives: true continues, false cancels.
  auto* callback = new RequestCallback([weak](bool allow) {
    PostToIo([weak, allow] {
      std::shared_ptr<Question> question = weak.lock();
      if (!question)
        return;
      if (allow) {
        AfterBeforeLoad(question);
      } else {
        LoadAnswer cancel;
        cancel.kind = LoadAnswer::kCancel;
        Answer(question, cancel);
      }
    });
  });
  // The call takes one reference to the request with it, so one is added to keep the question's
  // own.
  AddRefStruct(q->request);
  const cef_return_value_t rv = h->on_before_resource_load(
      h, q->browser->Share(), q->browser->NewFrame(), q->request,
      callback->Give());
  // Continue and cancel answer now; for RV_CONTINUE_ASYNC the callback answers later, and Answer's
  // emptied done keeps any further reply from reaching the caller.
  if (rv == RV_CONTINUE) {
    AfterBeforeLoad(q);
  } else if (rv == RV_CANCEL) {
    LoadAnswer cancel;
    cancel.kind = LoadAnswer::kCancel;
    Answer(q, cancel);
  }
  // RV_CONTINUE_ASYNC: the callback goes on.
}

}  // namespace

// Any nonzero return from on_before_browse cancels; without a handler or hook the navigation goes
// on.
bool AskBeforeBrowse(Browser* browser, const RequestData& request,
                     bool is_redirect) {
  RequestHandler* h = HandlerOf(browser);
  bool cancel = false;
  if (Offers(h, &RequestHandler::on_before_browse))
    cancel = h->on_before_browse(h, browser->Share(), browser->NewFrame(),
                                 NewReadOnlyRequest(request),
                                 is_redirect ? 1 : 0) != 0;
  ReleaseStruct(h);
  return cancel;
}

void TellProcessEnded(Browser* browser, cef_termination_status_t status) {
  RequestHandler* h = HandlerOf(browser);
  if (Offers(h, &RequestHandler::on_render_process_terminated))
    h->on_render_process_terminated(h, browser->Share(), status);
  ReleaseStruct(h);
}

bool AsksAboutLoads(Browser* browser) {
  RequestHandler* h = HandlerOf(browser);
  const bool asks = Offers(h, &RequestHandler::on_before_resource_load) ||
                    Offers(h, &RequestHandler::get_resource_handler);
  ReleaseStruct(h);
  return asks;
}

// Even without a handler, or when the post fails, the reply goes through Answer on the UI thread,
// as kProceed with the original request.
std::shared_ptr<void> AskBeforeLoad(Browser* browser,
                                    const RequestData& request,
                                    std::function<void(LoadAnswer)> done) {
  auto q = std::make_shared<Question>();
  q->browser = Ref<Browser>(browser);
  q->handler = HandlerOf(browser);
  q->original = request;
  q->request = NewRequest(request);
  q->done = std::move(done);
  if (!q->handler) {
    Answer(q, LoadAnswer());
    return q;
  }
  std::weak_ptr<Question> weak = q;
  if (!PostToIo([weak] {
        if (std::shared_ptr<Question> question = weak.lock())
          BeforeLoad(question);
      }))
    Answer(q, LoadAnswer());
  return q;
}

bool AsksAboutRedirects(Browser* browser) {
  RequestHandler* h = HandlerOf(browser);
  const bool asks = Offers(h, &RequestHandler::on_resource_redirect);
  ReleaseStruct(h);
  return asks;
}

std::shared_ptr<void> AskRedirect(Browser* browser, const RequestData& request,
                                  const std::string& new_url,
                                  std::function<void(std::string)> done) {
  struct Redirect {
    Ref<Browser> browser;
    RequestData request;
    std::string new_url;
    std::function<void(std::string)> done;
  };
  auto r = std::make_shared<Redirect>(
      Redirect{Ref<Browser>(browser), request, new_url, std::move(done)});
  std::weak_ptr<Redirect> weak = r;
  auto answer = [weak](std::string url) {
    PostToUi([weak, url] {
      std::shared_ptr<Redirect> redirect = weak.lock();
      if (redirect && redirect->done) {
        auto done = std::move(redirect->done);
        redirect->done = nullptr;
        done(url);
      }
    });
  };
  const bool posted = PostToIo([weak, answer] {
    std::shared_ptr<Redirect> redirect = weak.lock();
    if (!redirect)
      return;
    std::u16string url = Utf8ToU16(redirect->new_url);
    // The handler is looked up on the IO thread, so a browser closed in the meantime just keeps
    // new_url.
    RequestHandler* h = HandlerOf(redirect->browser.get());
    if (Offers(h, &RequestHandler::on_resource_redirect)) {
      cef_string_t in_out = {};
      ToCef(url, &in_out);
      h->on_resource_redirect(h, redirect->browser->Share(),
                              redirect->browser->NewFrame(),
                              NewReadOnlyRequest(redirect->request), &in_out);
      url = FromCef(&in_out);
      cef_string_utf16_clear(&in_out);
    }
    ReleaseStruct(h);
    // A handler that empties the address gets new_url instead, as does a failed post below.
    answer(url.empty() ? redirect->new_url : U16ToUtf8(url));
  });
  if (!posted)
    answer(new_url);
  return r;
}

}  // namespace cefrt
