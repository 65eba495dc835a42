// Geometry and overlays of the live view: pane rectangles of each screen
// layout, the quick (left) menu's place and items, the digital zoom and the
// smart-search block grid that the playback's smart search draws over the
// picture.
#pragma once

#include <cstdint>

#include "ov/types.h"

// Quick-menu items (children of the quick menu window).
enum : int {
    kQuickFullScreen = 12288,
    kQuickStartRec = 12289,
    kQuickPlayback5m = 12290,
    kQuickOpenSound = 12291,
    kQuickSnapshot = 12292,
    kQuickPtz = 12293,
    kQuickDigitZoom = 12294,
    kQuickColor = 12295,
    kQuickFaceDetect = 12296,
    kQuickStrategy = 12297,
    kQuickIpcInfo = 12298,
    kQuickHide = 12299,
    kQuickStopRec = 12545,
    kQuickCloseSound = 12546,
};
// The quick menu's own timer.
constexpr int kQuickMenuTimer = 0x2011;

// Smart-search grid: blocks of 32 x 32 picture pixels, 22 columns and up to
// 18 rows in use of the 64 kept.
constexpr int kSmartColumns = 22;
constexpr int kSmartMaxRows = 64;
constexpr int kSmartBlock = 32;
constexpr uint32_t kSmartRowAll = (1u << kSmartColumns) - 1;
// Commands of the smart-search command record (message 0x814).
constexpr int kSmartCmdRestoreGrid = 4099;
constexpr int kSmartCmdRuleFigure = 4106;
// Rule type whose figure is a line (slot 1); every other is an area (slot 0).
constexpr int kSmartRuleLine = 8;
constexpr int kSmartFigurePoints = 10;

struct smart_grid_state {
    uint32_t rows[kSmartMaxRows][3];
};
struct smart_drag_state {
    int32_t active, count, start_x, start_y, end_x, end_y;
};
struct smart_point {
    int16_t x, y;
};
struct smart_figure {
    int32_t value;
    smart_point points[kSmartFigurePoints];
};
struct smart_search_state {
    int32_t image_width = 704;
    int32_t image_height = 576;
    int32_t rows = 18;
    int32_t columns = kSmartColumns;
    int32_t area_drawing = 0;
    int32_t drawing_state = 0;
    RECT area_rect[2]{};
    int32_t repaint_marker = 0;
    smart_drag_state drag{};
    smart_grid_state grid{};
    smart_grid_state grid_saved{};
    smart_figure figures[2]{};
};
static_assert(sizeof(smart_grid_state) == 768);

// The playback's smart-search command record as the live view reads it on
// message 0x814: the command, the rule's type and value, and the rule's
// figure as relative points (x then y, 0 to 1).
struct smart_search_command {
    int32_t command;
    int32_t rule_type;
    int32_t rule_value;
    float points[kSmartFigurePoints][2];
};

smart_search_state& smart_search_values();
smart_search_command& smart_search_command_record();

// The shared zoom and PTZ-rectangle values of the live view.
struct live_view_drag_state {
    RECT zoom_region{0, 0, 0, 0};
    int32_t zoom_dragging = 0;
    POINT zoom_last_point{0, 0};
    RECT ptz_rect{0, 0, 0, 0};
    int32_t ptz_rect_active = 0;
    POINT ptz_last_point{0, 0};
    int32_t redraw_pending = 0;
    int32_t lbutton_pending = 0;
    int32_t press_channel[4] = {0, 0, 0, 0};
    int32_t button_down[4] = {0, 0, 0, 0};
    int32_t press_state[4] = {0, 0, 0, 0};
    POINT press_point{0, 0};
};
live_view_drag_state& live_view_drag();

// The zoom region's area on a screen of width x height: the overview box's
// inner part, the bottom-right quarter.
RECT zoom_region_bounds(int width, int height);
// Normalises a drawn region, gives it the screen's aspect (at least 1/16 of
// the screen's size, at most the bounds') and moves it inside the bounds.
RECT fit_zoom_region(RECT region, int width, int height);
// The region moved by (dx, dy), kept inside the bounds.
RECT move_zoom_region(RECT region, int dx, int dy, int width, int height);
// The pane 1..count under a point of area, laid out as the live view lays its
// panes: one fills it, two share its middle half side by side (-1 above or
// below), more make a grid of 2, 3 or 4 columns; -1 for more than 16 panes.
int pane_in_area(const RECT& area, int count, int x, int y);

// The panes of the screen layout the video layer (the simulated recorder)
// shows on the display: their count, the rectangle of pane 1..count in
// live-view client coordinates (false for another pane), the channel a pane
// shows (-2 for an empty one) and the pane under a point (0 for none).
int preview_pane_count(int display);
bool preview_pane_rect(int display, int pane, RECT* out);
int preview_pane_channel(int display, int pane);
int preview_pane_at(int display, int x, int y);
// What the right-click menu and the channel keys ask of the video layer: a
// channel alone, another division (from the page of channels it shows), the
// previous or next page of channels; the live view is repainted for it.
void preview_show_channel(HWND window, int display, int channel);
void preview_show_division(HWND window, int display, int panes);
void preview_turn_page(HWND window, int display, bool next);
// A press on the live view: the video layer focuses the pane under the point;
// the pane that loses the focus and the one that gets it are repainted.
void preview_focus_pane_at(HWND window, int display, int x, int y);

extern "C" {
int get_focus_pane_channel(int display);
void compute_grid_pane_rect(int index, RECT* out, int n, int w, int h, int lastW, int lastH);
void compute_layout_pane_rect(int layout, int pane, int n, int w, int h, int lastW, int lastH,
                              RECT* out);
int compute_left_menu_rect(RECT* pane, RECT* menu);
int playback_pane_at_point(int display, int count, int x, int y);
void set_selected_pane(int value, int display);
void set_selected_channel(int value, int display);
int get_selected_channel(int display);
void set_quick_menu_shown(int value, int display);
void set_quick_menu_pane(int value, int display);
void get_zoom_box(int display, RECT* out);
void clear_ptz_rect(void);
int is_add_ipc_button_visible(void);
void show_quick_menu(HWND window, int raise);
void hide_quick_menu(HWND window);
void quick_menu_update_items(HWND quick);
int start_digital_zoom(int display);
void end_preview_zoom(int display, HWND window);
void end_playback_zoom(int display, HWND window);
void show_zoom_order_hint(int display, HWND window, int pane);
int smart_grid_hit_test(int x, int y, int left, int top, int right, int bottom);
void smart_grid_select_rect(int left, int top, int right, int bottom);
void smart_grid_clear_rect(int left, int top, int right, int bottom);
void smart_grid_select_all(void);
void reset_smart_search_state(void);
void smart_grid_command(HWND window);
}
