// The per-display store that the search pages, the playback screen and the
// result windows share: the time range and channels chosen last, the count
// of the last record-file search, and the record mode of the display's
// requests. Paired selection: the main copy for the main display index, the
// auxiliary copy for every other index. The play windows and record modes
// are indexed by display 0..3; writers skip higher indexes.
#pragma once

#include <cstdint>

#include "ov/types.h"

// Entries of a channel list: the most channels a recorder numbers.
constexpr int kSearchChannelMax = 96;
// Display indexes the indexed tables hold.
constexpr int kDisplaySlots = 4;
// Record modes of searches and play requests.
constexpr int kRecordModeNormal = 0;
constexpr int kRecordModeDrawFrame = 3;
// Search and playback result codes the reporters know.
constexpr int kSearchErrTime = 101;
constexpr int kSearchErrNoChannel = 102;
constexpr int kSearchErrOverflow = 105;
constexpr int kSearchErrRetryDrawFrame = 106;
constexpr int kSearchOverflowLimit = 4000;
// The play start's result codes share one family in the high half.
constexpr uint32_t kPlayErrFamily = 0x8471u << 16;
constexpr uint32_t kPlayErrNoResource = kPlayErrFamily | 0x01;
constexpr uint32_t kPlayErrHighOneChannel = kPlayErrFamily | 0x04;
constexpr uint32_t kPlayErrNoChannel = kPlayErrFamily | 0x05;
constexpr uint32_t kPlayErrNoRecord = kPlayErrFamily | 0x06;
constexpr uint32_t kPlayErrMaxSync = kPlayErrFamily | 0x08;
constexpr uint32_t kPlayErrNotTriggered = kPlayErrFamily | 0x0B;
constexpr uint32_t kPlayErrBackwardExceed = kPlayErrFamily | 0x0C;
constexpr uint32_t kPlayErrInvalidChannel = kPlayErrFamily | 0x0E;
constexpr uint32_t kPlayErrInvalidTime = kPlayErrFamily | 0x10;
constexpr uint32_t kPlayErrNoResourceToo = kPlayErrFamily | 0x11;
constexpr uint32_t kPlayErrInvalidFile = kPlayErrFamily | 0x1D;
constexpr uint32_t kPlayErrFailed = 0x300000u;

// A record or file type filter that takes every type.
constexpr int32_t kSearchAllTypes = 255;

struct search_state {
    int64_t start_time;
    int64_t end_time;
    int32_t file_count;
    int32_t channel_count;
    int32_t event_count;
    int32_t channels[kSearchChannelMax];
    // The record and file type filters of the record-file search.
    int32_t record_type;
    int32_t file_type;
};

// Where the export dialog was last opened from, read when an export ends
// (one from file management closes the dialog): the playback screen marks
// file management and clears the other two when it starts; a clip start
// and a snapshot clear theirs.
struct export_origin_flags {
    int32_t file_manage;
    int32_t clip;
    int32_t snapshot;
};
export_origin_flags& export_origin();

struct play_window_entry {
    int64_t start;
    int64_t end;
};

// The search a display has pending, naming the result window it opens
// (0 none; set by the search pages and the playback screen's modes).
int& search_kind_of(int display);
// The search kinds: the playback side bar's events, tags and pictures, the
// record files of the general search, the event page and its results, the
// picture page, the file management tabs (clips, locked files, pictures),
// the smart searches, the playback smart search and face filter.
constexpr int kSearchKindSideEvents = 1;
constexpr int kSearchKindSideTags = 2;
constexpr int kSearchKindSidePictures = 3;
constexpr int kSearchKindRecordFiles = 4;
constexpr int kSearchKindEventPage = 5;
constexpr int kSearchKindEventResults = 6;
constexpr int kSearchKindPictures = 7;
constexpr int kSearchKindClips = 8;
constexpr int kSearchKindLockedFiles = 9;
constexpr int kSearchKindManagedPictures = 10;
constexpr int kSearchKindBehaviour = 11;
constexpr int kSearchKindFaces = 12;
constexpr int kSearchKindPlates = 13;
constexpr int kSearchKindSmart = 15;
constexpr int kSearchKindFaceFilter = 16;
constexpr int kSearchKindFaces2 = 17;

// One channel's record-file search.
struct channel_file_request {
    int32_t reserved;
    uint16_t channel;
    int64_t start;
    int64_t end;
};

// The entries a channel list copy moves: analog + IP channels of the
// capability record, never more than a list holds.
int search_channel_slots();
search_state& search_state_of(int display);
// The display's play window, null for an index outside 0..3.
play_window_entry* play_window_of(int display);
// The handle of the display's running play (0: none), null for an index
// outside 0..3; a result window clears it before it reports a failed play.
int32_t* play_handle_of(int display);

// A test's answer of the record-file searches below (the display asked
// for), in place of the recorder's; null returns to the recorder.
using record_search_answer = int (*)(int display);
void set_record_search_answer(record_search_answer answer);

extern "C" {
void search_set_time_range(int display, int64_t start, int64_t end);
void search_get_time_range(int display, int64_t* start, int64_t* end);
void search_set_channels(int display, int count, const int32_t* list);
int search_get_channels(int display, int32_t* list);
// The display's record mode, 0 above index 3; the writer skips such indexes.
int search_get_display_flag(int display);
void search_set_record_mode(int display, int mode);
void search_set_result_count(int display, int count);
// Copies the searching window's last found count (searching_found_count)
// into the display's event count when it is not negative.
void search_set_event_count(int display);
// The record-file searches: the simulated recorder finds nothing, so they
// keep the counts and answer -1 (102 for a channel that does not exist).
int search_run_record_files(int display);
int search_run_channel_files(int display, const channel_file_request* request);
// Message boxes for search and playback result codes.
int search_report_error(HWND owner, int code);
int search_report_play_error(HWND owner, int code);
int playback_report_error(HWND owner, int code);
}
