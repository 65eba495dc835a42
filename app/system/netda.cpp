// The network detection page of the maintenance frame. Its traffic tab lists
// the recorder's interfaces (link, type, MAC, MTU and speed) over a graph of
// the chosen interface's last 61 send and receive rates, rescaled and
// redrawn every second; its statistics tab holds the network resource list.
#include "app/system/netda.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/formatting.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/option_tables.h"
#include "app/common/overlay.h"
#include "app/common/page_background.h"
#include "app/common/property_sheet.h"
#include "app/common/wiped.h"
#include "app/core/display_state.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/ime.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/timer.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "netda";
constexpr int kTextSize = 32;
constexpr int kCellSize = 64;
constexpr int kTickInterval = 10; // one second
// Pixels added on each side of the graph when it is repainted.
constexpr int kGraphMargin = 2;
constexpr int kGridColumns = 15;
constexpr int kGridRows = 8;
constexpr int kMtuColumn = 4;
// These are places in kNicColumns, so the two must change together. Column 5, titled by
// nic_info_nictype, takes the speed and duplex caption; the interface type stands in column 2.
constexpr int kNameColumn = 0, kLinkColumn = 1, kTypeColumn = 2, kMacColumn = 3;
constexpr int kSpeedColumn = 5, kGraphColumn = 6;

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kButton = kShown | WSTYLE_NO_FRAME_HILITE;
constexpr DWORD kTextStyle = kShown | STATIC_TYPE_LEFT;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL | WSTYLE_HSCROLL;

constexpr control_row Text(const char* key, intptr_t id, const char* text = nullptr) {
    control_row row{key, STATIC_CLASS_NAME, id, kTextStyle, kScaled};
    row.text = text;
    return row;
}

constexpr control_row kTrafficRows[] = {
    Text("yaxis_max", kNetdaAxisMaxId),
    foot_button("traffic_close", kNetdaTrafficCloseId, kButton, kScaled),
    Text("yaxis_min", kNetdaAxisMinId),
    Text("cur_nic", kNetdaCurrentNicId, ""),
    Text("speed_upload", kNetdaSendRateId, ""),
    Text("speed_download", kNetdaReceiveRateId, ""),
    {.key = "iflistv",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kNetdaNicListId,
     .style = kListStyle,
     .ex_style = kScaled,
     .text = "List View"},
};
constexpr row_table kTrafficTable = row_table_of(kSection, kTrafficRows);

constexpr control_row kStatRows[] = {
    foot_button("stat_refresh", kNetdaStatRefreshId, kButton, kScaled),
    foot_button("stat_close", kNetdaStatCloseId, kButton, kScaled),
    {.key = "netstatlist",
     .class_name = LISTVIEW_CLASS_NAME,
     .id = kNetdaStatListId,
     .style = kListStyle,
     .ex_style = kScaled,
     .text = "List View"},
};
constexpr row_table kStatTable = row_table_of(kSection, kStatRows);

// The MTU is compared as a number because as text "1500" would sort before "576". The last column
// holds only a picture and has nothing to compare.
constexpr list_column_desc kNicColumns[] = {
    {"nic_info_name", 0, compare_list_text},  {"nic_info_linkstatus", 0, compare_list_text},
    {"nic_info_type", 0, compare_list_text},  {"nic_info_mac", 0, compare_list_text},
    {"nic_info_mtu", 0, compare_list_number}, {"nic_info_nictype", 0, compare_list_text},
    {"nic_info_traf", 0, compare_list_none},
};
constexpr list_column_desc kStatColumns[] = {
    {"net_res_type", 0, compare_list_text},
    {"net_res_bandw", 0, compare_list_text},
};

constexpr option_entry kLinkStates[] = {{"result_success", 1}, {"result_fail", 0}};
constexpr option_entry kNicTypes[] = {
    {"iftype_eth", SIM_NIC_ETHERNET},
    {"iftype_ppp", SIM_NIC_PPP},
    {"iftype_loop", SIM_NIC_LOOPBACK},
    {"iftype_bond", SIM_NIC_BOND},
};
// A speed counts only together with its duplex mode: 100 with 1 finds nettype100MALL, 100 with 0
// finds nettype100MT. A pair without a row, such as 1000 with 0, has no caption and leaves the
// cell empty.
struct link_speed {
    const char* key;
    int speed;
    int duplex;
};
constexpr link_speed kLinkSpeeds[] = {
    {"nettype10MB", 10, 0},     {"nettype10MBALL", 10, 1},    {"nettype100MT", 100, 0},
    {"nettype100MALL", 100, 1}, {"nettype1000MALL", 1000, 1},
};

