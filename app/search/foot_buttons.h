// The row of buttons at the foot of the search pages and windows: 45 above
// the client's bottom edge on a main output, 40 on an auxiliary one.
#pragma once

#include "base/display_model.h"
#include "ov/window.h"

inline int foot_button_y(HWND window, int display) {
    constexpr int kAboveBottomMain = 45;
    constexpr int kAboveBottomAux = 40;
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom - (IsAuxOutput(display) ? kAboveBottomAux : kAboveBottomMain);
}
