// The side bar's result pages (events, tags, pictures): one family built from
// one table, with the list of the current page, the page bar, the page text
// and, for events and tags, the pre-event and post-event choices.
#include <algorithm>
#include <cstdio>

#include "app/common/channel_names.h"
#include "app/common/dates.h"
#include "app/common/message_box.h"
#include "app/common/result_paging.h"
#include "app/common/rights.h"
#include "app/common/selection_state.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/core/search_hooks.h"
#include "app/playback/picture_step.h"
#include "app/playback/playback_controls.h"
#include "app/playback/playback_ids.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_page_parts.h"
#include "app/playback/sidebar_pages.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/start_play.h"
#include "app/playback/transport.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

using namespace sidebar_parts;

constexpr int kPageTextSize = 256;
constexpr int kEntryTextSize = 64;

// A null titleKey marks a page without this choice; CreatePage tests the key before it asks the
// layout for anything.
struct TitledCombo {
    intptr_t titleId;
    const char* titleKey;
    intptr_t comboId;
    const char* comboKey;
};

// One record describes a page completely, and the functions below take it as a parameter instead
// of branching on the page. PageOfMode finds a record by mode, so no two records may share one.
struct ResultPage {
    int kind;
    int mode;       // the playback mode of the result page
    int searchMode; // and of its search page
    intptr_t sheet;
    int searchPage;
    int resultPage;
    intptr_t backId;
    const char* backKey;
    intptr_t infoId;
    const char* infoKey;
    // CreatePage tests pre.titleKey alone to decide on both choices, so pre and post are filled in
    // or left empty together.
    TitledCombo pre;
    TitledCombo post;
    // The order is fixed by AddEntryRow: column 0 takes the channel, 1 the time or tag name, 2 the
    // play picture.
    list_column_desc columns[3];
};

const ResultPage kEvents{
    kResultKindSideEvents,
    kModeEventResult,
    kModeEvent,
    kIdSidebarSheet,
    kPageEventSearch,
    kPageEventResults,
    kIdEventBack,
    "eventresult_back",
    kIdEventPageInfo,
    "eventresult_page_info",
    {kIdEventPreTitle, "eventresult_prev_title", kIdEventPre, "eventresult_prev"},
    {kIdEventPostTitle, "eventresult_delay_title", kIdEventPost, "eventresult_delay"},
    {{"source", 0, nullptr}, {"starttime", 0, nullptr}, {"play", 0, nullptr}},
};
const ResultPage kTags{
    kResultKindSideTags,
    kModeTagResult,
    kModeTag,
    kIdSidebarSheet,
    kPageTagSearch,
    kPageTagResults,
    kIdTagBack,
    "tagresult_back",
    kIdTagPageInfo,
    "tagresult_page_info",
    {kIdTagPreTitle, "tagresult_prev_title", kIdTagPre, "tagresult_prev"},
    {kIdTagPostTitle, "tagresult_delay_title", kIdTagPost, "tagresult_delay"},
    {{"tagresult_channo", 0, nullptr},
     {"tagresult_tagname", 0, nullptr},
     {"tagresult_play", 0, nullptr}},
};
// Pictures have their own sheet and no pre or post choice, which is why the two titled combos are
// empty.
const ResultPage kPictures{
    kResultKindSidePictures,
    kModePictureResult,
    kModePicture,
    kIdPictureSheet,
    kPagePictureSearch,
    kPagePictureResults,
    kIdPicBack,
    "picresult_back",
    kIdPicPageInfo,
    "picresult_page_info",
    {0, nullptr, 0, nullptr},
    {0, nullptr, 0, nullptr},
    {{"picresult_channo", 0, nullptr},
     {"picresult_time", 0, nullptr},
     {"picresult_play", 0, nullptr}},
};

