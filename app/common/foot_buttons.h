// The buttons at the foot of a window (OK, Cancel, Apply, Exit, Default,
// Copy and the like): each at its layout key's x, width and height, and in
// the dark band at the bottom, 45 above the client's bottom edge on a main
// output (display indexes 2 and 3) and 40 on an auxiliary one.
//
// A window lists them among its rows (app/common/control_rows.h), which
// create_rows places in the band of the display it is made on:
//
//   constexpr control_row kRows[] = {
//       ...,
//       foot_button("ok", DIALOG_ID_OK),
//       foot_button("cancel", DIALOG_ID_CANCEL),
//   };
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"
#include "app/common/control_rows.h"
#include "ov/ctrl/button.h"
#include "ov/dialog.h"
#include "ov/types.h"
#include "ov/window.h"

constexpr int kFootInsetMain = 45;
constexpr int kFootInsetAux = 40;
// The dark band the buttons sit in: 45 x 10 / 9 on a main output and
// 40 x 5 / 4 on an auxiliary one, 50 pixels either way.
constexpr int kFootBandHeight = 50;

// The foot buttons' style: a push button as wide as its caption needs.
constexpr DWORD kFootButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;

// The ids of the foot buttons every settings page may have (app_ids.h
// names the rest: kPageOkId, kPageApplyId, kPageCopyId, kPageExitId).
constexpr intptr_t kPageDefaultId = 4099;

// How far above the client bottom the foot buttons sit on display.
int foot_inset(int display);

// Their y in window's client coordinates on display.
int foot_button_y(HWND window, int display);

// A row of a foot button: the key's caption, x and size, the band's y.
constexpr control_row foot_button(const char* key, intptr_t id, DWORD style = kFootButtonStyle,
                                  DWORD exStyle = 0) {
    control_row row{key, BUTTON_CLASS_NAME, id, style, exStyle};
    row.place = row_place::foot;
    return row;
}
