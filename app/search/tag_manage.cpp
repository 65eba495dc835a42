/*
 * Shows the recorder's tags a page at a time and lets the user rename or delete one. Tags come
 * through a replaceable source, and the page number, page count and selection live in the shared
 * search-result state under the tag kind. Mouse and key input are both turned into a tag index,
 * the page's first index plus the row, which the edit and delete steps share. The state must be
 * set before a refresh, because the list, the page text and the buttons are drawn from it.
 */
#include "app/search/tag_manage.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/dates.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "app/core/playback_hooks.h"
#include "app/search/filemanage.h"
#include "app/search/result_bar.h"
#include "app/search/result_controls.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr char kSection[] = "tagmanage";
constexpr int kKind = kResultKindTags;
constexpr int kRows = kListPageRows;
constexpr int kPageTextSize = 128;
// The order is shared with kColumnTable, whose rows are placed by position, and the values also
// form the cell notification codes. Moving a column means changing both together.
enum Column { kChannel, kName, kTime, kSet, kDelete, kColumns };
constexpr int kSetCellNote = LISTVIEW_NOTE_CELL_BASE + kSet;
constexpr int kDeleteCellNote = LISTVIEW_NOTE_CELL_BASE + kDelete;
// The shared list icons of the edit and delete cells.
constexpr int kIconSet = 3;
constexpr int kIconDelete = 4;

constexpr DWORD kListStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | WSTYLE_BORDER | WSTYLE_VSCROLL;

const list_column_desc kColumnTable[kColumns] = {
    {"chan", 0, nullptr}, {"name", 0, nullptr},   {"time", 0, nullptr},
    {"set", 0, nullptr},  {"delete", 0, nullptr},
};

constexpr control_row kFootRows[] = {foot_button("cancel", DIALOG_ID_CANCEL)};
constexpr row_table kFootTable = row_table_of(kSection, kFootRows);

// The built-in source holds no tags: the count is 0, an entry is cleared and answers -1, and a
// removal fails. The page then opens with an empty list and needs no special case.
int NoTags() {
    return 0;
}
int NoEntry(int, tag_entry* out) {
    if (out) *out = tag_entry{};
    return -1;
}
int NoRemove(int) {
    return -1;
}
constexpr tag_source kRecorder{NoTags, NoEntry, NoRemove};
// Holds a pointer that each use loads anew, so a changed source takes effect at the next call. It
// is never null, because set_tag_source puts the recorder's own in place of null.
std::atomic<const tag_source*> g_source{&kRecorder};
// The display's playback mode of tag playback; whether the display was out
// of it when the page was set up (main thread only).
constexpr int kPlaybackModeTags = 9;
int g_notInPlayback = 1;

// The playback area's tag playback, unless a test gives its own.
constexpr tag_playback_view kAreaPlayback{
    [](int display) { return area_playback().playing_tag(display); },
    [](int display, int index) { area_playback().tag_deleted(display, index); },
};
std::atomic<const tag_playback_view*> g_playback{&kAreaPlayback};

int Count() {
    // The source's count is not taken as it comes: a negative one becomes 0 and a larger one stops
    // at kResultMax, which keeps page counts and row indexes in range.
    return std::clamp(g_source.load()->count(), 0, kResultMax);
}

RECT ListRect() {
    const ControlResource* r = layout_record(kSection, "listv");
    // A missing layout record gives an empty rectangle. tagmanage_init and Erase test for right >
    // left and then leave out the list and its band.
    return r ? RECT{r->x, r->y, r->x + r->w, r->y + r->h} : RECT{0, 0, 0, 0};
}

HWND List(HWND page) {
    return result_control(page, kTagListId);
}

