// The event result window that an event search opens: a modal dialog with a
// thumbnail tab and a list tab over the same results. Both share a preview
// picture, the selected result's details, the transport buttons with the
// progress bar, the page bar, the total size of the checked results and the
// export buttons. The results come from the event result source
// (app/search/event_results.h); the simulated recorder finds none.
#pragma once

#include <cstdint>

#include "app/common/app_ids.h"

#include "app/search/event_results.h"
#include "app/search/result_controls.h"
#include "app/search/thumb_grid.h"
#include "ov/bitmap.h"
#include "ov/types.h"

// Result kinds of the two views.
constexpr int kResultKindEventThumbs = 2;
constexpr int kResultKindEventList = 3;

constexpr intptr_t kEventStopId = 21763;
constexpr intptr_t kEventPlayId = 21764;
constexpr intptr_t kEventPauseId = 21765;
constexpr intptr_t kEventPrevId = 21766;
constexpr intptr_t kEventNextId = 21767;
constexpr intptr_t kEventInfoSourceId = 21768;
constexpr intptr_t kEventInfoHddId = 21769;
constexpr intptr_t kEventInfoStartId = 21770;
constexpr intptr_t kEventInfoEndId = 21771;
constexpr intptr_t kEventInfoSizeId = 21772;
constexpr intptr_t kEventTotalSizeId = 21773;
constexpr intptr_t kEventExportAllId = 21774;
constexpr intptr_t kEventExportId = 21775;
constexpr intptr_t kEventListId = 21792;
constexpr intptr_t kEventProgressId = 4608;
constexpr intptr_t kEventPercentId = kPlayPercentId;
constexpr intptr_t kEventTimeId = kPlayTimeId;
// The thumbnail tab: the check box over the cells, and per cell its caption
// and check box (base + cell).
constexpr intptr_t kEventAllPicId = kThumbAllId;
constexpr intptr_t kEventCellCaptionBase = kThumbCaptionBase;
constexpr intptr_t kEventCellCheckBase = kThumbCheckBase;

constexpr int kEventInfoTextSize = 256;

// What the two tabs share while the window is open (main thread).
struct eventresult_state {
    HWND window = HWND_INVALID;
    HWND graph = HWND_INVALID; // the thumbnail tab's page
    HWND list = HWND_INVALID;  // the list tab's page
    int cursor[2] = {-1, 0};   // per view; -2 in previous: reselect item 0 on return
    int previous[2] = {-1, 0};
    int play_state = kPlayStateStopped;
    int thumbs_per_page = 0;
    RECT box{};     // the thumbnail box, which the list fills too
    RECT preview{}; // the preview picture's place
    uint32_t* preview_pixels = nullptr;
    Bitmap preview_bitmap{};
    bool preview_shown = false;
    thumb_grid grid; // the thumbnail tab's cells, pictures and loader
};
eventresult_state& eventresult_shared();

// The window while it is open, HWND_INVALID otherwise.
HWND eventresult_window();

extern "C" {
// The modal window over parent; 0 once it has closed.
int eventresult_create(HWND parent);
LRESULT eventresult_proc(HWND window, int message, WPARAM wParam, LPARAM lParam);
LRESULT eventresult_list_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);
LRESULT eventresult_graph_proc(HWND page, int message, WPARAM wParam, LPARAM lParam);

// The absolute index of item on the current page of a view (the item itself
// off the page, past the most results, or for another view).
int eventresult_absolute_index(int view, int item);
// Whether item of a view has a result.
int eventresult_item_exists(int display, int view, int item);
void eventresult_show_info(int display, HWND page, int view, int item);
void eventresult_check_item(int display, HWND page, int view, int item, int checked);
void eventresult_play_item(int display, HWND page, int view, int item);
void eventresult_select_item(int display, HWND page, int view, int item);
void eventresult_show_total_size(HWND page, int view);
void eventresult_update_prev_next(int display, HWND page, int view, int item);
// The pause button shown while playing, play otherwise.
void eventresult_update_play_buttons(HWND page);
// The information pane's source text of a result: the channel's short name,
// or for an alarm-input search the input ("Local<-2", ":0<-3" on an IP camera).
void eventresult_format_source(const event_result_info& info, int event_type, char* text, int size);
// The commands both tabs share (play, pause, previous, next, export, Cancel);
// true when id was one of them.
bool eventresult_shared_command(int display, HWND page, int view, WPARAM wParam);
// The parts of a tab page both tabs create: Cancel, the page bar, the
// transport row with the progress, the information pane and the foot row.
void eventresult_create_common(HWND page, int view);
// Loads and shows one page of the thumbnail tab: the cells' captions and
// check boxes now, their pictures as the loader delivers them.
void eventresult_graph_load(int display, HWND page);
// Paints the preview picture and the frames of a tab (thumbnails: with the box).
void eventresult_paint_frames(HWND page, HDC dc, bool box);
}