struct netda_state {
    HWND page = HWND_INVALID;
    HWND traffic_tab = HWND_INVALID;
    netda_traffic traffic;
    RECT graph{0, 0, 0, 0}; // the graph grown by its margin: what a tick repaints
    Bitmap show{};          // the graph cell of an interface not drawn
    Bitmap pause{};         // the graph cell of the drawn one
};
maint_page_state<netda_state> g_state;

// Null when the tab's sheet does not belong to the open page, so a late message of an old tab
// cannot reach a newer page's state. Callers must test for it.
netda_state* StateOf(HWND tab) {
    return g_state.of_tab(tab);
}

// A value without a row gives null, which SetCell turns into an empty cell.
const char* CaptionOf(const char* section, const option_entry* rows, int count, int value) {
    for (int i = 0; i < count; ++i)
        if (rows[i].value == value) return find_caption(section, rows[i].key);
    return nullptr;
}

const char* SpeedCaption(int speed, int duplex) {
    for (const link_speed& s : kLinkSpeeds)
        if (s.speed == speed && s.duplex == duplex) return find_caption("netset", s.key);
    return nullptr;
}

// The cell record lives on the stack, which is enough because the message is sent, not queued.
// With an image the cell is flagged as a bitmap cell; a null text becomes an empty one.
void SetCell(HWND list, HLVROW row, int column, const char* text, Bitmap* image = nullptr) {
    ListViewSubItemRecord cell{};
    cell.flags = image ? LISTVIEW_CELL_BITMAP : 0;
    cell.column = column;
    cell.text = const_cast<char*>(text ? text : "");
    cell.textColor = SysPixelIndex[SYSPIXEL_WHITE];
    cell.image = image;
    SendMessage(list, LISTVIEW_SET_SUBITEM, reinterpret_cast<WPARAM>(row),
                reinterpret_cast<LPARAM>(&cell));
}

int RowHeight() {
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    // An auxiliary output gets tighter rows: a font height of 16 gives 24 there and 32 elsewhere.
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

// Rebuilds the whole list from the interfaces found at page start, asking the recorder afresh for
// each one's details. It runs again on each accepted choice, since the graph cells of the old and
// the new interface change.
void netda_fill_nic_list(netda_state& s) {
    const HWND list = GetDlgItem(s.traffic_tab, kNetdaNicListId);
    if (!IsWindow(list)) return;
    // Frozen while the rows are replaced; a new way out of this function below here must still
    // reach the thaw.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    const netda_nic_list& nics = s.traffic.nics;
    for (int i = 0; i < nics.count; ++i) {
        const netda_nic_entry& nic = nics.entries[i];
        // Zeroed because the request's result is not looked at: if nothing is filled in, the row
        // shows a failed link, an MTU of 0 and no speed.
        netda_nic_info info{};
        maint_recorder().nic_info(&nic, &info);
        ListViewItemRecord item{};
        // The interface's index travels with the row, so the row can later be found by interface
        // and not by its place in the list.
        item.value = i;
        item.height = RowHeight();
        const auto row = reinterpret_cast<HLVROW>(
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
        // Both 0 and -1 count as a failed insert; that interface is left out and the rest are
        // still listed.
        if (!row || reinterpret_cast<LRESULT>(row) == -1) continue;
        // One byte longer than the record's name field, so a name that fills the field still ends
        // in a zero.
        char name[SIM_NIC_NAME_SIZE + 1] = {};
        std::memcpy(name, nic.name, SIM_NIC_NAME_SIZE);
        char mac[kCellSize] = "";
        // A PPP interface is listed with an empty MAC cell.
        if (nic.type != SIM_NIC_PPP) format_mac_address(info.mac, mac, sizeof mac);
        char mtu[kCellSize];
        snprintf(mtu, sizeof mtu, "%d", info.mtu);
        SetCell(list, row, kNameColumn, name);
        SetCell(
            list, row, kLinkColumn,
            CaptionOf("commons", kLinkStates, static_cast<int>(std::size(kLinkStates)), info.link));
        SetCell(list, row, kTypeColumn,
                CaptionOf(kSection, kNicTypes, static_cast<int>(std::size(kNicTypes)), info.type));
        SetCell(list, row, kMacColumn, mac);
        SetCell(list, row, kMtuColumn, mtu);
        SetCell(list, row, kSpeedColumn, SpeedCaption(info.speed, info.duplex));
        SetCell(list, row, kGraphColumn, "", s.traffic.history[i].shown ? &s.pause : &s.show);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    // Deleting the rows lost the selection, so the current interface is looked up by its value and
    // selected again.
    if (const LRESULT current =
            SendMessage(list, LISTVIEW_FIND_BY_VALUE, static_cast<WPARAM>(s.traffic.current), 0);
        current != 0 && current != -1)
        SendMessage(list, LISTVIEW_SELECT_ITEM, 0, current);
}

// An index outside the list shows an empty name. The list is refilled as well, so that the pause
// picture moves to the interface now drawn.
void netda_show_current_nic(netda_state& s) {
    char name[SIM_NIC_NAME_SIZE + 1] = {};
    if (s.traffic.current >= 0 && s.traffic.current < s.traffic.nics.count)
        std::memcpy(name, s.traffic.nics.entries[s.traffic.current].name, SIM_NIC_NAME_SIZE);
    SetDlgItemText(s.traffic_tab, kNetdaCurrentNicId, name);
    netda_fill_nic_list(s);
}

// A rate line: the caption of key with the rate put in.
void ShowRate(HWND tab, intptr_t id, const char* key, const char* rate) {
    char text[kTextSize] = "";
    // The caption itself is the format, and "s" declares the one string argument that follows.
    // Without a caption the line is emptied.
    if (const char* format = find_caption(kSection, key))
        FormatChecked(text, sizeof text, format, "s", rate);
    SetDlgItemText(tab, id, text);
}

// Puts the texts at rest at once when the chosen interface is not drawn; otherwise the previous
// interface's rates would stand until the next tick.
void ShowIdleRates(HWND tab) {
    char zero[kTextSize];
    snprintf(zero, sizeof zero, "%dKbps", 0);
    SetDlgItemText(tab, kNetdaAxisMaxId, "1Kbps");
    ShowRate(tab, kNetdaSendRateId, "speed_upload", zero);
    ShowRate(tab, kNetdaReceiveRateId, "speed_download", zero);
}

void netda_select_nic(netda_state& s, int index) {
    // A choice that is not taken must end here, before the list is rebuilt: the rebuild selects a
    // row itself, and a selection notice leads back to this function.
    if (!netda_choose(s.traffic, index)) return;
    netda_show_current_nic(s);
    InvalidateRect(s.traffic_tab, &s.graph, TRUE);
    if (!netda_current_shown(s.traffic)) ShowIdleRates(s.traffic_tab);
}

int netda_nic_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    netda_state* s = StateOf(GetParent(list));
    if (!s || code != LISTVIEW_NOTE_SEL_CHANGED) return 0;
    // Passed on only when the list reports a selected row; with none the current interface stays.
    int index = -1;
    if (SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&index)))
        netda_select_nic(*s, index);
    return 0;
}

