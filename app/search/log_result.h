// The log windows of the maintenance frame's log search: the result list
// (100 logs a page), the detail dialog of one log and the playback of the
// recording around a log.
#pragma once

#include <cstdint>

#include "app/common/log_texts.h"
#include "ov/types.h"

// The result kind of the log list's paging.
constexpr int kResultKindLogs = 7;

// The result window's controls.
constexpr intptr_t kLogListId = 20848;
constexpr intptr_t kLogExportId = 20849;
// The detail dialog's buttons.
constexpr intptr_t kLogDetailNextId = 4112;
constexpr intptr_t kLogDetailPreviousId = 4113;
// The detail's value statics (time .. object) and their labels.
constexpr intptr_t kLogDetailTimeId = 20848;
constexpr intptr_t kLogDetailTypeId = 20849;
constexpr intptr_t kLogDetailUserId = 20850;
constexpr intptr_t kLogDetailHostId = 20851;
constexpr intptr_t kLogDetailParamId = 20852;
constexpr intptr_t kLogDetailObjectId = 20853;
constexpr intptr_t kLogDetailLabelOffset = 256;
constexpr intptr_t kLogDetailScrollId = 20855;
constexpr intptr_t kLogDetailSmartListId = 20856;

// The answers of a record search that still play.
constexpr int kRecordSearchMoreFiles = 105;
// The answer that may be tried again with record mode 3.
constexpr int kRecordSearchRetry = 106;
constexpr int kRecordModeRetry = 3;
// The playback mode of a log's recording.
constexpr int kPlaybackModeLog = 14;
// The other playback modes the small window's start knows: 12 and 13 ask the
// recorder's play-time and event-result records first; 18 has no start.
constexpr int kPlaybackModeTimeInfo = 12;
constexpr int kPlaybackModeEventInfo = 13;
constexpr int kPlaybackModeNoStart = 18;
// The size of both records (SIM_PLAY_TIME_INFO_SIZE, SIM_EVENT_RESULT_INFO_SIZE).
constexpr int kPlayStartRecordSize = 96;

extern "C" {
// The modal result window of the last log search over parent.
int logresult_create(HWND parent);
// What the window does when it opens, one step each: the result count and
// page 1; the list, its columns, the page bar and the buttons; a page of the
// list (the kind's current page) filled from the log source.
void logresult_init_state(void);
void logresult_create_controls(HWND window);
void logresult_fill_page(HWND list);
// The detail dialog of the selected log over parent.
int logdetail_create(HWND parent);
// Plays the selected log's recording; owner takes the boxes.
void logresult_play_record(int display, HWND owner);
// The record-file search around the log: its answer.
int logresult_search_records(int display, const log_record* record);
// The start of the small window's playback by the display's playback mode
// (kept by the playback area): 0, or -1 when there is nothing it can start.
int play_small_start(int display);
}

// The log position the detail shows (1-based); kept after it closes.
int logdetail_position();
// The screen position of the small playback window's video area on the
// display (either output may be null). The display's playback mode, kept by
// the playback area, is 14 while a log's recording plays and stays so after
// the window closes; a failed start sets it back to 0.
void play_small_video_origin(int display, int* x, int* y);

// The start the log play runs: play_small_start unless a test gives its own
// (null returns to it), 0 or the start's error code.
using log_play_start = int (*)(int display);
void set_log_play_start(log_play_start start);

// The recorder's records that play_small_start asks for (record: 96 bytes),
// 0 when read; the recorder's own unless a test gives its own (null).
struct play_start_source {
    int (*play_time)(void* record);
    int (*event_result)(void* record);
};
void set_play_start_source(const play_start_source* source);
