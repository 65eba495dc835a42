// What the log search and the export dialog ask of the windows that show and
// export results (the searching window's side of the search area). Those
// windows register their table at start-up; until they do, the stand-ins
// answer: no log result window opens, and an export reports that it failed
// rather than that it was done.
#pragma once

#include "ov/types.h"

struct result_window_hooks {
    // The modal log result window over owner for the last log search.
    void (*open_log_results)(HWND owner);
    // The modal exporting window over owner for the current export kind: the
    // export's result code (0 done; see export_error_text).
    int (*run_exporting)(HWND owner);
};

extern const result_window_hooks kResultWindowStandIn;

void set_result_window_hooks(const result_window_hooks* hooks);
const result_window_hooks& result_windows();
