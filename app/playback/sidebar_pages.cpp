/*
 * Gives the event, tag and picture pages one shared behaviour, for searching and for results
 * alike: each page procedure hands its message unchanged to the same helper and returns its
 * answer. No state is kept here.
 */
#include "app/playback/sidebar_pages.h"

#include "app/playback/sidebar.h"
#include "ov/control.h"

namespace {

// The common handler's return value tells whether it took the message, and result carries its
// answer. DefaultPageProc sees a message only when the handler declines it, so the two do not both
// act on one.
LRESULT PlainPage(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (sidebar_common_message(page, message, wParam, lParam, &result)) return result;
    return DefaultPageProc(page, message, wParam, lParam);
}

} // namespace

extern "C" {

LRESULT sidebar_event_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return PlainPage(page, message, wParam, lParam);
}
LRESULT sidebar_evres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return PlainPage(page, message, wParam, lParam);
}
LRESULT sidebar_tag_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return PlainPage(page, message, wParam, lParam);
}
LRESULT sidebar_tagres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return PlainPage(page, message, wParam, lParam);
}
LRESULT sidebar_pic_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return PlainPage(page, message, wParam, lParam);
}
LRESULT sidebar_picres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return PlainPage(page, message, wParam, lParam);
}
void sidebar_on_result_cell(int, HWND, int) {}
void sidebar_on_result_selection(int, HWND) {}
void sidebar_on_result_open(int, HWND) {}
}