// Just the pointer is stored, so the source must stay alive until another is set or the state is
// reset. While it is null the result lists are filled with no rows.
const sidebar_result_source* g_source = nullptr;
// This and the next hold what sidebar_read_pre_post last took from the combos, which is the chosen
// index; -1 stands for no combo or no choice.
int g_preSeconds = -1;
int g_postSeconds = -1;

// Null for a mode that is not one of the three result modes, so callers have to test the answer
// before using it.
const ResultPage* PageOfMode(int mode) {
    for (const ResultPage* p : {&kEvents, &kTags, &kPictures})
        if (p->mode == mode) return p;
    return nullptr;
}

// Counts the record's y as the gap above it: y 5 and h 20 take 25. A null key or a missing record
// takes no space.
int Height(const char* key) {
    const ControlResource* r =
        key ? layout_record(kSidebarSection, key, playback_layout_from()) : nullptr;
    return r ? r->h + r->y : 0;
}

// A title's row: as tall as the taller of the title and its combo.
int RowHeight(const TitledCombo& c) {
    const ControlResource* title =
        layout_record(kSidebarSection, c.titleKey, playback_layout_from());
    const ControlResource* combo =
        layout_record(kSidebarSection, c.comboKey, playback_layout_from());
    if (!title) return 0;
    // The combo's y is relative to the title's top. A title with y 8 and h 20 beside a combo with
    // y 4 and h 30 takes 8 + max(20, 34) = 42.
    return title->y + std::max(title->h, combo ? combo->y + combo->h : 0);
}

void CreateTitledCombo(HWND page, const TitledCombo& c, int y) {
    const ControlResource* title =
        layout_record(kSidebarSection, c.titleKey, playback_layout_from());
    const ControlResource* combo =
        layout_record(kSidebarSection, c.comboKey, playback_layout_from());
    // A title without its combo, or the reverse, would be of no use, so both records are needed
    // before either control is made.
    if (!title || !combo) return;
    CreateStatic(page, c.titleId, title, title->x, y);
    CreateCombo(page, c.comboId, combo, combo->x, y + combo->y);
}

// Stacks list, page bar, page text and the two choices from the top down, with the back button at
// the foot. The heights of the lower parts are added up first, because the list gets whatever
// remains.
void CreatePage(HWND page, const ResultPage& p) {
    const PageBox box = PageBoxOf(page);
    const search_hooks& search = area_search();
    const int bar = search.page_bar_height();
    const bool prePost = p.pre.titleKey != nullptr;
    const ControlResource* back = layout_record(kSidebarSection, p.backKey, playback_layout_from());
    // Without the two choices, the back button's y from the layout serves as the space kept under
    // the page text.
    const int below =
        Height(p.infoKey) + (prePost ? RowHeight(p.pre) + RowHeight(p.post) : (back ? back->y : 0));
    // For a page from 0 to 600 with a bar of 40, 120 below it and a foot of 60, the list is 380
    // high. A part added to the page must be counted here too, or it overlaps the foot.
    const int e = box.B - box.T - bar - below - sidebar_list_foot();
    CreateResultList(page, box.L, box.T, box.W, e, p.columns);
    search.create_page_bar(page, box.L, box.T, box.W, e);
    int y = box.T + e + bar;
    if (const ControlResource* info =
            layout_record(kSidebarSection, p.infoKey, playback_layout_from())) {
        CreateStatic(page, p.infoId, info, info->x, y + info->y);
        y += info->y + info->h;
    }
    if (prePost) {
        CreateTitledCombo(
            page, p.pre,
            y + layout_record(kSidebarSection, p.pre.titleKey, playback_layout_from())->y);
        // RowHeight already includes the title's y, so that offset was added for the call alone
        // and y itself advances once per row.
        y += RowHeight(p.pre);
        if (layout_record(kSidebarSection, p.post.titleKey, playback_layout_from()))
            CreateTitledCombo(
                page, p.post,
                y + layout_record(kSidebarSection, p.post.titleKey, playback_layout_from())->y);
    }
    CreateFootButton(page, p.backId, p.backKey, "playback_back_bmp", false);
}

