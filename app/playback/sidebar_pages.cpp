#include "app/playback/sidebar_pages.h"

#include "app/playback/sidebar.h"
#include "ov/control.h"

namespace {

LRESULT PlainPage(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (sidebar_common_message(page, message, wParam, lParam, &result)) return result;
    return DefaultPageProc(page, message, wParam, lParam);
}

} // namespace

extern "C" {

LRESULT sidebar_dev_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return PlainPage(page, message, wParam, lParam);
}
void sidebar_dev_reset_filter(HWND) {}
}
