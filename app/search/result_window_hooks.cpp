// The result windows' table and its stand-ins.
#include "app/search/result_window_hooks.h"

#include <atomic>

#include "app/common/message_box.h"
#include "app/search/export_dialog.h"
#include "app/search/exporting_window.h"
#include "app/search/face_results.h"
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
// The face, plate and behaviour results' choice for their export.
void ResultContent(int* content, int* report) {
    if (content) *content = faceresult_exports().content;
    if (report) *report = faceresult_exports().plate_info;
}

std::atomic<const result_window_hooks*> g_hooks{&kResultWindowStandIn};

} // namespace

const result_window_hooks kResultWindowStandIn{
    OpenLogResults, exporting_create,        PageExporter, vcasearch_face_release_upload,
    ResultContent,  exporting_closes_dialog,
};

void set_result_window_hooks(const result_window_hooks* hooks) {
    g_hooks.store(hooks ? hooks : &kResultWindowStandIn);
}

const result_window_hooks& result_windows() {
    return *g_hooks.load();
}
