// What the search pages of the export and VCA-search frames share: each is a
// page of its frame (app/core/menu_page.h) holding one property sheet with
// one tab, whose procedure makes the controls and runs the search. Here:
// the tab's rows, the channel boxes' clicks, the run with the frame
// disabled around the searching window, and the close through the frame.
#pragma once

#include <cstdint>

#include "app/common/property_sheet.h"
#include "app/core/menu_frame.h"
#include "ov/control.h"
#include "ov/types.h"
#include "ov/window.h"

// The styles the pages' controls share: every control scales its x and
// width to the display.
constexpr DWORD kSearchScaleXW = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;

// The one tab of a search page's sheet, HWND_INVALID without it.
HWND search_page_tab(HWND page);

// Makes the sheet (section's sheet key) over the page window's client area
// with its one tab (tab key) run by proc.
void search_page_build(HWND page, const char* section, const char* sheetKey, const char* tabKey,
                       WNDPROC proc);

// A label and a control side by side on row y (plus the key's own y when
// below_by_key) from (section, key): the label (id + 256) takes the row's
// label share, the control the rest. The y below the row, or y when the key
// is missing (nothing is made).
struct search_row {
    const char* key;
    const char* cls;
    DWORD style;
    DWORD label_ex;
    DWORD control_ex;
    intptr_t id;
    bool below_by_key = false;
    // The label's share in tenths; 0: the layout's (load_ctrl_scale).
    int label_share = 0;
};
int search_page_row(HWND tab, const char* section, const search_row& row, int y);

// The upper half of the VCA search pages: the search and close buttons in
// the foot band, the channel check list (prefix "_chkbox_rect",
// "_all_analog", "_all_ipc", "_camera"; the user's playback channels), and
// the start and end rows below it (the start row lower by its key's y).
// The y below the end row.
int search_page_vca_top(HWND tab, int display, const char* section, intptr_t searchId,
                        intptr_t closeId);

// A click in a channel check list of id base: the all-boxes and the
// channel boxes keep each other right. True when the command was one.
bool search_page_channel_click(HWND tab, WPARAM wParam, LPARAM lParam, intptr_t base);

// The channel boxes a row holds on the display, and whether a user's
// rights narrow them (every user but the administrator's slot).
int search_page_check_columns(int display);
int search_page_check_filter(int display);

// The value of a combo box's current item; -1 without the control.
int32_t search_page_combo(HWND tab, intptr_t id);

// The search with the frame disabled: the searching window, then its
// outcome (a box, or the result window of the display's search kind).
void search_page_run(int display, HWND tab, const menu_area& area);

// Closes the frame, and the page with it.
void search_page_close_frame(const menu_area& area);

// A search page's tab as data: what it makes and presets at its start, its
// search and close buttons and the hooks only some pages need. The tab's
// procedure (search_tab_proc) keeps the channel check lists right, runs the
// search, closes the frame and paints the background.
struct search_tab {
    const menu_area* area;
    void (*create)(int display, HWND tab);
    void (*init)(HWND tab);
    intptr_t search_id;
    void (*run)(int display, HWND tab);
    intptr_t close_id; // 0: the page closes through on_command
    void (*background)(HWND window, HDC dc, const RECT* rc);
    // A second channel check list's id base; 0: none.
    intptr_t second_base = 0;
    // A container command that no check list took; a command of the tab's
    // own controls; a key before the default handling. Optional.
    void (*on_container)(HWND tab, WPARAM wParam) = nullptr;
    void (*on_command)(HWND tab, WPARAM wParam) = nullptr;
    void (*on_key)(HWND tab, int key) = nullptr;
};
LRESULT search_tab_proc(const search_tab& tab_desc, HWND tab, int message, WPARAM wParam,
                        LPARAM lParam);

// The pages.
extern const page_descriptor search_event_page;
extern const page_descriptor search_pic_page;
extern const page_descriptor vcasearch_bh_page;
extern const page_descriptor vcasearch_plate_page;
extern const page_descriptor vcasearch_face_page;
extern const page_descriptor traffic_page;
extern const page_descriptor heatmap_page;
