// on_title_change through the adapter into a C++ handler, against a direct
// virtual call that passes the browser with one reference pair. Each counts
// its heap allocations per call.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>

#include "bench/micro/alloc_count.h"
#include "bench/micro/counted_struct.h"
#include "include/capi/cef_browser_capi.h"
#include "include/capi/cef_handlers_capi.h"
#include "include/cef_browser.h"
#include "include/cef_handlers.h"
#include "libcef_dll/bridge.h"

namespace {

class TitleHandler : public CefDisplayHandler {
 public:
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override {
    benchmark::DoNotOptimize(browser.get());
    benchmark::DoNotOptimize(title.Length());
  }
  IMPLEMENT_REFCOUNTING(TitleHandler);
};

struct Fixture {
  CountedStruct<cef_browser_t> browser;
  CefString title{"登录 Quillbook"};
  CefRefPtr<CefDisplayHandler> handler{new TitleHandler()};
};

Fixture& Shared() {
  static Fixture* fixture = new Fixture();
  return *fixture;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs_per_call"] =
      static_cast<double>(AllocationsSoFar() - before) /
      static_cast<double>(state.iterations());
}

void BM_TitleChange_Floor(benchmark::State& state) {
  Fixture& f = Shared();
  // The library-side browser as the program sees it.
  f.browser.structure.base.add_ref(&f.browser.structure.base);
  CefRefPtr<CefBrowser> browser =
      Bridge<CefBrowser>::FromLibrary(&f.browser.structure);
  CefDisplayHandler* handler = f.handler.get();
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    benchmark::DoNotOptimize(handler);
    handler->OnTitleChange(browser, f.title);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_TitleChange_Floor)->Name("adapter/OnTitleChange/floor");

// What every adapter call must do, and no more: hold the handler for the
// call (a reference pair), wrap the browser in a new proxy that takes over
// the structure's reference (one allocation), and move that proxy into the
// handler's argument, as the adapter does, so that no further pair is made.
void BM_TitleChange_Required(benchmark::State& state) {
  Fixture& f = Shared();
  cef_browser_t* structure = &f.browser.structure;
  CefDisplayHandler* handler = f.handler.get();
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    benchmark::DoNotOptimize(handler);
    structure->base.add_ref(&structure->base);
    CefRefPtr<CefBrowser> browser =
        Bridge<CefBrowser>::FromLibrary(structure);
    CefRefPtr<CefDisplayHandler> held(handler);
    held->OnTitleChange(std::move(browser), f.title);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_TitleChange_Required)->Name("adapter/OnTitleChange/required");

void BM_TitleChange_Adapter(benchmark::State& state) {
  Fixture& f = Shared();
  cef_display_handler_t* adapter =
      Bridge<CefDisplayHandler>::ToLibrary(f.handler);
  cef_browser_t* browser = &f.browser.structure;
  const cef_string_t* title = f.title.Record();
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) {
    benchmark::DoNotOptimize(adapter);
    // The browser argument carries a reference for the program.
    browser->base.add_ref(&browser->base);
    adapter->on_title_change(adapter, browser, title);
  }
  ReportAllocations(state, before);
  adapter->base.release(&adapter->base);
}
BENCHMARK(BM_TitleChange_Adapter)->Name("adapter/OnTitleChange/measured");

}  // namespace
