/*
 * Holds what was last chosen and found for each display, starts the record-file searches and turns
 * their result codes into message boxes. Pages store a time range and channels here, a search or
 * the searching window supplies counts, and the result windows read them back. Two indexing
 * schemes live side by side: search states and kinds exist once for the main display and once for
 * all other indexes, while play windows, handles and record modes have one entry per display 0 to
 * 3. A search's code goes to one of the search reporters, a play start's code to
 * playback_report_error.
 */
#include "app/common/selection_state.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/message_box.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/msgbox.h"
#include "sim/device.h"

namespace {

export_origin_flags g_exportOrigin{};
search_state g_main{};
search_state g_aux{};
play_window_entry g_playWindow[kDisplaySlots]{};
int g_recordMode[kDisplaySlots]{};
int32_t g_playHandle[kDisplaySlots]{};
int g_searchKind[2]{};

// Guards the tables of kDisplaySlots entries. The paired main and auxiliary copies need no such
// test, since every index maps to one of the two.
bool Indexed(int display) {
    return display >= 0 && display < kDisplaySlots;
}

// The texts of a search reporter: its overflow and no-file keys.
struct SearchTexts {
    const char* overflow;
    const char* noFile;
};

// Returns 0 for an overflow and -1 for every other code, so a caller can tell a cut-off result
// from a search with nothing to show. Call it only for a failed search: 0 would also end in the
// no-file box.
int ReportSearch(HWND owner, int code, const SearchTexts& texts) {
    switch (code) {
        case kSearchErrTime:
            show_msg_box(owner, "search", "search_err_time", MSGBOX_ICON_INFO);
            return -1;
        case kSearchErrNoChannel:
            show_msg_box(owner, "search", "search_err_nochan", MSGBOX_ICON_INFO);
            return -1;
        case kSearchErrOverflow: {
            char text[256] = {};
            // The limit is passed twice because the caption must hold exactly two %d fields.
            // Without a caption the text stays empty and the box still appears.
            if (const char* format = find_caption("search", texts.overflow))
                FormatChecked(text, sizeof text, format, "dd", kSearchOverflowLimit,
                              kSearchOverflowLimit);
            show_msg_box_text(owner, text, MSGBOX_ICON_INFO);
            return 0;
        }
        default:
            show_msg_box(owner, "search", texts.noFile, MSGBOX_ICON_INFO);
            return -1;
    }
}

// A test's answer in place of the recorder's (null: the recorder's).
std::atomic<record_search_answer> g_answer{nullptr};

// The search that the simulated recorder answers with no files: a found
// count kept only when positive, and -1.
int RunSearch(int display) {
    // Loaded once into a local, so a change of the answer between the test and the call cannot
    // lead to a null call. Output switching is released before the answer runs, as it is on the
    // recorder's path.
    if (const record_search_answer answer = g_answer.load()) {
        EnableSwitchDispDev(1);
        OutputSwitchAllowed = 1;
        return answer(display);
    }
    const int found = 0;
    if (found > 0) search_state_of(display).file_count = found;
    // The search is over: output switching may go on.
    EnableSwitchDispDev(1);
    // Both the call and this flag are needed to match the path of a test's answer, which releases
    // switching the same way.
    OutputSwitchAllowed = 1;
    return -1;
}

} // namespace

void set_record_search_answer(record_search_answer answer) {
    g_answer.store(answer);
}

export_origin_flags& export_origin() {
    return g_exportOrigin;
}

int search_channel_slots() {
    if (!g_dev_ability) return 0;
    // For example, 16 analog and 32 IP channels give 48 entries; a sum of 128 is cut to 96, the
    // size of the list in search_state.
    const int slots = g_dev_ability->analog_channels + g_dev_ability->ip_channels;
    return std::clamp(slots, 0, kSearchChannelMax);
}

search_state& search_state_of(int display) {
    // Any index other than the main one shares the auxiliary copy, so a search on one auxiliary
    // display replaces the choices of another.
    return display == MainDisplayIndex ? g_main : g_aux;
}