// With an image the cell is flagged as a bitmap, otherwise it shows its text in white.
void SetCell(HWND list, LRESULT row, int column, const char* text, Bitmap* image = nullptr) {
    ListViewSubItemRecord cell{};
    cell.flags = image ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text);
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = image;
    SendMessage(list, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

int PageFirst() {
    // Pages count from 1 and tags from 0: with 10 rows a page, page 3 would begin at index 20. The
    // max keeps a page number of 0 from giving a negative index.
    return std::max(0, kRows * (searchresult_get_page(kKind) - 1));
}

void tagmanage_fill_list(HWND list) {
    if (!list) return;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    const int first = PageFirst();
    // The last page may be shorter than kRows. If the page starts past the last tag, this is zero
    // or negative and the loop does not run.
    const int rows = std::min(kRows, Count() - first);
    for (int r = 0; r < rows; ++r) {
        // Cleared for each row, so nothing of the previous tag shows through if the source leaves
        // a field unset.
        tag_entry tag{};
        g_source.load()->entry(first + r, &tag);
        ListViewItemRecord item{};
        item.value = r;
        item.height = IsAuxOutput(display) ? font * 3 / 2 : font * 2;
        const LRESULT row =
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
        // A row that could not be added is skipped with continue and not with return, so the list
        // still reaches the thaw below.
        if (row == -1 || row == 0) continue;
        char channel[kChannelShortNameSize] = "";
        // Channel 0 stands for no channel here, and its cell stays blank.
        if (tag.channel != 0) format_channel_short_name(tag.channel, channel);
        SetCell(list, row, kChannel, channel);
        // The spare zero byte ends a name that fills its whole field.
        char name[kTagNameMax + 1] = "";
        memcpy(name, tag.name, sizeof tag.name);
        SetCell(list, row, kName, name);
        char time[kListCellTextSize] = "";
        format_date_time(tag.time, time, sizeof time);
        SetCell(list, row, kTime, time);
        SetCell(list, row, kSet, "", &list_icons[kIconSet]);
        SetCell(list, row, kDelete, "", &list_icons[kIconDelete]);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    // Filling always selects the first row, in the list and in the shared state. A caller that
    // wants another row must select it afterwards.
    SendMessage(list, LISTVIEW_SELECT_ITEM, 0, 0);
    searchresult_set_selected(kKind, PageFirst());
}

void ShowPageText(HWND page) {
    const char* format = find_caption(kSection, "result");
    if (!format) return;
    const int current = searchresult_get_page(kKind), pages = searchresult_get_page_count(kKind);
    char text[kPageTextSize] = "";
    // In right-to-left languages the numbers go in reverse order, to suit a text read from the
    // other side. Three tags on page 1 of 1 go in as 1, 1, 3 instead of 3, 1, 1.
    if (is_rtl_text_language())
        FormatChecked(text, sizeof text, format, "ddd", pages, current, Count());
    else
        FormatChecked(text, sizeof text, format, "ddd", Count(), current, pages);
    result_set_text(page, kPageTextId, text);
}

// The signature is that of the callback searchresult_goto_page takes. The unused first parameter
// and the defaulted last two let the same function serve that call and the plain ones.
void tagmanage_refresh(int, HWND page, WPARAM = 0, LPARAM = 0) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    tagmanage_fill_list(List(page));
    ShowPageText(page);
    searchresult_update_page_buttons(page, kKind);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

int SelectedRow(HWND list) {
    // Stays -1 unless the list reports a selection, so callers only need to test for a negative
    // row.
    int value = -1;
    if (!list ||
        !SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&value)))
        return -1;
    return value;
}