// The band of the page bar under the list, over the page's background.
void PaintPage(HWND page, HDC dc, const RECT* rc) {
    // The background goes first, since painting it later would cover the band.
    sidebar_paint_background(page, dc, rc);
    const HWND list = Child(page, kIdSidebarList);
    if (!Valid(list)) return;
    RECT box{};
    GetWindowRect(list, &box);
    // A caller may pass no DC; one is then fetched here and released at the end, while a DC passed
    // in stays the caller's to release.
    const HDC use = dc ? dc : GetClientDC(page);
    if (use == HDC_INVALID) return;
    area_search().paint_page_band(use, &box);
    if (!dc) ReleaseDC(use);
}

// "MM-DD HH:MM:SS" (day first where the date format is): the side bar is
// too narrow for the year, which the search's own range gives.
void EntryTime(int64_t time, char* text, size_t size) {
    const date_time_record r = seconds_to_date_time(time);
    const bool dayFirst = DateFormat == kDateDayMonthYear;
    // 7 March, 14:05:09 becomes "03-07 14:05:09", or "07-03 14:05:09" with the day first.
    std::snprintf(text, size, "%02d-%02d %02d:%02d:%02d", dayFirst ? r.day : r.month,
                  dayFirst ? r.month : r.day, r.hour, r.minute, r.second);
}

void AddEntryRow(HWND list, const ResultPage& p, int index, const sidebar_result_entry& e) {
    // A tag is listed only on a channel the user may play back.
    if (p.kind == kResultKindSideTags &&
        !check_user_right(static_cast<int>(kRightLocalPlayback), e.channel))
        return;
    ListViewItemRecord item{};
    // Holds the index in the whole result, not the row: the sixth entry of a third page of 100
    // rows keeps 205.
    item.value = index;
    item.height = get_display_font_height(CurrentDisplayIndex) * 2;
    const LRESULT row = SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
    // Both values count as failure, and the cells must not be set on a row that was not added.
    if (row == -1 || row == 0) return;
    char channel[kChannelShortNameSize] = {};
    format_channel_short_name(e.channel, channel);
    char second[kEntryTextSize] = {};
    // The name is cut to fit: kEntryTextSize leaves 63 bytes and the closing zero.
    if (p.kind == kResultKindSideTags)
        std::snprintf(second, sizeof second, "%s", e.name);
    else
        EntryTime(e.time, second, sizeof second);
    SetCell(list, row, 0, channel, nullptr);
    SetCell(list, row, 1, second, nullptr);
    SetCell(list, row, 2, "", &list_icons[0]);
}

// The selected index a refilled page starts with: its first entry, or
// while the slide show runs the one before it in the show's direction.
int FirstSelected(int display, const ResultPage& p, int page) {
    // On page 3 the first entry is 200. A show running forward starts from 199 and one running
    // backward from 201, so that its next step arrives at 200. Going forward on page 1 this gives
    // -1, which the clamp below must not touch.
    if (p.kind == kResultKindSidePictures && picture_autoplay_running())
        return playback_state_of(display).backward_active ? 100 * page - 99 : 100 * page - 101;
    return std::max(100 * page - 100, 0);
}

