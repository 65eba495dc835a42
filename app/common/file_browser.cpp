#include "app/common/file_browser.h"

#include <array>

#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/window.h"

extern "C" void file_browser_notify(HWND control, int code, file_chosen_handler handler) {
    if (code != LISTVIEW_NOTE_DBLCLK || !handler) return;
    const HWND page = IsWindow(control) ? GetParent(control) : HWND_INVALID;
    if (page == HWND_INVALID) return;
    std::array<char, kFileBrowserPathSize> path{};
    handler(MainDisplayIndex, page, path.data());
}
