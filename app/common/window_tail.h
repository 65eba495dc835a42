// The procedure tail: what every dialog, modeless window and page does alike
// with the messages it does not handle itself, once. A procedure handles its
// own messages and hands the rest on:
//
//   constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background};
//   LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
//       switch (message) {
//           case WMSG_INIT_DIALOG: ...; break;
//           case WMSG_COMMAND: ...; break;
//       }
//       return window_tail_proc(kTail, dialog, message, wParam, lParam);
//   }
#pragma once

#include <cstdint>

#include "ov/types.h"

// What kind of window a procedure belongs to: what its close does and which
// default procedure takes the rest.
enum class window_kind : uint8_t {
    // Run by DialogBoxIndirectParam: a close ends the dialog; the rest goes to
    // DialogDefaultProc.
    modal_dialog,
    // A modeless main window: a close destroys it and cleans its thread up;
    // the rest goes to DefaultWindowProc.
    main_window,
    // A tab of a property sheet: only the background here; DefaultPageProc
    // paints, closes and destroys.
    page,
};

// An erase-background painter: dc 0 takes a client DC of the window, rc (may
// be null) is the screen rectangle the erase covers.
using background_painter = void (*)(HWND window, HDC dc, const RECT* rc);

struct window_tail {
    window_kind kind = window_kind::modal_dialog;
    // Null: the default procedure erases.
    background_painter background = nullptr;
    // Called at the close and the destruction (a page: at its destruction),
    // to forget the window (the handle other windows ask for); null: nothing.
    void (*forget)(HWND window) = nullptr;
    // A modal dialog closed with the code in the close's lParam (the
    // desktop's close-all code, a result) ends with it instead of 0.
    bool close_with_code = false;
    // A tab that may always be left: it answers the sheet's leave query
    // (kMsgPageMayLeave) with 1 and takes no sheet command.
    bool may_leave = false;
};

// The tail's answer to message: the background, an empty paint, the close,
// the controls destroyed with the window, and the kind's default procedure
// for everything else.
LRESULT window_tail_proc(const window_tail& tail, HWND window, int message, WPARAM wParam,
                         LPARAM lParam);
