/*
 * Runs one search behind a modal window and reports how it ended. Opening the window copies the
 * search's inputs into a Job and starts a worker on it; the worker sends its count and code back
 * as kMsgSearchDone, and the window then joins it, records both in g_outcome and closes.
 * searching_finish is called after that and turns g_outcome into a message, a result window or
 * both. g_outcome outlives the window and is reset when the next search starts.
 */
#include "app/search/searching_window.h"

#include <pthread.h>

#include <array>
#include <cstdio>
#include <memory>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/option_tables.h"
#include "app/common/selection_state.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/playback_hooks.h"
#include "app/search/eventresult_window.h"
#include "app/search/faceresult_window.h"
#include "app/search/picresult_window.h"
#include "app/search/record_files.h"
#include "app/search/search.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/progressbar.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/timer.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "searching";
constexpr DWORD kDialogStyle =
    WSTYLE_VISIBLE | WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX | WEXSTYLE_TOPMOST;
constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
// The timer's interval in the toolkit's 100 ms ticks.
constexpr unsigned kTimerTicks = 1;
constexpr int kCaptionSize = 128;
constexpr int kFormattedSize = 256;

// Result codes and the captions that explain them, looked up by searching_finish. Codes may share
// a caption, as 110 and 111 do. Codes met only by the event results, such as kSearchEventOverload,
// have no row here and are worded by searching_event_error.
const option_entry kErrorTable[] = {
    {"searching_err_nochan", 102},
    {"searching_err_noalarmin", 103},
    {"searching_err_time", 101},
    {"searching_err_noevent", 106},
    {"searching_err_exceed", 105},
    {"searching_err_nozone", 104},
    {"searching_err_polygon", 109},
    {"searching_err_param", 110},
    {"searching_err_param", 111},
    {"searching_err_platenull", 112},
    {"searching_err_facetoosmall", 119},
    {"searching_err_picqualitypoor", 118},
    {"searching_err_pictype", 117},
    {"searching_err_frmodelfail", 115},
    {"searching_err_notsupportfr", 113},
    {"searching_err_fdfaile", 114},
    {"searching_err_jpgtoobig", 116},
    {"searching_err_cancel", 120},
    {"searching_err_start", kSearchNotStarted},
};
constexpr int kErrorRows = static_cast<int>(std::size(kErrorTable));

// What the worker is handed: a copy of everything it reads, and the cancel
// request it polls. Owned by the window's state; freed after the join.
struct Job {
    HWND window = HWND_INVALID;
    int display = 0;
    int kind = 0;
    search_condition condition{};
    // The smart searches' request and the picture searches' criteria.
    std::array<uint8_t, kSmartConditionSize> smart{};
    std::array<uint8_t, kPictureCriteriaSize> pictures{};
    // The one field written after the worker has started; the others are filled in before the
    // start, so they need no lock.
    std::atomic<int> cancel{0};
};

// The open window's own.
struct searching_state {
    // Must outlive the worker, which holds a plain pointer to it; JoinWorker frees it only after
    // the join.
    std::unique_ptr<Job> job;
    void* task = nullptr;
    // True from a successful start until the join, so it still holds when the worker has sent its
    // result but has not been joined yet.
    bool workerRunning = false;
};

HWND g_window = HWND_INVALID;
// What the last search ended with; read once the window has gone.
search_outcome g_outcome;