// Relists the current page from the source. The page number has to be set beforehand, as it
// decides which entries are asked for.
void Refill(int display, HWND page, const ResultPage& p) {
    const HWND list = Child(page, kIdSidebarList);
    if (!Valid(list)) return;
    const int count = playback_get_result_count(display);
    const int current = searchresult_get_page(p.kind);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    SendMessage(list, LISTVIEW_FREEZE, 1, 0);
    // With 250 results and 100 rows a page, page 3 gets min(100, 250 + 100 - 300) = 50 rows. A
    // page past the end gives zero or less, and the loop adds nothing.
    const int n = std::min(kListPageRows, count + kListPageRows - kListPageRows * current);
    for (int i = 0; i < n; ++i) {
        const int index = (current - 1) * kListPageRows + i;
        sidebar_result_entry e{};
        // An entry the source answers with anything but 0 is passed over, so the list can end up
        // shorter than n.
        if (g_source && g_source->entry && g_source->entry(p.kind, index, &e) == 0)
            AddEntryRow(list, p, index, e);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    SendMessage(list, LISTVIEW_SELECT_ITEM, 0, 0);
    // Comes after the row is selected, so this index stands even if selecting the row made the
    // list report a selection of its own.
    searchresult_set_selected(p.kind, FirstSelected(display, p, current));
}

// Brings list, page buttons and page text into line with the stored page number; the functions
// that change the page or the results end up here.
void Refresh(int display, HWND page, const ResultPage& p) {
    SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
    Refill(display, page, p);
    searchresult_update_page_buttons(page, p.kind);
    char text[kPageTextSize] = {};
    // The caption is a format for three integers in the order total, page, page count, and "ddd"
    // states those types for the check. Without a caption the text is set to empty.
    if (const ControlResource* info =
            layout_record(kSidebarSection, p.infoKey, playback_layout_from());
        info && info->caption)
        FormatChecked(text, sizeof text, info->caption, "ddd", playback_get_result_count(display),
                      searchresult_get_page(p.kind), searchresult_get_page_count(p.kind));
    SetDlgItemText(page, p.infoId, text);
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

// Must run before the first Refresh of a new result, otherwise the list would open on the page
// number left by the previous one.
void StartPages(int display, const ResultPage& p) {
    searchresult_set_page(p.kind, 1);
    searchresult_set_page_count(
        p.kind, result_page_count(playback_get_result_count(display), kListPageRows));
}

// Serves events and tags. The combos are filled before their default is chosen, because an index
// needs an entry to point at. Pictures have no combos and go through StartPages and Refresh
// directly.
void Init(int display, HWND page, const ResultPage& p) {
    StartPages(display, p);
    const search_hooks& search = area_search();
    search.fill_ahead(page, p.pre.comboId);
    SendDlgItemMessage(page, p.pre.comboId, COMBO_SET_CUR_INDEX, kPrePostDefault, 0);
    search.fill_delay(page, p.post.comboId);
    SendDlgItemMessage(page, p.post.comboId, COMBO_SET_CUR_INDEX, kPrePostDefault, 0);
    Refresh(display, page, p);
}

// The sheet's page index becomes the display's side-bar page, shown.
HWND ShowPage(int display, HWND window, intptr_t sheetId, int index) {
    const HWND page = sidebar_sheet_page(window, sheetId, index);
    // When the sheet has no such page, the display's recorded page is left as it was.
    if (!Valid(page)) return HWND_INVALID;
    sidebar_page_of(display) = page;
    return page;
}

// Kept apart from ShowPage so that a result page can be filled before it is brought to the front.
void Activate(HWND window, intptr_t sheetId, int index) {
    const HWND sheet = Child(window, sheetId);
    if (Valid(sheet)) SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
}

// Back from the event or tag results to their search page.
void BackToSearch(int display, const ResultPage& p) {
    // The clip is stopped while the result mode is still set; only then does the display return to
    // the search mode and page. The buttons come last because they have to match the new mode.
    const HWND window = get_playback_window_of(display);
    playback_stop_clip(display, window);
    // The playback state and the time bar control each hold the range, so both are put back to the
    // whole day, 0 to 24.
    playback_set_bar_hours(display, 0, 24);
    SendDlgItemMessage(window, kIdTimeBar, TRACKBAR_SET_TIME_RANGE, reinterpret_cast<WPARAM>("0"),
                       reinterpret_cast<LPARAM>("24"));
    playback_set_mode(display, p.searchMode);
    ShowPage(display, window, p.sheet, p.searchPage);
    Activate(window, p.sheet, p.searchPage);
    playback_update_buttons(display, window);
}

void OnCommand(HWND page, const ResultPage& p, WPARAM wParam, LPARAM lParam) {
    // The command carries no display, so the result pages act for the main one.
    const int d = MainDisplayIndex;
    const intptr_t id = LOWORD(wParam);
    // A nonzero high word is a control's notification rather than a plain command, and is ignored.
    if (HIWORD(wParam) != 0) return;
    const int current = searchresult_get_page(p.kind);
    const int pages = searchresult_get_page_count(p.kind);
    int wanted = current;
    switch (id) {
        case kPageFirstId:
            wanted = 1;
            break;
        case kPagePrevId:
            wanted = current > 1 ? current - 1 : current;
            break;
        case kPageNextId:
            // On page 3 of 3 this stays 3; the list is still refreshed below, just with the same
            // page.
            wanted = current < pages ? current + 1 : current;
            break;
        case kPageLastId:
            // An empty result may have 0 pages, but page numbers start at 1.
            wanted = std::max(pages, 1);
            break;
        case kPageGoId:
            // The lambda captures nothing, so it cannot carry p and finds the page's record again
            // through the display's mode when it is called.
            searchresult_goto_page(
                d, p.kind, page, wParam, lParam, [](int display, HWND to, WPARAM w, LPARAM l) {
                    (void)w;
                    (void)l;
                    if (const ResultPage* r = PageOfMode(playback_state_of(display).mode))
                        Refresh(display, to, *r);
                });
            return;
        default:
            if (id == p.backId) {
                if (p.kind == kResultKindSideEvents) sidebar_evres_back(d, page);
                if (p.kind == kResultKindSideTags) sidebar_tagres_back(d, page);
                if (p.kind == kResultKindSidePictures) sidebar_picres_back(d, page);
            }
            return;
    }
    searchresult_set_page(p.kind, wanted);
    Refresh(d, page, p);
}

// A result page's background has the band under its list.
constexpr window_tail kResultPageTail{window_kind::page, PaintPage, sidebar_forget_page, false,
                                      true};

// Creation and commands are handled here with the page's record; the other messages go to the
// shared tail, which also paints through PaintPage.
LRESULT ResultProc(const ResultPage& p, HWND page, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        CreatePage(page, p);
        return 0;
    }
    if (message == WMSG_COMMAND) {
        OnCommand(page, p, wParam, lParam);
        return 0;
    }
    return window_tail_proc(kResultPageTail, page, message, wParam, lParam);
}

} // namespace

