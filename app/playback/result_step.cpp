// Stepping through the side bar's event, tag and picture results: the
// bounds of a step, the entry shown on the result list (its page loaded
// when it lies on another) and the play of a tag entry.
#include <algorithm>

#include "app/common/message_box.h"
#include "app/common/option_tables.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/core/live_view.h"
#include "app/core/playback_hooks.h"
#include "app/playback/playback_state.h"
#include "app/playback/playback_window.h"
#include "app/playback/sidebar.h"
#include "app/playback/sidebar_search.h"
#include "app/playback/start_play.h"
#include "base/display_model.h"
#include "ov/ctrl/listview.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/preview.h"
#include "ov/window.h"

namespace {

constexpr int kCaptionSize = 256;

const option_entry kFirstEntry[] = {
    {"playback_err_switchfst_event", kModeEventResult},
    {"playback_err_switchfst_tag", kModeTagResult},
    {"playback_err_switchfst_pic", kModePictureResult},
};
const option_entry kLastEntry[] = {
    {"playback_err_switchlst_event", kModeEventResult},
    {"playback_err_switchlst_tag", kModeTagResult},
    {"playback_err_switchlst_pic", kModePictureResult},
};
constexpr int kEntryRows = 3;

// The caption is chosen by the display's current mode, so both tables need a row for each mode in
// which results are stepped.
void ShowEntryBox(int display, HWND window, const option_entry* table) {
    char text[kCaptionSize] = {};
    lookup_option_caption("playback", table, kEntryRows, playback_state_of(display).mode, text,
                          static_cast<int>(sizeof text));
    show_msg_box_text(window, text, MSGBOX_ICON_INFO);
}

} // namespace

extern "C" {

// Answers 0 for an index from 0 to count - 1. The negative test runs first: with count 0, index -1
// shows the first-entry box and index 0 the last-entry box.
int playback_check_entry_bounds(int display, HWND window, int index, int count) {
    if (index < 0) {
        ShowEntryBox(display, window, kFirstEntry);
        return -1;
    }
    if (index >= count) {
        ShowEntryBox(display, window, kLastEntry);
        return -1;
    }
    return 0;
}

// index counts through the whole result list, not the shown page. Kinds past the last paged one
// share the file list's page number.
void playback_select_result_item(int display, int kind, int index) {
    const int page = searchresult_get_page(kind > kResultKinds - 1 ? kResultKindFileList : kind);
    const HWND sidebar = sidebar_page_of(display);
    // Pages count from 1: if a page had 20 rows, page 2 would hold indexes 20 to 39, and index 25
    // would select row 5.
    if (index >= (page - 1) * kListPageRows && index <= page * kListPageRows - 1) {
        SendDlgItemMessage(sidebar, kIdSidebarList, LISTVIEW_SELECT_ITEM,
                           static_cast<WPARAM>(index % kListPageRows), 0);
        return;
    }
    // A file list entry on another page is left alone; only the paged kinds load a page here.
    if (kind > kResultKinds - 1) return;
    // A negative index goes to page 1; at 20 rows a page, index 45 would go to page 3.
    searchresult_set_page(kind, index < 0 ? 1 : index / kListPageRows + 1);
    sidebar_show_result_page(display, sidebar);
}

// The search's channel and range must be set before the record files are queried, and the query
// comes before the play request. A failed start returns before pane state and mode change, but the
// current entry, range and play window already hold the new tag.
void playback_play_tag_entry(int display, HWND window) {
    int& current = playback_current_entry();
    current = searchresult_get_selected(kResultKindSideTags);
    const sidebar_result_entry e = sidebar_result_at(kResultKindSideTags, current);
    const int32_t channels[kSearchChannelMax] = {e.channel};
    search_set_channels(display, 1, channels);
    // Seconds not chosen count as none.
    const int64_t pre = std::max(sidebar_pre_event_seconds(), 0);
    const int post = sidebar_post_event_seconds();
    const int64_t start = e.time - pre;
    // The to-event-end choice is compared before clamping. For a tag at 1000 with 5 seconds before
    // and 10 after, the range is 995 to 1010.
    const int64_t end = post == kPostToEventEnd ? e.end_time : e.time + std::max(post, 0);
    search_set_time_range(display, start, end);
    if (play_window_entry* w = play_window_of(display)) *w = {start, end};
    if (const int code = search_run_record_files(display); code != 0) {
        // A reported error stops the play only when the report answers non-zero; otherwise the
        // start is still tried.
        if (search_report_error(window, code) != 0) return;
    }
    if (const int code = playback_start_request(display); code != 0) {
        playback_report_play_error(display, window, code);
        return;
    }
    // playback_playing_tag needs both this pane state and the tag result mode set below.
    playback_set_pane_state(display, 1, kPanePlaying);
    playback_state_of(display).backward_active = 0;
    playback_set_mode(display, kModeTagResult);
    // Read again after the mode switch, so the entry matches the list's selection at this point.
    current = searchresult_get_selected(kResultKindSideTags);
    if (!IsWindow(get_playback_window_of(display))) {
        area_playback().open(GetPreviewWindow(CurrentDisplayIndex));
        return;
    }
    playback_reset_run_state(display);
    playback_refresh_after_play(display, window);
    playback_select_result_item(display, kResultKindSideTags, current);
}
}

int playback_playing_tag(int display) {
    const playback_state& s = playback_state_of(display);
    if (s.mode != kModeTagResult || s.pane_state[1] != kPanePlaying) return -1;
    return playback_current_entry();
}

// Deleting an entry before the selected one moves the later ones up: with 5 selected, deleting 2
// makes it 4. Deleting the selected entry or a later one changes neither number.
void playback_tag_deleted(int display, int index) {
    if (playback_state_of(display).mode != kModeTagResult) return;
    const int selected = searchresult_get_selected(kResultKindSideTags);
    if (index >= selected) return;
    --playback_current_entry();
    searchresult_set_selected(kResultKindSideTags, std::max(0, selected - 1));
}