// Prepares all that the other steps rely on: the interfaces, the graph's place, the pictures and
// the timer. It must run before the list is filled, because the rows take their interfaces and
// graph pictures from here.
void netda_traffic_init(netda_state& s, int display) {
    netda_traffic& t = s.traffic;
    t = netda_traffic{};
    // The record holds the PPPoE password: wiped storage.
    wiped<net_config_record> config;
    get_display_context(display);
    maint_recorder().net_config(&config.value);
    // Without the device's abilities the count passed is 0.
    netda_list_nics(config.value, g_dev_ability ? g_dev_ability->nic_count : 0, &t.nics);
    if (const ControlResource* r = layout_record(kSection, "netda_traffic_rect")) {
        int x = r->x, w = r->w;
        // Only the horizontal place and width are scaled to the display; the vertical values are
        // used as the layout gives them.
        ScaleDesignX(&x, &w, display);
        t.area = RECT{x, r->y, x + w, r->y + r->h};
    }
    // An area from 100 to 700 across is repainted from 98 to 702, so lines drawn on its very edge
    // are renewed too.
    s.graph = RECT{t.area.left - kGraphMargin, t.area.top - kGraphMargin,
                   t.area.right + kGraphMargin, t.area.bottom + kGraphMargin};
    // The first interface starts out as drawn, so its cell gets the pause picture.
    t.history[0].shown = true;
    layout_bitmap(kSection, "wave_bmp_even_show", &s.show);
    layout_bitmap(kSection, "wave_bmp_even_pause", &s.pause);
    SetTimer(s.traffic_tab, kNetdaTickTimer, kTickInterval);
    // The starting point of the first measurement: the first tick hands it on together with its
    // own time.
    maint_recorder().time_now(&t.last_sample);
}

