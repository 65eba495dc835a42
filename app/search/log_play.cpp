// Playing the recording around a log: the right on the log's channel, the
// record-file search from a minute before the log to ten minutes after it,
// the start, and the small playback window with its progress bar.
#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/playback_hooks.h"
#include "app/core/video_area.h"
#include "app/search/log_result.h"
#include "app/search/log_source.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/trackbar.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr char kSmallSection[] = "play_small";
// The local playback right, tested on the log's channel.
constexpr int kRightPlayback = 0x4;
// The search covers a minute before the log and ten minutes after it.
constexpr int64_t kSecondsBefore = 60;
constexpr int64_t kSecondsAfter = 600;
// The preview mode while the small window plays.
constexpr int kPreviewModeLogPlay = 9;
// The small window's progress bar.
constexpr intptr_t kTrackbarId = 4608;
constexpr int kTrackbarGap = 10;
constexpr int kTrackbarRange = 100;
// The room of the caption and the bar beside the margins, and the caption's
// share of it above the video.
constexpr int kSmallExtra = 40;
constexpr int kSmallCaption = 30;
// The displays with a play progress table; its first pane.
constexpr int kDisplaysWithProgress = 4;
constexpr int kFirstPane = 1;
// Nothing gives the small window a video size: the video area is empty.
constexpr int kVideoWidth = 0;
constexpr int kVideoHeight = 0;

static_assert(kPlayStartRecordSize == SIM_PLAY_TIME_INFO_SIZE);
static_assert(kPlayStartRecordSize == SIM_EVENT_RESULT_INFO_SIZE);

// The recorder's answers that the play start reads.
int RecorderEventResult(void* record) {
    // The start plays no result of its own choosing: it asks for the first.
    return sim_get_event_result_info(record, 0);
}
constexpr play_start_source kRecorderStart{sim_get_play_time_info, RecorderEventResult};
std::atomic<const play_start_source*> g_startSource{&kRecorderStart};

std::atomic<log_play_start> g_start{play_small_start};

void InitSmall(int display, HWND window) {
    // Unless the live view keeps the video area itself, nothing shows
    // through it until the window paints.
    reset_video_area();
    if (display >= 0 && display < kDisplaysWithProgress)
        area_playback().set_progress(display, kFirstPane, 0);
    const ControlResource* bar = layout_record(kSmallSection, "trkbar");
    if (!bar) return;
    RECT client{};
    GetClientRect(window, &client);
    const HWND track =
        CreateWindowEx(TRACKBAR_CLASS_NAME, "", WSTYLE_CHILD | WSTYLE_VISIBLE, WEXSTYLE_TRANSPARENT,
                       kTrackbarId, bar->x, client.bottom - bar->h - kTrackbarGap,
                       (client.right - client.left) - 2 * bar->x, bar->h, window, 0);
    if (track == HWND_INVALID) return;
    SendMessage(track, TRACKBAR_SET_RANGE, 0, kTrackbarRange);
    SendMessage(track, TRACKBAR_SET_POS, 0, 0);
}

// The video area (empty) becomes the published live-video area, filled
// with the transparent pixel through which the recording shows.
void PaintSmall(int display, HWND window) {
    const HDC dc = BeginPaint(window);
    int x = 0, y = 0;
    play_small_video_origin(display, &x, &y);
    ScreenToClient(window, &x, &y);
    publish_video_area(window, dc, RECT{x, y, x + kVideoWidth, y + kVideoHeight});
    EndPaint(window, dc);
}

void EraseSmall(HWND window, HDC dc, const RECT* rc) {
    paint_background(window, dc, rc, std::nullopt, erase_rect::screen);
}

constexpr window_tail kSmallTail{window_kind::modal_dialog, EraseSmall};

LRESULT SmallProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    const int display = MainDisplayIndex;
    switch (message) {
        case WMSG_INIT_DIALOG:
            InitSmall(display, window);
            return 1;
        case WMSG_KEY_DOWN:
            // Only Esc acts: the default procedure turns it into the close.
            if (wParam != SCANCODE_ESCAPE) return 0;
            break;
        case WMSG_PAINT:
            PaintSmall(display, window);
            return 0;
        case WMSG_COMMAND:
            // The progress bar seeks the recording.
            if (LOWORD(wParam) == kTrackbarId) {
                area_playback().skip(display, window, wParam);
                return 0;
            }
            break;
        case kMsgShowTime:
            area_playback().show_time(window, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        default:
            break;
    }
    return window_tail_proc(kSmallTail, window, message, wParam, lParam);
}