// Hands the tag to the dialog through its shared values, which must all be set before
// tag_custom_create. That call returns once the dialog has ended, and only then is the result
// valid.
void tagmanage_edit_tag(HWND page, int index) {
    tag_entry tag{};
    g_source.load()->entry(index, &tag);
    tag_dialog_mode() = kTagDialogEdit;
    tag_dialog_index() = index;
    tag_dialog_not_in_playback() = g_notInPlayback;
    tag_record& record = tag_dialog_record();
    // Cleared first, so that no bytes of the tag edited before stay in the record.
    record = tag_record{};
    record.time = static_cast<int32_t>(tag.time);
    memcpy(record.name, tag.name, sizeof record.name);
    tag_custom_create(page);
    if (tag_dialog_result() != 0) return;
    tagmanage_fill_list(List(page));
    // Filling has put the selection on row 0, so the edited tag is selected again by its place on
    // the page: with 10 rows, index 23 is row 3.
    SendMessage(List(page), LISTVIEW_SELECT_ITEM, static_cast<WPARAM>(index % kRows), 0);
}

void tagmanage_delete_tag(int display, HWND page, int index) {
    // Only Yes deletes: no question shown, or a box closed another way,
    // is no consent.
    if (ask_yes_no(page, kSection, "tag_delete_ack") != MSGBOX_RESULT_YES) return;
    // Asked after the question is answered, since playback may have moved to another tag while the
    // box was open.
    if (g_playback.load()->playing_tag(display) == index) {
        show_msg_box(page, kSection, "tag_delete_playing", MSGBOX_ICON_INFO);
        return;
    }
    // Only a deletion the source made moves the page.
    if (g_source.load()->remove(index) != 0) {
        show_msg_box(page, "commons", "savefailed", MSGBOX_ICON_ERROR);
        return;
    }
    // The page count is renewed before the page, because the clamp below reads it. With 10 rows,
    // deleting index 20 as the only tag on page 3 asks for page 3 again and is held to page 2.
    searchresult_set_page_count(kKind, result_page_count(Count(), kRows));
    searchresult_set_page(kKind,
                          std::clamp(index / kRows + 1, 1, searchresult_get_page_count(kKind)));
    tagmanage_refresh(display, page);
    // Playback is told last, after the source has removed the tag, and with the index the tag had
    // before.
    g_playback.load()->tag_deleted(display, index);
}

int tagmanage_list_notify(HWND list, intptr_t, int code, uintptr_t data) {
    const HWND page = GetParent(list);
    int row = -1;
    if (code == LISTVIEW_NOTE_DBLCLK)
        row = SelectedRow(list);
    else if (code == kSetCellNote || code == kDeleteCellNote)
        row = static_cast<int>(static_cast<intptr_t>(data));
    else
        return 0;
    if (row < 0) return 0;
    const int index = PageFirst() + row;
    searchresult_set_selected(kKind, index);
    if (code == kDeleteCellNote)
        tagmanage_delete_tag(MainDisplayIndex, page, index);
    else
        tagmanage_edit_tag(page, index);
    return 0;
}

bool OnKey(int display, HWND page, int key) {
    // The edit key opens the dialog and the snapshot key deletes. Both act only while the list has
    // the focus; otherwise the key goes on to the common page handling.
    if (key != SCANCODE_NVR_EDIT && key != SCANCODE_NVR_SNAPSHOT) return false;
    const HWND list = List(page);
    if (!list || GetFocusChild(page) != list) return false;
    const int row = SelectedRow(list);
    if (row < 0) {
        show_msg_box(page, "commons", "itemselect", MSGBOX_ICON_INFO);
        // The key counts as handled even with no row selected, so it has no further effect after
        // the message.
        return true;
    }
    const int index = PageFirst() + row;
    searchresult_set_selected(kKind, index);
    if (key == SCANCODE_NVR_EDIT)
        tagmanage_edit_tag(page, index);
    else
        tagmanage_delete_tag(display, page, index);
    return true;
}

