// Where the live view finds its pop-ups.
#include "app/core/live_view_popups.h"

#include <array>

#include "base/display_model.h"
#include "ov/preview.h"

namespace {

struct PopupSlot {
    int mode;
    HWND window;
};

std::array<PopupSlot, 7> g_popups{{
    {PREVIEW_MODE_COLOR_PANEL, HWND_INVALID},
    {PREVIEW_MODE_OUTPUT_MODE, HWND_INVALID},
    {PREVIEW_MODE_COPY_DIALOG, HWND_INVALID},
    {PREVIEW_MODE_STRATEGY, HWND_INVALID},
    {kPopupIpcInfo, HWND_INVALID},
    {kPopupLoginMain, HWND_INVALID},
    {kPopupLoginAux, HWND_INVALID},
}};

PopupSlot* Find(int mode) {
    for (PopupSlot& slot : g_popups)
        if (slot.mode == mode) return &slot;
    return nullptr;
}

} // namespace

extern "C" {

HWND preview_popup_window(int mode) {
    const PopupSlot* slot = Find(mode);
    return slot ? slot->window : HWND_INVALID;
}

void set_preview_popup_window(int mode, HWND window) {
    if (PopupSlot* slot = Find(mode)) slot->window = window;
}

HWND get_login_dialog_window(int display) {
    return preview_popup_window(display == MainDisplayIndex ? kPopupLoginMain : kPopupLoginAux);
}

void reset_preview_popups(void) {
    for (PopupSlot& slot : g_popups)
        slot.window = HWND_INVALID;
}

} // extern "C"