constexpr control_row kRows[] = {
    {"searching", STATIC_CLASS_NAME, kSearchingTextId, kVisibleChild, WEXSTYLE_TRANSPARENT},
    {.key = "prog",
     .class_name = PROGRESSBAR_CLASS_NAME,
     .id = kSearchingProgressId,
     .style = kVisibleChild,
     .text = ""},
    foot_button("cancel", kSearchingCancelId),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// The kinds whose request is copied into Job::smart and whose hits go to the playback area.
bool SmartKind(int kind) {
    return kind == kSearchKindSmart || kind == kSearchKindFaceFilter;
}

// The kinds whose criteria are copied into Job::pictures and whose count goes to
// search_set_result_count.
bool PictureKind(int kind) {
    return kind == kSearchKindSidePictures || kind == kSearchKindPictures;
}

// Compares first, so the end of an older window cannot clear the handle of a newer one.
void Forget(HWND window) {
    if (g_window == window) g_window = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_main_dialog_background, Forget};
constexpr modal_dialog kDialog{kSection, "win_searching", searching_proc, kDialogStyle,
                               kDialogExStyle};

void CreateControls(HWND window) {
    create_rows(window, kTable);
    if (const HWND bar = GetDlgItem(window, kSearchingProgressId); IsWindow(bar)) {
        SendMessage(bar, PROGRESS_SET_RANGE, 0, kSearchingProgressMax);
        SendMessage(bar, PROGRESS_SET_POS, 0, 0);
    }
    if (const HWND cancel = GetDlgItem(window, kSearchingCancelId); IsWindow(cancel))
        SetFocusChild(cancel);
}

// While the worker searches, boxes count as open, output switching waits
// and the idle time-out leaves the menus alone.
void HoldFlags(int display) {
    SetMsgBoxState(1);
    EnableSwitchDispDev(0);
    OutputSwitchAllowed = 0;
    set_idle_close_allowed(display, 0);
}

// Sets fixed values instead of saved ones, because it runs more often than HoldFlags: OnDone and
// OnClose both call it on a normal end, and a refused start comes through here without having held
// anything. Idle closing stays as it is during playback and area drawing.
void RestoreFlags(int display) {
    SetMsgBoxState(0);
    EnableSwitchDispDev(1);
    OutputSwitchAllowed = 1;
    const int mode = get_preview_mode(display);
    if (mode != PREVIEW_MODE_PLAYBACK && mode != PREVIEW_MODE_AREA_DRAWING)
        set_idle_close_allowed(display, 1);
}

// Gathers all inputs on the main thread before the worker starts, then hands them over in the Job.
// Flags, counts and the timer are touched only once the start has succeeded, so a refused search
// leaves the previous counts alone.
void Start(HWND window, searching_state& s) {
    g_window = window;
    g_outcome = search_outcome{};
    CreateControls(window);
    auto job = std::make_unique<Job>();
    job->window = window;
    job->display = MainDisplayIndex;
    job->kind = search_kind_of(MainDisplayIndex);
    // A copy, so a later change of the current condition does not reach a running search.
    job->condition = current_search_condition();
    if (SmartKind(job->kind)) area_playback().smart_request(job->smart.data(), job->smart.size());
    if (PictureKind(job->kind))
        area_playback().picture_criteria(job->pictures.data(), job->pictures.size());
    void* handle = nullptr;
    if (search_task_start(gui_pthread_searching, job.get(), &handle) != 0) {
        // Refused: nothing searches, so the window does not wait for it.
        g_outcome.code = kSearchNotStarted;
        // Posted so that the dialog finishes its initialisation first and then ends by the same
        // path as a completed search. The local job is freed on return, which is fine as no
        // routine received it.
        PostMessage(window, kMsgSearchDone, 0, kSearchNotStarted);
        return;
    }
    // Moving the pointer leaves the Job at the same address, so the one given to the worker stays
    // valid.
    s.job = std::move(job);
    s.task = handle;
    s.workerRunning = true;
    g_outcome.running = 1;
    // Counts as failed until the worker reports. The default code 0 is kSearchFound, so a window
    // destroyed early would otherwise look like a successful search.
    g_outcome.code = kSearchFailed;
    search_state& state = search_state_of(MainDisplayIndex);
    // Cleared here because OnDone stores only counts other than zero; without this, an empty
    // search would leave the last one's results in place.
    state.file_count = 0;
    state.event_count = 0;
    HoldFlags(MainDisplayIndex);
    SetTimer(window, kSearchingTimerId, kTimerTicks);
}

// The worker has returned (or is about to): wait for it and free its job.
void JoinWorker(searching_state& s) {
    // Nothing to wait for after a refused start or an earlier join, so a repeated call does no
    // harm.
    if (!s.workerRunning) return;
    // The join comes before the free, since the worker may use the Job until it returns.
    search_task_join(s.task);
    s.task = nullptr;
    s.job.reset();
    s.workerRunning = false;
}

// Takes the worker's result on the main thread: joins the worker, stores the outcome and passes
// the count to the place where the result window of that kind looks for it.
void OnDone(HWND window, searching_state& s, int count, int code) {
    // Both values are read before JoinWorker frees the Job. After a refused start there is no Job,
    // but the count is then 0, so none of the branches for a kind run.
    const int display = s.job ? s.job->display : MainDisplayIndex;
    const int kind = s.job ? s.job->kind : 0;
    JoinWorker(s);
    KillTimer(window, kSearchingTimerId);
    g_outcome.count = count;
    g_outcome.code = code;
    g_outcome.cancel = 0;
    if (kind == kSearchKindRecordFiles && count > 0) search_state_of(display).file_count = count;
    if (PictureKind(kind) && count != 0) search_set_result_count(display, count);
    // Goes by the count alone, because RunSearch answers the smart kinds with kSearchFailed even
    // when there are hits.
    if (SmartKind(kind) && count != 0) area_playback().set_smart_hits(display, count);
    searching_found_count = count;
    // The face, plate and behaviour result windows read theirs as events.
    const bool eventResults =
        kind == kSearchKindBehaviour || kind == kSearchKindFaces || kind == kSearchKindPlates;
    if (eventResults && count != 0) search_set_event_count(display);
    RestoreFlags(display);
}

// Ends the window only once the worker has been joined. A close during a search takes two passes:
// this call sets the cancel request and returns, and the close sent after OnDone gets to the end.
void OnClose(int display, HWND window, searching_state& s) {
    if (s.workerRunning) {
        // The worker still searches: ask it to stop; its completion message
        // closes the window. The main thread goes on handling messages.
        s.job->cancel = 1;
        // One request is enough, so the button is disabled until the window goes.
        EnableWindow(GetDlgItem(window, kSearchingCancelId), FALSE);
        return;
    }
    g_outcome.running = 0;
    RestoreFlags(display);
    // Forgotten before the dialog ends, so searching_window no longer hands out a window that is
    // going away.
    Forget(window);
    EndDialog(window, 0);
    // Takes back the wait cursor that the cancel button set.
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
}

// Runs on the worker. Returns the result code and writes the count, which stays 0 for the kinds
// that get no reply.
int RunSearch(Job& job, int* count) {
    *count = 0;
    switch (job.kind) {
        case kSearchKindRecordFiles:
            return record_file_search(job.condition, job.cancel, count);
        case kSearchKindSidePictures:
        case kSearchKindPictures: {
            // This search returns its code but leaves its count in searching_found_count. It is
            // given no cancel request, so a cancel pressed meanwhile has to wait until it returns.
            const int code = sim_search_pictures(job.pictures.data(), 0, job.display);
            *count = searching_found_count;
            return code;
        }
        case kSearchKindSmart:
        case kSearchKindFaceFilter:
            *count = smart_search_hits(job.smart.data(), job.smart.size(), job.cancel);
            return kSearchFailed;
        case kSearchKindSideEvents:
        case kSearchKindEventPage:
        case kSearchKindBehaviour:
        case kSearchKindFaces:
        case kSearchKindPlates:
            // The recorder gives no reply to these: an empty record.
            return kSearchFailed;
        default:
            return kSearchFailed;
    }
}

// The format comes from a caption, so FormatChecked is told which arguments it may use: two
// integers, both the same count.
void ShowFormattedCount(HWND owner, const char* format, int count) {
    char text[kFormattedSize];
    FormatChecked(text, sizeof text, format, "dd", count, count);
    show_msg_box_text(owner, text, MSGBOX_ICON_INFO);
}

// The caption for an empty search of this kind, or null for a kind that has none, in which case
// searching_finish shows no message.
const char* NothingFoundKey(int kind) {
    switch (kind) {
        case kSearchKindSideEvents:
        case kSearchKindEventPage:
            return "searching_err_noevent";
        case kSearchKindSidePictures:
        case kSearchKindPictures:
        case kSearchKindBehaviour:
        case kSearchKindFaces:
        case kSearchKindPlates:
        case kSearchKindFaces2:
            return "searching_err_nopic";
        case kSearchKindRecordFiles:
            return "searching_err_nofile";
        default:
            return nullptr;
    }
}

} // namespace