bool OnCommand(int display, HWND page, WPARAM wParam, LPARAM lParam) {
    const intptr_t id = LOWORD(wParam);
    // Tested before the notification code, so any command with the cancel id closes the page.
    if (id == DIALOG_ID_CANCEL) {
        close_host_window(page);
        return true;
    }
    if (HIWORD(wParam) != 0) return false;
    const int current = searchresult_get_page(kKind), pages = searchresult_get_page_count(kKind);
    switch (id) {
        case kPageFirstId:
            searchresult_set_page(kKind, 1);
            break;
        case kPagePrevId:
            // Already on the first page: the command is used up without a refresh, which would
            // move the selection back to the top.
            if (current <= 1) return true;
            searchresult_set_page(kKind, current - 1);
            break;
        case kPageNextId:
            if (current >= pages) return true;
            searchresult_set_page(kKind, current + 1);
            break;
        case kPageLastId:
            // With no tags there may be no pages, and the page number still has to be at least 1.
            searchresult_set_page(kKind, std::max(1, pages));
            break;
        case kPageGoId:
            searchresult_goto_page(display, kKind, page, wParam, lParam, tagmanage_refresh);
            // Leaves without the refresh below, since the page jump is given tagmanage_refresh to
            // call itself.
            return true;
        default:
            return false;
    }
    tagmanage_refresh(display, page);
    return true;
}

void tagmanage_init(int display, HWND page) {
    // The icons are loaded before the first fill, which puts their addresses into the cells.
    load_list_icons();
    playback_view_state view{};
    area_playback().get_view_state(display, &view);
    // Kept from the moment the page is set up, so edits made later pass on the mode of that time
    // and not the current one.
    g_notInPlayback = view.mode != kPlaybackModeTags ? 1 : 0;
    searchresult_set_selected(kKind, 0);
    // The page and its count come before the controls and the refresh, so a page left over from an
    // earlier visit cannot decide which tags are listed.
    searchresult_set_page(kKind, 1);
    searchresult_set_page_count(kKind, result_page_count(Count(), kRows));
    const RECT box = ListRect();
    if (box.right > box.left) {
        const HWND list =
            CreateWindowEx(LISTVIEW_CLASS_NAME, "List View", kListStyle, 0, kTagListId, box.left,
                           box.top, box.right - box.left, box.bottom - box.top, page, 0);
        // The callback is what turns double clicks and cell clicks into edits and deletions. It is
        // set only on a list that was really created.
        if (list != HWND_INVALID) SetNotificationCallback(list, tagmanage_list_notify);
        add_list_columns(page, kTagListId, kSection, kColumnTable, kColumns, 0);
        result_create_page_bar(page, box);
    }
    create_rows(page, kFootTable);
    if (const HWND cancel = result_control(page, DIALOG_ID_CANCEL)) SetFocusChild(cancel);
    tagmanage_refresh(display, page);
}

void Erase(HWND page, HDC dc, const RECT* rc) {
    // One DC, clipped to the erased rectangle, for the band too.
    const HDC own = dc ? dc : GetClientDC(page);
    paint_page_background(page, own, rc);
    const RECT box = ListRect();
    if (box.right > box.left) searchresult_paint_page_band(own, box);
    // Only a DC fetched here is released; one passed in still belongs to the caller.
    if (!dc) ReleaseDC(own);
}

constexpr window_tail kTail{.kind = window_kind::page, .background = Erase, .may_leave = true};

} // namespace

void set_tag_source(const tag_source* source) {
    // The source is not copied, so it must stay alive until another is set. Null brings back the
    // recorder's own.
    g_source.store(source ? source : &kRecorder);
}

void set_tag_playback_view(const tag_playback_view* view) {
    g_playback.store(view ? view : &kAreaPlayback);
}

extern "C" LRESULT filemanage_tag_page_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_PAGE:
            tagmanage_init(display, page);
            break;
        case WMSG_KEY_DOWN:
            if (OnKey(display, page, static_cast<int>(wParam))) return 0;
            break;
        case WMSG_COMMAND:
            if (OnCommand(display, page, wParam, lParam)) return 0;
            break;
        default:
            break;
    }
    // Keys and commands handled above return early. Everything else, the init message included,
    // ends in the handling shared by the result tabs.
    return result_tab_tail(page, message, wParam, lParam, kTail);
}
