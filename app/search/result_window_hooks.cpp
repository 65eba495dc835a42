// The result windows' table and its stand-ins.
#include "app/search/result_window_hooks.h"

#include <atomic>

#include "app/common/message_box.h"
#include "app/search/export_dialog.h"

namespace {

// An export that cannot run yet exported nothing: say so.
int ExportFailed(HWND owner) {
    char text[kExportErrorTextSize] = {};
    const int icon = export_error_text(kExportFailed, text);
    show_msg_box_text(owner, text, icon);
    return kExportFailed;
}

void NoLogResults(HWND) {}
int PageExporterNotBuilt(int, HWND owner) {
    return ExportFailed(owner);
}
void NothingToRelease() {}
void NoContentChoice(int* content, int* report) {
    if (content) *content = 0;
    if (report) *report = 0;
}
bool StaysOpen() {
    return false;
}

std::atomic<const result_window_hooks*> g_hooks{&kResultWindowStandIn};

} // namespace

const result_window_hooks kResultWindowStandIn{
    NoLogResults, ExportFailed, PageExporterNotBuilt, NothingToRelease, NoContentChoice, StaysOpen,
};

void set_result_window_hooks(const result_window_hooks* hooks) {
    g_hooks.store(hooks ? hooks : &kResultWindowStandIn);
}

const result_window_hooks& result_windows() {
    return *g_hooks.load();
}