// Refers to the live record, which the next search overwrites; copy what must be kept longer.
const search_outcome& searching_outcome() {
    return g_outcome;
}

extern "C" {

HWND searching_window(void) {
    return g_window;
}

// The state can live on the stack because the modal run returns only after the window has ended.
// The return value says nothing about the search; read searching_outcome for that.
int searching_create(HWND owner) {
    searching_state state;
    run_modal_dialog(kDialog, owner, state, MainDisplayIndex);
    return 0;
}

LRESULT searching_proc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    searching_state* s = window_state<searching_state>(window);
    // Messages that arrive while no state is attached to the window get the common handling only.
    if (!s) return window_tail_proc(kTail, window, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            Start(window, *s);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) != kSearchingCancelId) break;
            // Only notes the user's wish in the outcome. The request the worker polls is
            // Job::cancel, which the close below sets.
            if (g_outcome.running == 1) g_outcome.cancel = 1;
            SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE);
            SendMessage(window, WMSG_CLOSE, 0, 0);
            return 0;
        case kMsgSearchDone:
            OnDone(window, *s, static_cast<int>(wParam), static_cast<int>(lParam));
            // OnDone has joined the worker, so this close finds none running and ends the window.
            SendMessage(window, WMSG_CLOSE, 0, 0);
            break;
        case WMSG_CLOSE:
            OnClose(MainDisplayIndex, window, *s);
            // Kept from the tail, because the window has to stay open while its worker still runs.
            return 0;
        case WMSG_DESTROY:
            // Ended some other way while the worker searched: stop it and
            // wait here; it never waits for this thread.
            if (s->workerRunning) {
                s->job->cancel = 1;
                JoinWorker(*s);
                g_outcome.running = 0;
                RestoreFlags(MainDisplayIndex);
            }
            break;
        case WMSG_NC_LBUTTON_DBLCLK:
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, window, message, wParam, lParam);
}