// The window holds the margins around the video area and the progress bar;
// no video size reaches it, so the video area is empty.
int play_small_create(HWND owner) {
    const ControlResource* margin = layout_record(kSmallSection, "win_play_small_margin");
    const ControlResource* bar = layout_record(kSmallSection, "trkbar");
    DialogTemplate t{};
    t.dwStyle = kModalDialogStyle;
    t.dwExStyle = kModalDialogExStyle;
    t.caption = "";
    if (margin && bar) {
        t.caption = margin->caption ? margin->caption : "";
        t.w = kVideoWidth + 2 * margin->w;
        t.h = bar->h + kSmallExtra + 2 * margin->h + kVideoHeight;
        int sw = 0, sh = 0;
        GetScreenExtentEx(MainDisplayIndex, &sw, &sh);
        t.x = (sw - t.w) / 2;
        t.y = (sh - t.h) / 2;
    }
    return run_modal_template(t, owner, SmallProc, nullptr);
}

void ReportStartError(HWND owner, int code) {
    if (code == -1)
        show_msg_box(owner, "playback", "playback_err_fail", MSGBOX_ICON_ERROR);
    else
        playback_report_error(owner, code);
}

} // namespace

void play_small_video_origin(int display, int* x, int* y) {
    int sw = 0, sh = 0;
    GetScreenExtentEx(display, &sw, &sh);
    if (x) *x = (sw - kVideoWidth) / 2;
    if (!y) return;
    const ControlResource* margin = layout_record(kSmallSection, "win_play_small_margin");
    const ControlResource* bar = layout_record(kSmallSection, "trkbar");
    if (margin && bar)
        *y = margin->h + kSmallCaption +
             (sh - 2 * margin->h - kSmallExtra - bar->h - kVideoHeight) / 2;
    else
        *y = (sh - kVideoHeight) / 2;
}

void set_log_play_start(log_play_start start) {
    g_start.store(start ? start : play_small_start);
}

void set_play_start_source(const play_start_source* source) {
    g_startSource.store(source ? source : &kRecorderStart);
}

extern "C" {

// The recorder has no start for the small window: modes 12 and 13 ask it a
// record first (a refusal ends there), and those modes, the log's 14 and 18
// answer -1; every other mode has nothing to start.
int play_small_start(int display) {
    playback_view_state view{};
    area_playback().get_view_state(display, &view);
    const play_start_source& source = *g_startSource.load();
    uint8_t record[kPlayStartRecordSize] = {};
    switch (view.mode) {
        case kPlaybackModeTimeInfo:
            if (source.play_time(record) != 0) return -1;
            break;
        case kPlaybackModeEventInfo:
            if (source.event_result(record) != 0) return -1;
            break;
        default:
            break;
    }
    switch (view.mode) {
        case kPlaybackModeTimeInfo:
        case kPlaybackModeEventInfo:
        case kPlaybackModeLog:
        case kPlaybackModeNoStart:
            return -1;
        default:
            return 0;
    }
}

int logresult_search_records(int display, const log_record* record) {
    if (!record) return -1;
    const int slots = search_channel_slots();
    std::vector<int32_t> channels(static_cast<size_t>(std::max(1, slots)), 0);
    int count = 0;
    if (record->channel != 0) {
        channels[0] = record->channel;
        count = 1;
    }
    search_set_channels(display, count, channels.data());
    search_set_record_mode(display, 0);
    search_state& state = search_state_of(display);
    state.record_type = kSearchAllTypes;
    state.file_type = kSearchAllTypes;
    const int64_t t = record->time;
    search_set_time_range(display, t - kSecondsBefore, t + kSecondsAfter);
    int r = search_run_record_files(display);
    if (r == kRecordSearchRetry && g_dev_ability &&
        (g_dev_ability->features1 & SIM_FEATURE_DRAW_FRAME)) {
        search_set_record_mode(display, kRecordModeRetry);
        r = search_run_record_files(display);
    }
    return r;
}

void logresult_play_record(int display, HWND owner) {
    log_record record{};
    log_source_read(searchresult_get_selected(kResultKindLogs), &record);
    if (record.channel == 0) return;
    if (!check_user_right(kRightPlayback, record.channel)) {
        show_no_permission_box(owner);
        return;
    }
    const int found = logresult_search_records(display, &record);
    if (found != 0 && found != kRecordSearchMoreFiles) {
        show_msg_box(owner, "logresult", "log_play_err_nofile", MSGBOX_ICON_INFO);
        return;
    }
    area_playback().set_mode(display, kPlaybackModeLog);
    if (const int e = g_start.load()(display); e != 0) {
        ReportStartError(owner, e);
        area_playback().set_mode(display, 0);
        return;
    }
    set_preview_mode(display, kPreviewModeLogPlay);
    set_idle_close_allowed(display, 0);
    play_small_create(owner);
    set_preview_mode(display, 0);
    set_idle_close_allowed(display, 1);
}

} // extern "C"