void set_sidebar_result_source(const sidebar_result_source* source) {
    g_source = source;
}

const sidebar_result_source* sidebar_results_source() {
    return g_source;
}

sidebar_result_entry sidebar_result_at(int kind, int index) {
    sidebar_result_entry e{};
    // A failed call may have filled part of the record, so it is cleared. The caller gets the same
    // blank entry for a missing source and for a bad index.
    if (g_source && g_source->entry && g_source->entry(kind, index, &e) != 0) e = {};
    return e;
}

// Hands out a reference, so an assignment by the caller changes the stored choice.
int& sidebar_pre_event_seconds() {
    return g_preSeconds;
}

int& sidebar_post_event_seconds() {
    return g_postSeconds;
}

extern "C" {

LRESULT sidebar_evres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        // The controls have to exist before sidebar_evres_init fills the combos and the list.
        ResultProc(kEvents, page, message, wParam, lParam);
        sidebar_evres_init(MainDisplayIndex, page);
        return 0;
    }
    return ResultProc(kEvents, page, message, wParam, lParam);
}

LRESULT sidebar_tagres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_INIT_PAGE) {
        ResultProc(kTags, page, message, wParam, lParam);
        sidebar_tagres_init(MainDisplayIndex, page);
        return 0;
    }
    return ResultProc(kTags, page, message, wParam, lParam);
}