void* gui_pthread_searching(void* arg) {
    Job& job = *static_cast<Job*>(arg);
    // Linux allows 15 characters in a thread name and refuses longer ones; this name is exactly
    // 15.
    pthread_setname_np(pthread_self(), "gui_pthread_sea");
    int count = 0;
    const int code = RunSearch(job, &count);
    // Must not wait for the main thread: WMSG_DESTROY may be blocked there in the join, and a send
    // that waited for its answer would deadlock with it.
    SendNotifyMessage(job.window, kMsgSearchDone, static_cast<WPARAM>(count),
                      static_cast<LPARAM>(code));
    return nullptr;
}

// Sorts the outcome in a fixed order: found, nothing found, overflow, the event results' own
// codes, then any other error. Call it after searching_create has returned, as it reads what that
// search left behind.
void searching_finish(int display, HWND owner) {
    SetCursorEx(GetSystemCursor(IDC_ARROW), FALSE);
    const search_outcome& o = g_outcome;
    const int kind = search_kind_of(display);
    if (o.code == kSearchFound) {
        searching_show_result(display, owner);
        return;
    }
    if (o.code == kSearchNothingFound) {
        // An empty face filter closes its owner without a message, just as a successful one does
        // in searching_show_result.
        if (kind == kSearchKindFaceFilter) {
            SendMessage(owner, WMSG_CLOSE, 0, 0);
            return;
        }
        if (const char* key = NothingFoundKey(kind))
            show_msg_box(owner, kSection, key, MSGBOX_ICON_INFO);
        return;
    }
    char caption[kCaptionSize];
    // Looked up before the overflow case, because that caption is the format its count is put
    // into.
    const int found =
        lookup_option_caption(kSection, kErrorTable, kErrorRows, o.code, caption, sizeof caption);
    // An overflow still has results to show, so the message is followed by the result window.
    if (o.code == kSearchErrOverflow) {
        SetMsgBoxState(1);
        EnableSwitchDispDev(0);
        OutputSwitchAllowed = 0;
        ShowFormattedCount(owner, caption, o.count);
        EnableSwitchDispDev(1);
        OutputSwitchAllowed = 1;
        SetMsgBoxState(0);
        // Asked again after the box, since the mode may have changed while it was open; once the
        // menus were closed for idleness, no result window opens.
        if (get_preview_mode(display) != PREVIEW_MODE_IDLE_CLOSED)
            searching_show_result(display, owner);
        return;
    }
    if (found != 0 && kind == kSearchKindEventResults) {
        searching_event_error(display, owner);
        return;
    }
    show_msg_box_text(owner, caption, MSGBOX_ICON_INFO);
}

// Words the codes of the event results. An overload still opens the results after its message,
// while a missing permission or any other code ends with the message.
void searching_event_error(int display, HWND owner) {
    const search_outcome& o = g_outcome;
    if (o.code == kSearchEventOverload) {
        SetMsgBoxState(1);
        EnableSwitchDispDev(0);
        OutputSwitchAllowed = 0;
        // Names the fixed limit, not the count found. Without the caption the box is skipped and
        // the results open all the same.
        if (const char* format = find_caption("eventresult", "event_detail_overload"))
            ShowFormattedCount(owner, format, kSearchOverflowLimit);
        EnableSwitchDispDev(1);
        OutputSwitchAllowed = 1;
        SetMsgBoxState(0);
        searching_show_result(display, owner);
        return;
    }
    if (o.code == kSearchNoPermission) {
        show_msg_box(owner, "commons", "permission", MSGBOX_ICON_INFO);
        SetMsgBoxState(0);
        return;
    }
    show_msg_box(owner, "search", "search_err_nofile", MSGBOX_ICON_INFO);
}

// Opens the result window for the display's current search kind. The face filter has none: closing
// its owner is how it finishes.
void searching_show_result(int display, HWND owner) {
    switch (search_kind_of(display)) {
        case kSearchKindRecordFiles:
            searchresult_create(owner);
            break;
        case kSearchKindEventResults:
            eventresult_create(owner);
            break;
        case kSearchKindPictures:
            // The window starts from the first picture.
            area_playback().clear_current_entry();
            picresult_create(owner);
            break;
        case kSearchKindFaceFilter:
            SendMessage(owner, WMSG_CLOSE, 0, 0);
            break;
        case kSearchKindBehaviour:
        case kSearchKindFaces:
        case kSearchKindFaces2:
        case kSearchKindPlates:
            faceresult_show(display, owner);
            break;
        case kSearchKindSideEvents:
        case kSearchKindSidePictures:
            // The playback side bar's own result pages.
            area_playback().show_side_results(display, search_kind_of(display));
            break;
        default:
            // The other kinds' result windows belong to pages still to come.
            break;
    }
}

} // extern "C"
