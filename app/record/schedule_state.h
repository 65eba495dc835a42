// The schedule page's state, shared by its tabs (schedule_tab.cpp) and the
// week grid they draw and drag on (schedule_grid.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "app/record/schedule_records.h"
#include "ov/types.h"

// What differs between the record and the capture tab.
struct schedule_tab_desc {
    int which; // 0 record, 1 capture
    const schedule_layout* layout;
    const char* apply_key;
    const char* close_key;
    const char* copy_key;
    const char* channel_key;
    const char* enable_key;
    const char* edit_key;
    const char* note_key;
    intptr_t channel_id;
    intptr_t enable_id;
    intptr_t edit_id;
    intptr_t legend_id;
    intptr_t note_id;
    const char* read_failed_key;
    // recorder -> record (zeroed before), 0 or -1.
    int (*load)(int channel, void* record);
    // The fields of record that differ from as_read (the record as read and
    // shown) laid over the recorder's records read afresh, and written: 0,
    // or -1 when a read or a write failed (*unread: a read).
    int (*save)(int channel, const void* record, const void* as_read, bool* unread);
    // The schedule of source onto target (what Copy carries).
    void (*copy)(void* target, const void* source);
    // The editor of the tab's record in use, over the tab.
    void (*edit)(HWND tab);
};

// One drawn bar of the grid; type -1 draws nothing.
struct schedule_grid_segment {
    int type = -1;
    RECT rect{0, 0, 0, 0};
};

struct schedule_grid {
    int cell_width = 0;
    int row_height = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    RECT area{0, 0, 0, 0}; // the seven week rows: where drags go
    RECT legend[kScheduleLegendRows]{};
    schedule_grid_segment bars[kScheduleDays][kScheduleDaySegments];
};

struct schedule_tab_state {
    const schedule_tab_desc* desc = nullptr;
    HWND page = HWND_INVALID;
    std::vector<uint8_t> table;   // kScheduleChannels records
    std::vector<uint8_t> as_read; // each record as read (zeros: not read)
    std::vector<bool> read;       // the channels read
    int current = 0;              // the channel shown
    schedule_grid grid;

    void* record(int channel) {
        return table.data() + static_cast<size_t>(channel - 1) * desc->layout->record_size;
    }
    void* record_as_read(int channel) {
        return as_read.data() + static_cast<size_t>(channel - 1) * desc->layout->record_size;
    }
    // The current channel's record, channel 1's when it is out of range.
    void* in_use();
};

// One drag at a time, shared by the tabs.
struct schedule_drag {
    int selected = -1; // the legend's type, -1 none
    bool dragging = false;
    bool band_moved = false;
    POINT start{0, 0};
    RECT rect{0, 0, 0, 0}; // start and current point, not normalized
    RECT band{0, 0, 0, 0}; // the normalized rectangle drawn last
};

struct schedule_page_state {
    schedule_tab_state tabs[2];
    schedule_drag drag;
};

// The channels the recorder numbers (analog then IP).
int schedule_channels();
// The page's state from one of its tabs, null without.
schedule_page_state* schedule_state_of(HWND tab);

// ---- The week grid (schedule_grid.cpp).
void scheduleset_grid_layout(schedule_page_state& s, schedule_tab_state& t, int display);
void scheduleset_record_to_grid(schedule_tab_state& t);
void scheduleset_paint(schedule_page_state& s, schedule_tab_state& t, int display);
void scheduleset_grid_draw(schedule_tab_state& t, HDC dc);
// The week grid's frame in the tab (client coordinates), which the grid's
// drawing fills whole; empty without its layout.
RECT scheduleset_grid_frame();
void scheduleset_pick_type(schedule_page_state& s, schedule_tab_state& t, POINT p);
void scheduleset_mouse_move(schedule_page_state& s, schedule_tab_state& t, POINT p);
void scheduleset_drag_end(schedule_page_state& s, schedule_tab_state& t);
void scheduleset_on_idle(schedule_page_state& s, schedule_tab_state& t);
// The drag's range painted with the selected type, or erased: 0 when the
// record in use changed, -1 when nothing was done.
int scheduleset_paint_rect(schedule_page_state& s, schedule_tab_state& t, RECT drag, RECT grid);
int scheduleset_erase_rect(schedule_tab_state& t, RECT drag, RECT grid);
// Used slots of a day (7: the holiday) first by start, free ones last.
void scheduleset_sort_day(schedule_tab_state& t, int day);
// The grid area grown by 2 repainted without erasing.
void schedule_invalidate_grid(schedule_tab_state& t);