int& search_kind_of(int display) {
    return g_searchKind[display == MainDisplayIndex ? 0 : 1];
}

play_window_entry* play_window_of(int display) {
    return Indexed(display) ? &g_playWindow[display] : nullptr;
}

int32_t* play_handle_of(int display) {
    return Indexed(display) ? &g_playHandle[display] : nullptr;
}

extern "C" {

void search_set_time_range(int display, int64_t start, int64_t end) {
    search_state& s = search_state_of(display);
    s.start_time = start;
    s.end_time = end;
    // The range is mirrored into the display's own play window, which unlike the auxiliary search
    // state is not shared; an index outside 0 to 3 has none.
    if (play_window_entry* w = play_window_of(display)) *w = {start, end};
}

void search_get_time_range(int display, int64_t* start, int64_t* end) {
    const search_state& s = search_state_of(display);
    if (start) *start = s.start_time;
    if (end) *end = s.end_time;
}

// The count is stored as given and does not bound the copy: the list must hold
// search_channel_slots() entries even if fewer channels are chosen. A null list changes the count
// alone.
void search_set_channels(int display, int count, const int32_t* list) {
    search_state& s = search_state_of(display);
    s.channel_count = count;
    if (list) std::copy_n(list, search_channel_slots(), s.channels);
}

// The destination needs room for search_channel_slots() entries, not just for the returned count;
// pass null to get the count alone.
int search_get_channels(int display, int32_t* list) {
    const search_state& s = search_state_of(display);
    if (list) std::copy_n(s.channels, search_channel_slots(), list);
    return s.channel_count;
}

int search_get_display_flag(int display) {
    return Indexed(display) ? g_recordMode[display] : 0;
}

void search_set_record_mode(int display, int mode) {
    if (Indexed(display)) g_recordMode[display] = mode;
}

void search_set_result_count(int display, int count) {
    // A negative count leaves the last one standing, while 0 is stored as a real result.
    if (count >= 0) search_state_of(display).file_count = count;
}

int search_run_record_files(int display) {
    return RunSearch(display);
}

int search_run_channel_files(int display, const channel_file_request* request) {
    // IP channels are numbered after kIpChannelOffset, so the highest number accepted is the
    // offset plus their count. Without a capability record the offset alone is the limit.
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    if (!request || request->channel == 0 || request->channel > ip + kIpChannelOffset)
        return kSearchErrNoChannel;
    return RunSearch(display);
}

void search_set_event_count(int display) {
    if (searching_found_count >= 0) search_state_of(display).event_count = searching_found_count;
}

int search_report_error(HWND owner, int code) {
    return ReportSearch(owner, code, {"search_err_overflow", "search_err_nofile"});
}

int search_report_play_error(HWND owner, int code) {
    return ReportSearch(owner, code,
                        {"search_err_overflow_play", "search_err_nofile_play_instant"});
}

int playback_report_error(HWND owner, int code) {
    // The codes of the play family have their top bit set and arrive as negative ints; as unsigned
    // they compare directly with the constants.
    const uint32_t word = static_cast<uint32_t>(code);
    if (word == kPlayErrNoResource)
        return show_msg_box(owner, "playback", "playback_err_nores", MSGBOX_ICON_INFO);
    if (word == kPlayErrFailed)
        return show_msg_box(owner, "playback", "playback_err_fail", MSGBOX_ICON_ERROR);
    char text[256] = {};
    if (const char* caption = find_caption("playback", "playback_err_fail")) {
        // The code goes on the side where the text ends: after the caption normally, as in
        // "caption(7)", and before it in the buffer for a right-to-left language, "(7)caption".
        if (is_rtl_text_language())
            snprintf(text, sizeof text, "(%d)%s", code, caption);
        else
            snprintf(text, sizeof text, "%s(%d)", caption, code);
    }
    return show_msg_box_text(owner, text, MSGBOX_ICON_ERROR);
}
}