LRESULT sidebar_picres_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    // Creates the page without listing anything; sidebar_show_picture_results does the first
    // listing.
    return ResultProc(kPictures, page, message, wParam, lParam);
}

void sidebar_evres_init(int display, HWND page) {
    Init(display, page, kEvents);
}

void sidebar_tagres_init(int display, HWND page) {
    Init(display, page, kTags);
}

void sidebar_evres_refresh(int display, HWND page) {
    Refresh(display, page, kEvents);
}

void sidebar_tagres_refresh(int display, HWND page) {
    Refresh(display, page, kTags);
}

void sidebar_picres_refresh(int display, HWND page) {
    Refresh(display, page, kPictures);
}

void sidebar_evres_back(int display, HWND) {
    BackToSearch(display, kEvents);
}

void sidebar_tagres_back(int display, HWND) {
    BackToSearch(display, kTags);
}

void sidebar_picres_back(int display, HWND) {
    const HWND window = get_playback_window_of(display);
    // The slide show's timer is removed before its state is reset, so that no further tick steps
    // on to another picture after the return to the search page.
    if (Valid(window) && IsTimerInstalled(window, kTimerSlideShow))
        KillTimer(window, kTimerSlideShow);
    picture_autoplay_reset(display);
    playback_set_pane_state(display, 1, kPaneStopped);
    playback_set_mode(display, kModePicture);
    ShowPage(display, window, kIdPictureSheet, kPagePictureSearch);
    Activate(window, kIdPictureSheet, kPagePictureSearch);
    picture_update_play_buttons(display, window);
    picture_update_step_buttons(display, window, playback_current_entry());
}

// The mode is set first, since the page-number command looks the record up by mode. The page is
// filled before Activate, so it comes up with its rows in place.
void sidebar_show_event_results(int display) {
    const HWND window = get_playback_window_of(display);
    playback_set_mode(display, kModeEventResult);
    const HWND page = ShowPage(display, window, kIdSidebarSheet, kPageEventResults);
    if (!Valid(page)) return;
    sidebar_evres_init(display, page);
    Activate(window, kIdSidebarSheet, kPageEventResults);
    playback_update_buttons(display, window);
    searchresult_set_selected(kResultKindSideEvents, 0);
}

void sidebar_show_picture_results(int display) {
    const HWND window = get_playback_window_of(display);
    playback_set_mode(display, kModePictureResult);
    const HWND page = ShowPage(display, window, kIdPictureSheet, kPagePictureResults);
    if (!Valid(page)) return;
    StartPages(display, kPictures);
    sidebar_picres_refresh(display, page);
    Activate(window, kIdPictureSheet, kPagePictureResults);
    // Refresh may have stored the index before the first picture, even -1, when a show is running.
    // A new result starts at 0, and the current entry is set to match.
    searchresult_set_selected(kResultKindSidePictures, 0);
    playback_current_entry() = 0;
    // No picture can be shown: the recorder delivers none.
    if (search_kind_of(display) != kSearchKindPictures && !picture_autoplay_running())
        show_msg_box(window, "playback", "playback_err_nores", MSGBOX_ICON_INFO);
}

// Replaces both stored choices at once. A page without the combos, or a combo with nothing chosen,
// gives -1, so no choice from an earlier page survives.
void sidebar_read_pre_post(int display, HWND page, intptr_t preId, intptr_t postId) {
    (void)display;
    const auto value = [page](intptr_t id) {
        const HWND combo = Child(page, id);
        if (!Valid(combo)) return -1;
        const int v = static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0));
        return v < 0 ? -1 : v;
    };
    g_preSeconds = value(preId);
    g_postSeconds = value(postId);
}

void sidebar_refresh_result_page(int display, HWND page) {
    if (const ResultPage* p = PageOfMode(playback_state_of(display).mode))
        Refresh(display, page, *p);
}

