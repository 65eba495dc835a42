// The result windows' table and its stand-ins.
#include "app/search/result_window_hooks.h"

#include <atomic>

namespace {

// An export that cannot run did not export anything.
constexpr int kExportFailed = -1;

void NoLogResults(HWND) {}
int ExportingNotBuilt(HWND) {
    return kExportFailed;
}

std::atomic<const result_window_hooks*> g_hooks{&kResultWindowStandIn};

} // namespace

const result_window_hooks kResultWindowStandIn{NoLogResults, ExportingNotBuilt};

void set_result_window_hooks(const result_window_hooks* hooks) {
    g_hooks.store(hooks ? hooks : &kResultWindowStandIn);
}

const result_window_hooks& result_windows() {
    return *g_hooks.load();
}
