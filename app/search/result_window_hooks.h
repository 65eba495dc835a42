// What the log search and the export dialog ask of the windows that show and
// export results and of the pages that export their own reports (the
// searching window's side of the search area). Those register their table at start-up; until they
// do, the stand-ins answer: the log result window opens, and an export reports that it failed
// rather than that it was done. The statistics pages' exporters and the face page's upload are the
// pages' own.
#pragma once

#include "ov/types.h"

struct result_window_hooks {
    // The modal log result window over owner for the last log search.
    void (*open_log_results)(HWND owner);
    // The modal exporting window over owner for the current export kind; it
    // tells the user the outcome and answers its code (0 done).
    int (*run_exporting)(HWND owner);
    // The people-counting (kind 11) or heat-map (kind 12) page's exporter,
    // which tells the outcome too.
    int (*run_page_exporter)(int kind, HWND owner);
    // Frees the face search page's picture chosen for upload (kind 10).
    void (*release_upload)(void);
    // The picture result window's export content choice and report flag
    // (kinds 13 and 15).
    void (*export_content)(int* content, int* report);
    // Whether the export dialog closes itself after an export (the exporting
    // window ended one that asks so, and no tag dialog is open).
    bool (*closes_after_export)(void);
};

extern const result_window_hooks kResultWindowStandIn;

void set_result_window_hooks(const result_window_hooks* hooks);
const result_window_hooks& result_windows();
