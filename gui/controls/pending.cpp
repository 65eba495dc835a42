// Seams of the controls folder: calls the controls make into the dialog code,
// which is not built yet. Each has its final name and its simplest answer; the
// work that builds dialogs moves them to gui/dialogs.
#include "ov/dialog.h"

extern "C" {

// Stands in for the dialog's default push button look-up: no default button.
HWND GetDlgDefPushButton(HWND) {
    return 0;
}

// Stands in for the dialog's group navigation: the focus stays where it is.
HWND GetNextDlgGroupItem(HWND, HWND control, BOOL) {
    return control;
}
}
