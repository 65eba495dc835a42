/*
 * Places foot buttons by subtracting the display's inset from the window's client bottom edge.
 */
#include "app/common/foot_buttons.h"

#include "base/display_model.h"

int foot_inset(int display) {
    return IsAuxOutput(display) ? kFootInsetAux : kFootInsetMain;
}

int foot_button_y(HWND window, int display) {
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom - foot_inset(display);
}
