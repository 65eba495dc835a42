// A window's state: one struct per window, reached from the window itself
// (as a control's state is) instead of file globals. It is kept in the
// window's first additional data word:
// - a modal dialog's state lives in its opener's frame for as long as the
//   dialog runs: run_modal_dialog (app/common/modal_dialog.h) hands it to the
//   window through the template, so every message from WMSG_CREATE on finds
//   it, and it is gone with the loop;
// - a modeless window's state is made with the window and freed at its
//   WMSG_DESTROY (new_window_state, delete_window_state);
// - a tab of a property sheet reaches its window's state through
//   sheet_tab_owner (app/common/property_sheet.h).
// Only a handle that other windows ask for ("is the dialog open?") stays a
// global of the window's file.
//
//   struct login_state { Bitmap title; int selected_user; };
//   LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
//       login_state* s = window_state<login_state>(dialog);
//       ...
//   }
#pragma once

#include <new>

#include "ov/types.h"
#include "ov/window.h"

// The state of window, null for a window without one (or no window).
template <typename T> T* window_state(HWND window) {
    if (!IsWindow(window)) return nullptr;
    return reinterpret_cast<T*>(GetWindowAdditionalData(window));
}

// Makes a zero-initialised state the window's own; null (and the window
// without state) when memory runs short.
template <typename T> T* new_window_state(HWND window) {
    T* state = new (std::nothrow) T{};
    SetWindowAdditionalData(window, reinterpret_cast<uintptr_t>(state));
    return state;
}

// Frees the state new_window_state made; the word is cleared so a late
// message finds no state instead of freed memory.
template <typename T> void delete_window_state(HWND window) {
    delete window_state<T>(window);
    SetWindowAdditionalData(window, 0);
}