void sidebar_show_result_page(int display, HWND page) {
    const int mode = playback_state_of(display).mode;
    if (mode == kModeGeneral || mode == kModeMulti) {
        sidebar_sync_calendar(display, page);
        return;
    }
    const ResultPage* p = PageOfMode(mode);
    if (!p) return;
    Refresh(display, page, *p);
    const int entry = playback_current_entry();
    // Turns the entry's index into a row of its page: with 100 rows a page, entry 205 selects row
    // 5. The page number itself is not changed, and an entry of -1 is taken as 0.
    SendDlgItemMessage(page, kIdSidebarList, LISTVIEW_SELECT_ITEM,
                       static_cast<WPARAM>(std::max(entry, 0) % kListPageRows), 0);
    // Refresh has just stored the page's first entry as selected, so the current entry must be
    // written after it.
    searchresult_set_selected(p->kind, std::max(entry, 0));
}

// Acts on an entry by the display's mode. The selection is stored before the switch because the
// picture case reads it back from there, and a negative index is stored as 0.
void sidebar_open_result_item(int display, int index) {
    const int mode = playback_state_of(display).mode;
    const int kind = playback_result_kind(mode);
    searchresult_set_selected(kind, std::max(index, 0));
    const HWND page = sidebar_page_of(display);
    const HWND window = get_playback_window_of(display);
    switch (mode) {
        case kModeEventResult:
            sidebar_read_pre_post(display, page, kIdEventPre, kIdEventPost);
            return;
        case kModeTagResult:
            // The combos are read before the tag is played, so the stored choices are current when
            // playback starts.
            sidebar_read_pre_post(display, page, kIdTagPre, kIdTagPost);
            playback_play_tag_entry(display, window);
            return;
        case kModePictureResult:
            playback_current_entry() = searchresult_get_selected(kResultKindSidePictures);
            // A return of 0 means the picture is shown; otherwise the buttons stay as they were.
            if (picture_show_current(display) == 0) picture_update_buttons(display);
            return;
        case kModeSmart:
        case kModeMulti:
            playback_play_selection(display, window);
            return;
        default:
            return;
    }
}

void sidebar_on_result_cell(int display, HWND list, int row) {
    // A row's value is its entry's index: the tag page leaves out the
    // entries the user may not play, so rows and entries need not match.
    const int value = Valid(list) ? static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_VALUE,
                                                                 static_cast<WPARAM>(row), 0))
                                  : -1;
    const int kind = playback_result_kind(playback_state_of(display).mode);
    // If the row yields no value, the index is worked out from its position: row 4 on page 3 of
    // 100 rows gives 204.
    sidebar_open_result_item(
        display, value >= 0 ? value : (searchresult_get_page(kind) - 1) * kListPageRows + row);
}

void sidebar_on_result_selection(int display, HWND list) {
    const int index = SelectedValue(list);
    if (index < 0) return;
    const playback_state& s = playback_state_of(display);
    const int kind = playback_result_kind(s.mode);
    int chosen = index;
    // The slide show moves on from the picture before the chosen one.
    if (s.mode == kModePictureResult && picture_autoplay_running())
        chosen += s.backward_active ? 1 : -1;
    searchresult_set_selected(kind, chosen);
}

// Goes by the list's selected row, and does nothing when there is none.
void sidebar_on_result_open(int display, HWND list) {
    const int index = SelectedValue(list);
    if (index >= 0) sidebar_open_result_item(display, index);
}
}

// Returns the search conditions of the three kinds to their defaults and forgets the source, so a
// source has to be set again before results can be listed. Page numbers and selections are not
// touched here.
void reset_sidebar_search_state() {
    sidebar_event_condition() = {};
    sidebar_tag_record() = {};
    sidebar_picture_criteria() = {};
    g_source = nullptr;
    g_preSeconds = -1;
    g_postSeconds = -1;
}
