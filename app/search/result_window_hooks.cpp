// The result windows' table and its stand-ins.
#include "app/search/result_window_hooks.h"

#include <atomic>

#include "app/common/message_box.h"
#include "app/search/export_dialog.h"
#include "app/search/log_result.h"
#include "app/search/statistics.h"
#include "app/search/vcasearch_pages.h"

namespace {

// An export that cannot run yet exported nothing: say so.
int ExportFailed(HWND owner) {
    char text[kExportErrorTextSize] = {};
    const int icon = export_error_text(kExportFailed, text);
    show_msg_box_text(owner, text, icon);
    return kExportFailed;
}

void OpenLogResults(HWND owner) {
    logresult_create(owner);
}
// The statistics pages tell the outcome of their report's export; the
// recorder exports nothing.
int PageExporter(int kind, HWND owner) {
    if (kind == kExportKindPeopleCounting) return traffic_report_export_error(owner, kExportFailed);
    if (kind == kExportKindHeatMap) return heatmap_report_export_error(owner, kExportFailed);
    return ExportFailed(owner);
}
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
    OpenLogResults,  ExportFailed, PageExporter, vcasearch_face_release_upload,
    NoContentChoice, StaysOpen,
};

void set_result_window_hooks(const result_window_hooks* hooks) {
    g_hooks.store(hooks ? hooks : &kResultWindowStandIn);
}

const result_window_hooks& result_windows() {
    return *g_hooks.load();
}
