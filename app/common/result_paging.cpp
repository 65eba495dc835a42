/*
 * Keeps the paging state of the result windows in globals and shows it in their page bar. One
 * entry per result kind holds page, page count and selection; one per view holds the checks, a
 * count and the total size. Setters ignore a kind or view out of range and keep pages at 1 or
 * above. Turning a page changes just the stored page, leaving the refill to the caller, while the
 * go-to box calls the refill itself. The page text and buttons are not updated by either, so they
 * must be refreshed after a change of page or count.
 */
#include "app/common/result_paging.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/message_box.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "searchresult";
constexpr int kPageTextSize = 256;
constexpr int kPageBoxTextSize = 16;
constexpr int kLockRefused = -20;
constexpr int kUnlockRefused = -21;

// Pages count from 1, while selected is an index from 0.
struct PageEntry {
    int page = 1;
    int page_count = 1;
    int selected = 0;
};
std::array<PageEntry, kResultKinds> g_pages{};

struct ViewChecks {
    std::array<int32_t, kResultMax> checks{};
    int count = 0;
    uint64_t total = 0;
};
std::array<ViewChecks, kResultViews> g_views{};
// Stays a valid kind, as its setter drops others, so it can be returned as a fallback without a
// check.
int g_currentKind = kResultKindFileList;
int g_thumbsPerPage = 0;

bool ValidKind(int kind) {
    return kind >= 0 && kind < kResultKinds;
}

// Reads go to kind 1 for a kind out of range.
const PageEntry& Read(int kind) {
    return g_pages[ValidKind(kind) ? kind : kResultKindFileList];
}

// A control the page does not have is skipped, so windows with a partial page bar can use the same
// code.
void Enable(HWND page, intptr_t id, bool enable) {
    const HWND control = GetDlgItem(page, id);
    if (control && control != HWND_INVALID)
        SendMessage(control, WMSG_ENABLE, enable ? TRUE : FALSE, 0);
}

void Focus(HWND page, intptr_t id) {
    const HWND control = GetDlgItem(page, id);
    if (control && control != HWND_INVALID) SetFocusChild(control);
}

} // namespace

// Rounds up: 250 results at 100 a page give 349 / 100 = 3 pages, 200 give 299 / 100 = 2. No
// results, or a page size not known yet, still count as one page.
int result_page_count(int count, int per) {
    if (per <= 0 || count <= 0) return 1;
    return std::max(1, (count + per - 1) / per);
}

// The current page is not pulled back when the count shrinks, so a caller that lowers the count
// must set the page too.
void searchresult_set_page_count(int kind, int count) {
    if (ValidKind(kind)) g_pages[kind].page_count = std::max(1, count);
}

int searchresult_get_page_count(int kind) {
    return Read(kind).page_count;
}

void searchresult_reset_kind(int kind) {
    if (ValidKind(kind)) g_pages[kind] = PageEntry{};
}

void searchresult_set_thumbs_per_page(int n) {
    g_thumbsPerPage = std::max(0, n);
}

int searchresult_thumbs_per_page() {
    return g_thumbsPerPage;
}