// One second's work: read the counters, turn them into a sample, adjust the scale, rewrite the
// texts and ask for a repaint. Nothing is drawn here; the curves follow with the paint message,
// from the same history and scale.
void netda_traffic_tick(netda_state& s) {
    netda_traffic& t = s.traffic;
    time_of_day now{};
    maint_recorder().time_now(&now);
    const bool shown = netda_current_shown(t);
    if (shown) {
        netda_counters reading{};
        netda_history& h = t.history[t.current];
        // A failed reading adds no sample, so the curves and rates stay as they were.
        if (maint_recorder().traffic(&t.nics.entries[t.current], &reading) == 0)
            netda_take_counters(h, reading, t.last_sample, now);
    }
    // Null when the current index lies outside the history array. An interface that is not drawn
    // still has its history here, so the scale goes on following its old samples.
    const netda_history* h =
        t.current >= 0 && t.current < kNetdaMaxNics ? &t.history[t.current] : nullptr;
    // Starts from the previous scale and the largest sample held, or 0 without a history. The axis
    // text and both curves use this one value, so it has to be settled before either is shown.
    t.scale = netda_step_scale(t.scale, h ? netda_largest_sample(*h) : 0);
    char text[kTextSize];
    format_bit_rate(text, sizeof text, t.scale);
    SetDlgItemText(s.traffic_tab, kNetdaAxisMaxId, text);
    // Returns the shared text buffer, which the next call overwrites; each ShowRate below is done
    // with it before the next begins. The null passed without a history is never read, because h
    // is tested first.
    const auto rate = [&](const uint64_t* samples) {
        if (shown && h)
            format_bit_rate(text, sizeof text, samples[0]);
        else
            snprintf(text, sizeof text, "%dKbps", 0);
        return text;
    };
    ShowRate(s.traffic_tab, kNetdaSendRateId, "speed_upload", rate(h ? h->send : nullptr));
    ShowRate(s.traffic_tab, kNetdaReceiveRateId, "speed_download", rate(h ? h->receive : nullptr));
    InvalidateRect(s.traffic_tab, &s.graph, TRUE);
    // Moved on only after the counters were taken, since they need the time of the previous tick.
    t.last_sample = now;
}

void DrawLegend(HDC dc, const char* bitmapKey, const char* placeKey) {
    Bitmap b{};
    const ControlResource* at = layout_record(kSection, placeKey);
    // A legend whose place or picture is missing from the layout is left out, and the rest of the
    // page is still drawn.
    if (!at || !layout_bitmap(kSection, bitmapKey, &b) || b.width == 0) return;
    int x = at->x, w = static_cast<int>(b.width);
    // Only x matters afterwards: the picture is drawn at its own width, and w is there because the
    // scaling takes a pair.
    ScaleDesignX(&x, &w, MainDisplayIndex);
    FillBoxWithBitmapEx(dc, x, at->y, static_cast<int>(b.width), static_cast<int>(b.height), &b, 0);
}

// The traffic tab's background painter, handed to maint_tab_tail. Grid and legends belong to the
// background, so an erase brings them back and the paint message only has to lay the curves on
// top.
void netda_draw_grid(HWND tab, HDC given, const RECT* rc) {
    const netda_state* s = StateOf(tab);
    // Without a given context one is fetched here and released at the end; a given one stays the
    // caller's.
    const HDC dc = given ? given : GetClientDC(tab);
    if (dc == HDC_INVALID) return;
    // Must come first, or it would cover the grid and the legends.
    ipcmanage_erase_background(tab, dc, rc);
    if (s) netda_draw_lines(dc, s->traffic.area);
    DrawLegend(dc, "traf_bmp_send", "bmp_pos_upload");
    DrawLegend(dc, "traf_bmp_receive", "bmp_pos_download");
    if (!given) ReleaseDC(dc);
}

// The texts around the graph stand on the page's own colour.
constexpr intptr_t kPageColouredIds[] = {kNetdaAxisMaxId, kNetdaAxisMinId, kNetdaCurrentNicId,
                                         kNetdaSendRateId, kNetdaReceiveRateId};

// Must run before netda_show_current_nic, which writes the name and the rows into these controls.
void netda_traffic_create_controls(netda_state& s) {
    create_rows(s.traffic_tab, kTrafficTable);
    maint_page_coloured(s.traffic_tab, kPageColouredIds);
    if (const HWND list = GetDlgItem(s.traffic_tab, kNetdaNicListId); IsWindow(list)) {
        SetNotificationCallback(list, netda_nic_list_notify);
        add_list_columns(s.traffic_tab, kNetdaNicListId, kSection, kNicColumns,
                         static_cast<int>(std::size(kNicColumns)), 0);
    }
}

// Reached from the page's close and again from the tab's own destruction, so it can run twice for
// one tab.
void StopTicks(HWND tab) {
    KillTimer(tab, kNetdaTickTimer);
    KillTimer(tab, kNetdaSpareTimer);
}

