// The modal-dialog launcher: a dialog sized and titled by its layout key,
// centred on its display's screen, run modally over its opener with its
// state (app/common/window_state.h) in the window.
//
//   constexpr modal_dialog kDialog{"newfolder", "win_newfolder", Proc};
//   int newfolder_open(HWND host) {
//       newfolder_state state{};
//       return run_modal_dialog(kDialog, host, state);
//   }
#pragma once

#include "app/common/layout.h"
#include "ov/dialog.h"
#include "ov/types.h"
#include "ov/window.h"

// The style of the menus' small dialogs: captioned, framed, no close box.
constexpr DWORD kModalDialogStyle = WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_BORDER;
constexpr DWORD kModalDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;

struct modal_dialog {
    // The layout section and its window key: the caption and size.
    const char* section;
    const char* key;
    WNDPROC proc;
    DWORD style = kModalDialogStyle;
    DWORD ex_style = kModalDialogExStyle;
    layout_source from = layout_source::main;
    // The key's caption titles the dialog; false: no title (a dialog whose
    // text says it all).
    bool titled = true;
    // Another key whose caption titles the dialog (an edit of what the
    // window key's caption calls new), in title_section (null: the dialog's
    // section); null or missing: the window key's caption.
    const char* title_key = nullptr;
    const char* title_section = nullptr;
    // At the window key's rectangle (screen coordinates) instead of centred.
    bool at_key = false;
};

// A template without controls, titled and sized by the layout record r and
// centred on display's screen; untitled, of size 0 at 0, 0 without r.
DialogTemplate centred_dialog_template(const ControlResource* r, int display, DWORD style,
                                       DWORD exStyle);

// Runs the dialog modally over owner, centred on display's screen (-1: the
// current display) or at its key's rectangle, with state as its window state and param as the
// lParam of its WMSG_INIT_DIALOG. The value given to EndDialog; 2 when the loop ended without one;
// -1 when the window could not be made.
int run_modal_dialog(const modal_dialog& dialog, HWND owner, void* state, int display = -1,
                     LPARAM param = 0);

// The same for a template of the caller's own (a dialog placed otherwise).
int run_modal_template(DialogTemplate t, HWND owner, WNDPROC proc, void* state, LPARAM param = 0);

template <typename T>
int run_modal_dialog(const modal_dialog& dialog, HWND owner, T& state, int display = -1,
                     LPARAM param = 0) {
    return run_modal_dialog(dialog, owner, static_cast<void*>(&state), display, param);
}