extern "C" {

// Clamped at the low end only; the page count is not consulted, so callers check the upper bound
// themselves.
void searchresult_set_page(int kind, int page) {
    if (ValidKind(kind)) g_pages[kind].page = std::max(1, page);
}

int searchresult_get_page(int kind) {
    return Read(kind).page;
}

int searchresult_turn_page(int kind, intptr_t id) {
    const int current = searchresult_get_page(kind);
    const int pages = searchresult_get_page_count(kind);
    switch (id) {
        case kPageFirstId:
            searchresult_set_page(kind, 1);
            return 1;
        case kPagePrevId:
            if (current < 2) return 0;
            searchresult_set_page(kind, current - 1);
            return 1;
        case kPageNextId:
            if (current >= pages) return 0;
            searchresult_set_page(kind, current + 1);
            return 1;
        case kPageLastId:
            searchresult_set_page(kind, std::max(1, pages));
            return 1;
        default:
            return -1;
    }
}

// The index of the page's first result: page 3 at 100 a page starts at 200.
int searchresult_page_offset(int kind, int per) {
    return per * (searchresult_get_page(kind) - 1);
}

void searchresult_set_selected(int kind, int index) {
    if (ValidKind(kind)) g_pages[kind].selected = std::max(0, index);
}

int searchresult_get_selected(int kind) {
    return Read(kind).selected;
}

// Item 5 on page 3 of the list is 5 + 200 = 205. An unknown view returns the item unchanged, and
// so do thumbnails while their page size is still 0.
int searchresult_absolute_index(int view, int item) {
    int per = 0, kind = 0;
    if (view == kResultViewThumbs) {
        per = g_thumbsPerPage;
        kind = kResultKindFileThumbs;
    } else if (view == kResultViewList) {
        per = kListPageRows;
        kind = kResultKindFileList;
    } else {
        return item;
    }
    if (item < 0 || item >= per) return item;
    const int index = item + searchresult_page_offset(kind, per);
    // Keeps the sum inside the check slots: on list page 41, item 0 would be 4000, one past the
    // last slot, so 0 is returned.
    return index < kResultMax ? index : item;
}

// A non-null checks must hold kResultMax flags whatever count says, since the whole array is
// copied.
void searchresult_set_checks(int view, int count, const int32_t* checks) {
    if (view < 0 || view >= kResultViews) return;
    g_views[view].count = count;
    // No flags given: none is checked, or a window opened after another
    // would show that one's checks.
    if (checks)
        std::copy_n(checks, kResultMax, g_views[view].checks.begin());
    else
        g_views[view].checks.fill(0);
}

// Fills kResultMax slots, not count of them, so the buffer must be that large. Pass null to ask
// for the count alone.
int searchresult_get_checks(int view, int32_t* checks) {
    if (view < 0 || view >= kResultViews) return g_views[kResultViewList].count;
    if (checks) std::copy(g_views[view].checks.begin(), g_views[view].checks.end(), checks);
    return g_views[view].count;
}

void searchresult_set_total_size(int view, uint64_t size) {
    if (view >= 0 && view < kResultViews) g_views[view].total = size;
}

uint64_t searchresult_get_total_size(int view) {
    return view >= 0 && view < kResultViews ? g_views[view].total : 0;
}

// The numbers returned index the page entries, so each must stay below kResultKinds.
int searchresult_result_kind(int search_kind) {
    switch (search_kind) {
        case 0:
            return 1;
        case 1:
            return 8;
        case 2:
            return 9;
        case 3:
            return 6;
        case 8:
            return 11;
        case 9:
            return 13;
        case 10:
            return 14;
        default:
            return g_currentKind;
    }
}

void searchresult_set_current_kind(int kind) {
    if (ValidKind(kind)) g_currentKind = kind;
}

int searchresult_current_kind(void) {
    return g_currentKind;
}

void searchresult_page_text(HWND page, int kind, int count) {
    const char* format = find_caption(kSection, "result");
    if (!format) return;
    const int current = searchresult_get_page(kind), pages = searchresult_get_page_count(kind);
    char text[kPageTextSize];
    // The arguments swap places, not the format's types: all three are ints, so "ddd" fits either
    // order.
    if (is_rtl_text_language())
        FormatChecked(text, sizeof text, format, "ddd", pages, current, count);
    else
        FormatChecked(text, sizeof text, format, "ddd", count, current, pages);
    const HWND control = GetDlgItem(page, kPageTextId);
    if (control && control != HWND_INVALID)
        SendMessage(control, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(text));
}

void searchresult_update_page_buttons(HWND page, int kind) {
    const int current = searchresult_get_page(kind), pages = searchresult_get_page_count(kind);
    // With a single page there is nowhere to go, so the whole bar goes dim and the focus moves to
    // the cancel button rather than staying on a disabled control.
    if (pages <= 1) {
        for (intptr_t id :
             {kPageBoxId, kPageGoId, kPageFirstId, kPagePrevId, kPageLastId, kPageNextId})
            Enable(page, id, false);
        Focus(page, kResultCancelId);
        return;
    }
    Enable(page, kPageBoxId, true);
    Enable(page, kPageGoId, true);
    // The comparison with >= also covers a page left beyond a count that has since shrunk.
    const bool first = current <= 1, last = current >= pages;
    Enable(page, kPageFirstId, !first);
    Enable(page, kPagePrevId, !first);
    Enable(page, kPageNextId, !last);
    Enable(page, kPageLastId, !last);
    // Off a bar end whose buttons just went dim, the focus moves inwards.
    if (first)
        Focus(page, kPageNextId);
    else if (last)
        Focus(page, kPagePrevId);
}

int searchresult_goto_page(int display, int kind, HWND page, WPARAM wParam, LPARAM lParam,
                           searchresult_refill refill) {
    // A value above 0xFFFF has bits set beyond the low word that carries the control's id; such
    // messages are not acted on.
    if (wParam > 0xFFFF) return -1;
    char text[kPageBoxTextSize] = {};
    const HWND box = GetDlgItem(page, kPageBoxId);
    if (box && box != HWND_INVALID)
        SendMessage(box, WMSG_GET_TEXT, sizeof text - 1, reinterpret_cast<LPARAM>(text));
    // Empty or non-numeric text gives 0. As stored pages start at 1, that never equals the current
    // page and ends in the error box below.
    const int wanted = atoi(text);
    if (wanted == searchresult_get_page(kind)) return -1;
    if (wanted >= 1 && wanted <= searchresult_get_page_count(kind)) {
        searchresult_set_page(kind, wanted);
        // Runs after the new page is stored, so the refill can read it through
        // searchresult_get_page.
        if (refill) refill(display, page, wParam, lParam);
        return 0;
    }
    show_msg_box(page, kSection, "searchresult_err_page", MSGBOX_ICON_INFO);
    // Puts the user back in the box to correct the number.
    Focus(page, kPageBoxId);
    return -1;
}

void searchresult_report_lock_error(HWND owner, int code) {
    const char* key = code == kUnlockRefused ? "file_unlock_err_cannot"
                      : code == kLockRefused ? "file_lock_err_cannot"
                                             : "file_opt_err";
    show_msg_box(owner, kSection, key, MSGBOX_ICON_ERROR);
}

void close_host_window(HWND window) {
    // The desktop is excluded so that the close message cannot reach it as a main window.
    if (!window || window == HWND_INVALID || window == __ov_hwnd_desktop || !IsWindow(window))
        return;
    const HWND main = GetMainWindowHandle(window);
    if (main && main != HWND_INVALID) SendMessage(main, WMSG_CLOSE, 0, 0);
}

} // extern "C"