LRESULT netda_traffic_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    netda_state* s = StateOf(tab);
    switch (message) {
        case WMSG_INIT_PAGE:
            if (!s) break;
            // Stored first because the three calls below reach the timer, the controls and the
            // list through it.
            s->traffic_tab = tab;
            netda_traffic_init(*s, MainDisplayIndex);
            netda_traffic_create_controls(*s);
            netda_show_current_nic(*s);
            break;
        case WMSG_PAINT: {
            // Begun and ended even without a state, so that the paint request is always answered.
            const HDC dc = BeginPaint(tab);
            if (s) netda_draw_curves(dc, s->traffic);
            EndPaint(tab, dc);
            return 0;
        }
        case WMSG_TIMER:
            // The stop flag silences the ticks while the timer runs on. Other timers and late
            // ticks without a state are swallowed here.
            if (s && wParam == kNetdaTickTimer && !s->traffic.stop) netda_traffic_tick(*s);
            return 0;
        case WMSG_DESTROY:
            StopTicks(tab);
            break;
        default:
            break;
    }
    return maint_tab_tail(tab, message, wParam, lParam, kNetdaTrafficCloseId, netda_draw_grid);
}

// The statistics list has no rows to show; its refresh finds the list and
// leaves it as it is.
LRESULT netda_stat_page_proc(HWND tab, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_INIT_PAGE:
            create_rows(tab, kStatTable);
            add_list_columns(tab, kNetdaStatListId, kSection, kStatColumns,
                             static_cast<int>(std::size(kStatColumns)), 0);
            break;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kNetdaStatRefreshId) return 0;
            break;
        default:
            break;
    }
    return maint_tab_tail(tab, message, wParam, lParam, kNetdaStatCloseId);
}

constexpr sheet_tab kTabs[] = {{"tab_netda_traffic", netda_traffic_page_proc},
                               {"tab_netda_stat", netda_stat_page_proc}};
constexpr property_sheet kSheet{kSection, "tab_netda", kMaintSheetStyle};

void CreatePage(HWND page) {
    // The state must exist before the sheet is built: a tab looks it up in its init message and,
    // finding none, would set up nothing.
    g_state.make(page);
    build_property_sheet(page, kSheet, kTabs);
}

// The close stops the ticks before the page goes.
bool OnPageMessage(HWND page, int message, WPARAM, LPARAM, LRESULT*) {
    netda_state* s = g_state.of_page(page);
    // The tab may already be gone, or never have been opened, in which case its handle is still
    // HWND_INVALID.
    if (s && message == WMSG_CLOSE && IsWindow(s->traffic_tab)) StopTicks(s->traffic_tab);
    // Only the destruction gives up the state; after a mere close message the tabs can still find
    // it.
    if (message == WMSG_DESTROY) g_state.forget(page);
    return false;
}

} // namespace

// Draws the left edge but not the right, and the bottom but not the top. An area of 600 by 200 has
// columns of 40 and rows of 25: verticals at 0 to 560, horizontals at 25 to 200.
void netda_draw_lines(HDC dc, const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    // Whole pixels only: a height of 204 also gives rows of 25, so the last line stands 4 above
    // the lower edge.
    const int column = width / kGridColumns, row = height / kGridRows;
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GRAY]);
    for (int k = 0; k < kGridColumns; ++k) {
        MoveTo(dc, area.left + k * column, area.top);
        LineTo(dc, area.left + k * column, area.bottom);
    }
    for (int j = 1; j <= kGridRows; ++j) {
        MoveTo(dc, area.left, area.top + j * row);
        LineTo(dc, area.right, area.top + j * row);
    }
}

// Both curves are computed with the same area and scale, so their heights can be compared. The
// point arrays are used twice, which is why the sent curve is drawn before the received one is
// worked out; where they cross, the received one lies on top.
void netda_draw_curves(HDC dc, const netda_traffic& traffic) {
    if (!netda_current_shown(traffic)) return;
    const netda_history& h = traffic.history[traffic.current];
    int xs[kNetdaSamples], ys[kNetdaSamples];
    netda_curve_points(h.send, traffic.area, traffic.scale, xs, ys);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_GREEN]);
    draw_polyline_locked(dc, kNetdaSamples, xs, ys);
    netda_curve_points(h.receive, traffic.area, traffic.scale, xs, ys);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, SysPixelIndex[SYSPIXEL_YELLOW]);
    draw_polyline_locked(dc, kNetdaSamples, xs, ys);
}

const page_descriptor netda_page{
    .section = kSection,
    .window_key = "win_netda",
    .create = CreatePage,
    .on_message = OnPageMessage,
};
