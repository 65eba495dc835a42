// Drawing the smart search's area on the playback video (preview mode 13):
// a block grid chosen by dragging rectangles, or a rule figure (a line of
// two points, an area of four) placed by clicks, and the search condition
// they are stored in. The area lies on the playback video area; while that
// area is empty nothing can be drawn and nothing is stored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/common/search_conditions.h"
#include "app/playback/playback_ids.h"
#include "ov/types.h"

// The smart tools: line, area, rectangle, full grid, clear.
constexpr intptr_t kIdSmartToolLine = kIdSmartToolFirst;
constexpr intptr_t kIdSmartToolArea = kIdSmartToolFirst + 1;
constexpr intptr_t kIdSmartToolRect = kIdSmartToolFirst + 2;
constexpr intptr_t kIdSmartToolFull = kIdSmartToolFirst + 3;
constexpr intptr_t kIdSmartToolClear = kIdSmartToolLast;

// Kinds of the condition: the block grid and the rule figure.
constexpr uint16_t kSmartKindGrid = 4099;
constexpr uint16_t kSmartKindRule = 4106;
constexpr uint16_t kSmartSubKindRule = 4097;
// Figure kinds of a rule.
constexpr int32_t kSmartFigureLine = 1;
constexpr int32_t kSmartFigureArea = 8;
constexpr int kSmartAreaPoints = 10;

// The smart search's condition has the event condition's layout
// (app/common/search_conditions.h).
constexpr int kSmartConditionChannels = kConditionChannels;

// Byte offsets in the condition of the rule's fields.
constexpr size_t kRuleFigureKind = 320;
constexpr size_t kRulePointCount = 416;
constexpr size_t kRulePoints = 420; // ten {float x, float y}, fractions of the video
constexpr size_t kGridRows = 296;   // the grid's rows, 768 bytes

smart_search_condition& smart_condition();
// The condition's figure kind, point count and point i's fractions.
int32_t smart_condition_figure_kind();
int32_t smart_condition_point_count();
void smart_condition_point(int i, float* x, float* y);

// A figure being drawn, in client coordinates of the playback window.
struct smart_area_figure {
    int32_t count;
    uint16_t points[kSmartAreaPoints][2];
};
// Figure 0 is the line, figure 1 the area.
const smart_area_figure& smart_area_figure_of(int index);
// Back to the window start's state: grid kind, nothing drawn (tests too).
void reset_smart_area();

extern "C" {
// The video rectangle the area lies on, in client coordinates of window
// (empty while the display's video area is).
RECT smart_area_rect(int display, HWND window);
void smart_area_select_tool(int display, HWND window, WPARAM wParam);
void smart_area_clear(int display, HWND window, WPARAM wParam);
void smart_area_on_lbutton_down(int display, HWND window, LPARAM point);
void smart_area_on_mouse_move(int display, HWND window, LPARAM point);
void smart_area_on_lbutton_up(int display, HWND window, LPARAM point);
void smart_area_on_idle(int display, HWND window);
void smart_area_on_paint(int display, HWND window);
// The channel, the rule's fields and the figure into the condition.
void smart_area_fill_condition(int display, HWND window);
void smart_area_store_points(int display, HWND window);
// Command 17557: the smart search over the area drawn; the figure stays.
void smart_area_search(int display, HWND window);
// The display's first search channel and its search time range into the
// condition; reset: an empty grid condition filled so (the window's start).
void playback_smart_fill_condition(int display);
void playback_smart_reset_condition(int display);
// The condition as a search request (a rule figure takes the smart-play
// seconds before and after a hit, and the limit 99) copied into out.
void playback_smart_request(void* out, size_t size);
// The stored rule figure over the video in smart mode while a clip plays.
void playback_paint_smart_area(int display, HWND window, HDC dc);
// The playback window's messages while the area is drawn; 1 when handled.
int smart_area_message(int display, HWND window, int message, WPARAM wParam, LPARAM lParam);
}
