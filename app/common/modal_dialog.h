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
};

// A template without controls, titled and sized by the layout record r and
// centred on display's screen; untitled, of size 0 at 0, 0 without r.
DialogTemplate centred_dialog_template(const ControlResource* r, int display, DWORD style,
                                       DWORD exStyle);

// Runs the dialog modally over owner, centred on display's screen (-1: the
// current display), with state as its window state and param as the lParam
// of its WMSG_INIT_DIALOG. The value given to EndDialog; 2 when the loop
// ended without one; -1 when the window could not be made.
int run_modal_dialog(const modal_dialog& dialog, HWND owner, void* state, int display = -1,
                     LPARAM param = 0);

template <typename T>
int run_modal_dialog(const modal_dialog& dialog, HWND owner, T& state, int display = -1,
                     LPARAM param = 0) {
    return run_modal_dialog(dialog, owner, static_cast<void*>(&state), display, param);
}
