// The view tab of the live-view settings page: for the output chosen, its
// division (the layout buttons) and which channel each pane shows (the
// order area of numbered panes over the channel list). A pane is picked,
// then a channel in the list: the channel goes into the pane, or out of it
// when it is there already. The division chosen is the record's own (byte 0)
// at once, so it stays with the output when another one is chosen and goes
// out with Apply.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/device_info.h"
#include "app/common/layout.h"
#include "app/common/list_columns.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/live_view_panes.h"
#include "app/system/previewset.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/bitmap.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combine.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/control.h"
#include "ov/framedraw.h"
#include "ov/ime.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

// Edits on this tab go into the page's record of one output, while previewset_view_state holds
// what surrounds it: the output, the kind, the channel table, the selected pane and the cache of
// other outputs' edits. The create handler makes hidden panes; previewset_view_show then derives
// the kind, builds the table and fills panes, buttons and list from it. Choosing another output
// parks the edited record in the cache, and a save writes the current output before the parked
// ones. Order entries index the channel table, pane values index the list, and list_rows leads
// from the second to the first.
constexpr const char* kSection = kPreviewsetSection;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kListStyle = kShown | WSTYLE_BORDER | WSTYLE_VSCROLL;
constexpr DWORD kPicture = kShown | BUTTON_LAYOUT_IMAGE_ONLY | BUTTON_TYPE_IMAGE;
// Without WSTYLE_VISIBLE, since previewset_layout_panes shows just the panes the division uses.
constexpr DWORD kPaneStyle = WSTYLE_CHILD | COMBINE_STYLE_EDIT | COMBINE_STYLE_NOTIFY;
constexpr DWORD kOrderTextStyle = kShown | STATIC_TYPE_RIGHT;
// The order frame's foot carries the divider: only its top is rounded.
constexpr DWORD kFrameCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT;

// The panes are made on an 8 x 8 grid of the order area (the largest
// division), then laid out as the division asks.
constexpr int kMadeGrid = 8;
// Above this many channels the page takes its wider list and order area.
constexpr int kChannelsOfSmallLayout = 64;
// The button row sits this far inside the order frame; buttons keep a gap.
constexpr int kRowInset = 6;
constexpr int kButtonGap = 2;
constexpr int kOrderGap = 8;
// The divider picture is laid along the order frame's foot with both its
// end slices.
constexpr int kDividerEnds = 1;
constexpr int kOrderTextSize = 128;
constexpr int kPaneNumberSize = 12;
constexpr int kMaxIpHintSize = 128;
// Channel-table rows an order entry can name (255 names none).
constexpr int kTableRowsMax = SIM_PREVIEW_NO_CHANNEL;

// The key finds the button's layout record; the other two name its bitmaps for the normal and the
// disabled state.
struct picture_button {
    const char* key;
    const char* picture;
    const char* disabled;
};
// Entry i belongs to kind i + 1 and must agree with the pane counts behind preview_kind_panes: the
// seventh entry, 5x5, is kind 7 with 25 panes.
constexpr picture_button kLayoutButtons[kPreviewKinds] = {
    {"view_1x1", "1x1_bmp", "1x1_dis_bmp"}, {"view_2x2", "2x2_bmp", "2x2_dis_bmp"},
    {"view_1+5", "1+5_bmp", "1+5_dis_bmp"}, {"view_1+7", "1+7_bmp", "1+7_dis_bmp"},
    {"view_3x3", "3x3_bmp", "3x3_dis_bmp"}, {"view_4x4", "4x4_bmp", "4x4_dis_bmp"},
    {"view_5x5", "5x5_bmp", "5x5_dis_bmp"}, {"view_32", "32_bmp", "32_dis_bmp"},
    {"view_6x6", "6x6_bmp", "6x6_dis_bmp"}, {"view_8x8", "8x8_bmp", "8x8_dis_bmp"},
};
constexpr int kOrderButtonCount = 4;
// The buttons are created with ids counted up from kViewPlayId, so the entries must stay in the
// order of those ids.
constexpr picture_button kOrderButtons[kOrderButtonCount] = {
    {"order_play", "order_play_bmp", "order_play_dis_bmp"},
    {"order_stop", "order_stop_bmp", "order_stop_dis_bmp"},
    {"order_prev", "order_prev_bmp", "order_prev_dis_bmp"},
    {"order_next", "order_next_bmp", "order_next_dis_bmp"},
};

// The output combo is bound to no record field: the output shown lives in the state, and a new
// choice goes through previewset_on_output_change.
const control_row kRows[] = {
    settings_apply_button("view_apply"),
    settings_exit_button("view_close"),
    {"view_outport", COMBOBOX_CLASS_NAME, kViewOutputId, kCombo, kScaled, true},
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// The tab's fields of an output's record: the division and the order.
constexpr record_bytes kFields[] = {
    {offsetof(preview_output_config, mode), 1},
    {offsetof(preview_output_config, order), SIM_PREVIEW_ORDER_SIZE}};

// The tab's pictures, looked up once per page (the layout owns them).
struct view_pictures {
    Bitmap background{}, hover{};
    // In each pair, 0 is the normal picture and 1 the disabled one, the order PictureButton relies
    // on.
    Bitmap layout[kPreviewKinds][2]{};
    Bitmap order[kOrderButtonCount][2]{};
    Bitmap camera_play{}, camera_stop{};
    Bitmap divider{};
};
// Buttons and list cells are handed pointers into this object, so it has to outlive them and
// cannot be a local of the create handler. LoadPictures refills it in place.
view_pictures g_pictures;

previewset_view_state& State(settings_page& page) {
    return static_cast<previewset_view_state&>(page);
}
preview_output_config& Record(settings_page& page) {
    return page.record_as<preview_output_config>();
}

// Exactly 64 channels still take the small layout and 65 take the large one. The channel total
// must be set before the first call.
bool Large(const previewset_view_state& s) {
    return s.channels > kChannelsOfSmallLayout;
}
const char* Key(const previewset_view_state& s, const char* small, const char* large) {
    return Large(s) ? large : small;
}

int Width(const Bitmap& b) {
    return static_cast<int>(b.width);
}

void Picture(const char* name, Bitmap* out) {
    layout_bitmap(kSection, name, out);
}

void LoadPictures() {
    view_pictures& p = g_pictures;
    Picture("btn_bg_bmp", &p.background);
    Picture("btn_bg_hover_bmp", &p.hover);
    for (int i = 0; i < kPreviewKinds; ++i) {
        Picture(kLayoutButtons[i].picture, &p.layout[i][0]);
        Picture(kLayoutButtons[i].disabled, &p.layout[i][1]);
    }
    for (int i = 0; i < kOrderButtonCount; ++i) {
        Picture(kOrderButtons[i].picture, &p.order[i][0]);
        Picture(kOrderButtons[i].disabled, &p.order[i][1]);
    }
    Picture("order_camplay_bmp", &p.camera_play);
    Picture("order_camstop_bmp", &p.camera_stop);
    Picture("divider_bmp", &p.divider);
}

// A layout rectangle with its x and width scaled to the display, its y and
// height as designed.
RECT ScaledX(const ControlResource& r) {
    // ScaleDesignX changes both in place, so the right edge below is the scaled x plus the scaled
    // width.
    int x = r.x, w = r.w;
    ScaleDesignX(&x, &w, CurrentDisplayIndex);
    return RECT{x, r.y, x + w, r.y + r.h};
}

// Position x comes from the caller's running total and the rest of the rectangle from the layout
// record. The window receives the addresses of the bitmaps, so pass pictures that live as long as
// it does, as those in g_pictures do.
HWND PictureButton(HWND tab, intptr_t id, Bitmap (&pictures)[2], int x, const ControlResource& r) {
    Bitmap* normal = &pictures[0];
    const HWND b = CreateWindowEx(BUTTON_CLASS_NAME, "", kPicture, 0, id, x, r.y, r.w, r.h, tab,
                                  reinterpret_cast<uintptr_t>(normal));
    if (b == HWND_INVALID) return b;
    SetWindowStateBitmaps(b, normal, &g_pictures.background, BUTTON_IMAGES_NORMAL);
    SetWindowStateBitmaps(b, normal, &g_pictures.hover, BUTTON_IMAGES_HILITE);
    SetWindowStateBitmaps(b, &pictures[1], &g_pictures.background, BUTTON_IMAGES_DISABLED);
    return b;
}

HWND Pane(HWND tab, int position) {
    return GetDlgItem(tab, kViewPaneFirstId + position);
}

// A control that does not exist is passed over. ShowLayoutButtons depends on this, because it
// walks through all kinds while buttons are made only for the divisions the main display supports.
void Enable(HWND tab, intptr_t id, bool on) {
    if (const HWND h = GetDlgItem(tab, id); IsWindow(h)) SendMessage(h, WMSG_ENABLE, on ? 1 : 0, 0);
}

void Show(HWND tab, intptr_t id, bool on) {
    if (const HWND h = GetDlgItem(tab, id); IsWindow(h)) ShowWindow(h, on ? SW_SHOW : SW_HIDE);
}

void EnableApply(settings_page& page) {
    if (const HWND apply = page.item(kPageApplyId); apply != HWND_INVALID)
        SendMessage(apply, WMSG_ENABLE, 1, 0);
}

// ---- The channels.

// One row per channel of the recorder: analog channels "A<n>", IP channels
// the output can show "D<n>", each valued by its row in the channel list;
// an IP channel it cannot show is "X" and 255. Only as many rows as an
// order entry can name.
void previewset_build_channel_table(previewset_view_state& s) {
    // With 4 analog and 3 IP channels of which the first and third are active, table rows 0 to 3
    // are A1 to A4 with values 0 to 3, row 4 is D1 with value 4, row 5 is X with 255 and row 6 is
    // D3 with value 5. list_rows is then 0, 1, 2, 3, 4, 6.
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    const int ip = g_dev_ability ? g_dev_ability->ip_channels : 0;
    // Outputs from kPreviewFirstPlainOutput on start with an empty set, so their IP channels all
    // become X and only analog channels are listed.
    const big_bit active = s.output < kPreviewFirstPlainOutput ? active_ip_channels() : big_bit{};
    s.channels = analog + ip;
    // The total kept in s.channels is not cut, so it can exceed the table: 300 channels give 255
    // rows, 0 to 254, which leaves 255 free to mean no channel.
    const int rows = std::min(s.channels, kTableRowsMax);
    s.table.assign(static_cast<size_t>(rows), preview_channel_row{"X", SIM_PREVIEW_NO_CHANNEL});
    s.list_rows.clear();
    for (int i = 0; i < rows; ++i) {
        preview_channel_row& row = s.table[static_cast<size_t>(i)];
        const bool isAnalog = i < analog;
        if (!isAnalog && !big_bit_check(&active, static_cast<uint32_t>(i - analog))) continue;
        snprintf(row.name, sizeof row.name, "%c%d", isAnalog ? 'A' : 'D',
                 isAnalog ? i + 1 : i - analog + 1);
        // Taken before the push, so it is the index this channel is about to get in list_rows.
        row.value = static_cast<int>(s.list_rows.size());
        s.list_rows.push_back(i);
    }
}

// The name and value a pane shows for an order entry.
void EntryText(const previewset_view_state& s, int entry, const char** name, int* value) {
    // The test against the table's size is needed because the channel total may be larger than the
    // table. An entry that fails gets the total as its value, which is never below the number of
    // list rows, so previewset_refresh_channel_row ignores it.
    if (entry >= 0 && entry < s.channels && entry < static_cast<int>(s.table.size())) {
        *name = s.table[static_cast<size_t>(entry)].name;
        *value = s.table[static_cast<size_t>(entry)].value;
        return;
    }
    *name = COMBINE_CLEARED_TEXT;
    *value = s.channels;
}

void ShowEntry(HWND pane, const char* name, int value) {
    SendMessage(pane, COMBINE_SET_TEXT, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(name));
}

// Works from the record, not from what the pane shows, so a changed order entry must be stored
// before this is called.
void ShowPaneEntry(settings_page& page, int position) {
    const previewset_view_state& s = State(page);
    const char* name = nullptr;
    int value = 0;
    EntryText(s, Record(page).order[position], &name, &value);
    ShowEntry(Pane(page.page, position), name, value);
}

void Hilite(HWND tab, int position, bool on) {
    SendMessage(Pane(tab, position), COMBINE_SET_HILITE, on ? 1 : 0, 0);
}

// The old pane loses its highlight before the new one gets it, so choosing the same pane again
// leaves it highlighted.
void SelectPane(settings_page& page, int position) {
    previewset_view_state& s = State(page);
    Hilite(page.page, s.selected_pane, false);
    s.selected_pane = position;
    Hilite(page.page, position, true);
}

// Every pane from its order entry; the selection back on the first pane.
void ShowOrder(settings_page& page) {
    for (int p = 0; p < State(page).panes; ++p)
        ShowPaneEntry(page, p);
    SelectPane(page, 0);
}

HWND List(HWND tab) {
    return GetDlgItem(tab, kViewChannelListId);
}

void SetFirstCell(HWND list, HLVROW row, const char* name) {
    set_list_cell(list, row, 0, name, SysPixelIndex[SYSPIXEL_WHITE], &g_pictures.camera_stop);
}

// Whole-number arithmetic: a font height of 17 gives rows of 25 on an auxiliary output and 34
// elsewhere.
int RowHeight() {
    const int display = CurrentDisplayIndex;
    const int font = get_display_font_height(display);
    return IsAuxOutput(display) ? font * 3 / 2 : font * 2;
}

// The listed channels: short name with its picture, then the channel's name.
void previewset_fill_channel_list(settings_page& page) {
    const previewset_view_state& s = State(page);
    const HWND list = List(page.page);
    if (!IsWindow(list)) return;
    const int analog = g_dev_ability ? g_dev_ability->analog_channels : 0;
    SendMessage(list, LISTVIEW_DELETE_ALL, 0, 0);
    // The list stays frozen until the thaw after the loop, so the loop must skip a bad row and not
    // return from the function.
    SendMessage(list, LISTVIEW_FREEZE, 0, 0);
    const int height = RowHeight();
    for (size_t r = 0; r < s.list_rows.size(); ++r) {
        const int index = s.list_rows[r];
        ListViewItemRecord item{};
        // The item's value is its index in list_rows, the same number a pane holds for that
        // channel. That is how previewset_refresh_channel_row finds the row from a pane's value.
        item.value = static_cast<int32_t>(r);
        item.height = height;
        const auto row = reinterpret_cast<HLVROW>(
            SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item)));
        // Both null and -1 count as a failed add. The index still moves on, so later items keep
        // values that match list_rows.
        if (!row || reinterpret_cast<LRESULT>(row) == -1) continue;
        SetFirstCell(list, row, s.table[static_cast<size_t>(index)].name);
        char name[64];
        // Channel names are asked for by numbers from 1. When none can be formatted and there are
        // 4 analog channels, index 2 becomes "Camera 3" and index 5 becomes "IPCamera 2".
        if (format_channel_name(index + 1, name, sizeof name) != 0)
            snprintf(name, sizeof name, index < analog ? "Camera %d" : "IPCamera %d",
                     index < analog ? index + 1 : index - analog + 1);
        set_list_cell(list, row, 1, name, SysPixelIndex[SYSPIXEL_WHITE]);
    }
    SendMessage(list, LISTVIEW_THAW, 0, 0);
    SendMessage(list, LISTVIEW_SELECT_ITEM, 0, 0);
}

// Callers pass on whatever value a pane held, including that of a cleared pane, so numbers outside
// the list are dropped here. Only the first cell is set again; the channel name beside it stays.
void previewset_refresh_channel_row(settings_page& page, int listRow) {
    const previewset_view_state& s = State(page);
    if (listRow < 0 || listRow >= static_cast<int>(s.list_rows.size())) return;
    const HWND list = List(page.page);
    const auto row = reinterpret_cast<HLVROW>(
        SendMessage(list, LISTVIEW_FIND_ITEM, static_cast<WPARAM>(listRow), 0));
    if (!row || reinterpret_cast<LRESULT>(row) == -1) return;
    SetFirstCell(list, row, s.table[static_cast<size_t>(s.list_rows[listRow])].name);
}

// ---- The order area.

void previewset_update_order_text(settings_page& page) {
    // Starts empty, so a missing caption blanks the control instead of leaving the former text.
    char text[kOrderTextSize] = {};
    if (const char* format = find_caption(kSection, "ordertext_hint"))
        FormatChecked(text, sizeof text, format, "dd", State(page).page_number, 1);
    SetDlgItemText(page.page, kViewOrderTextId, text);
    // One page of panes is all the area shows.
    Enable(page.page, kViewPrevId, false);
    Enable(page.page, kViewNextId, false);
}

// Gives the cells per side of the grid a division is laid on. The default takes the largest side
// whose square fits, so 25 gives 5. The counts 6, 8 and 32 are not squares and would come out as
// 2, 2 and 5, too few cells for their panes, so they are named.
int GridSide(int panes) {
    switch (panes) {
        case 6:
            return 3;
        case 8:
            return 4;
        case 32:
            return 7;
        default: {
            int side = 1;
            while ((side + 1) * (side + 1) <= panes)
                ++side;
            return side;
        }
    }
}

void previewset_layout_panes(settings_page& page) {
    previewset_view_state& s = State(page);
    const HWND tab = page.page;
    s.page_number = 1;
    // All panes are hidden first, because the former division may have shown more of them than
    // this one.
    for (int p = 0; p < s.panes; ++p)
        ShowWindow(Pane(tab, p), SW_HIDE);
    // Caps the panes shown at those that were made. The grid and the pane rectangles still use the
    // division's full count, so the geometry does not shift when fewer are shown.
    const int n = std::min(preview_kind_panes(s.kind), s.panes);
    const int side = GridSide(preview_kind_panes(s.kind));
    const int width = s.area.right - s.area.left, height = s.area.bottom - s.area.top;
    const int cw = width / side, ch = height / side;
    for (int p = 0; p < n; ++p) {
        RECT rc{0, 0, width, height};
        // A single pane keeps the whole area. Otherwise the last column and row are given what the
        // division leaves over: a width of 803 with 4 cells a side makes cells of 200 and a last
        // one of 203.
        if (n > 1)
            compute_layout_pane_rect(preview_kind_panes(s.kind), p, side, cw, ch,
                                     width - (side - 1) * cw, height - (side - 1) * ch, &rc);
        const HWND pane = Pane(tab, p);
        MoveWindow(pane, s.area.left + rc.left, s.area.top + rc.top, rc.right - rc.left,
                   rc.bottom - rc.top, FALSE);
        ShowPaneEntry(page, p);
        char number[kPaneNumberSize];
        snprintf(number, sizeof number, "%d", p + 1);
        SendMessage(pane, COMBINE_SET_CAPTION, 0, reinterpret_cast<LPARAM>(number));
        ShowWindow(pane, SW_SHOW);
    }
    Enable(tab, kViewPrevId, false);
    Enable(tab, kViewNextId, true);
    previewset_update_order_text(page);
}

// The layout buttons the output offers: an output without divisions of its
// own shows the one-pane button alone, disabled.
void ShowLayoutButtons(settings_page& page) {
    const int output = State(page).output;
    const HWND tab = page.page;
    const bool own = output >= 0 && output < kPreviewFirstPlainOutput;
    for (int kind = 1; kind <= kPreviewKinds; ++kind) {
        const intptr_t id = kViewLayoutFirstId + kind - 1;
        // The support query takes a number of panes and not a kind, hence the conversion.
        const bool offered =
            own ? sim_is_preview_split_supported(output, preview_kind_panes(kind)) != 0 : kind == 1;
        Show(tab, id, offered);
        Enable(tab, id, own);
    }
    Enable(tab, kViewNextId, own);
}

// A double click on a row, or a click on its number, puts its channel into
// the selected pane.
int previewset_channel_list_notify(HWND list, intptr_t, int code, uintptr_t) {
    // The list's parent is the tab window, from which the page is found. False is passed on
    // because a click without a selected row should stay silent.
    if (code != LISTVIEW_NOTE_DBLCLK && code != LISTVIEW_NOTE_CELL_BASE) return 0;
    if (settings_page* page = settings_page_of(GetParent(list)))
        previewset_assign_selected_channel(*page, false);
    return 0;
}

// ---- The part.

void previewset_view_create_controls(settings_page& page) {
    previewset_view_state& s = State(page);
    const HWND tab = page.page;
    LoadPictures();
    // The cache is made anew with the controls, so no edits carry over from an earlier page.
    s.outputs = std::make_unique<preview_config_cache>();
    s.output = MainDisplayIndex;
    // Needed this early because Key reads it to choose between the small and the large layout
    // records below. previewset_build_channel_table counts it again later.
    s.channels = (g_dev_ability ? g_dev_ability->analog_channels + g_dev_ability->ip_channels : 0);
    previewset_fill_outputs(tab, kViewOutputId);
    // The output number is passed as the combo's current index, and previewset_on_output_change
    // takes the combo's answer straight back as an output number.
    SendDlgItemMessage(tab, kViewOutputId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(s.output), 0);
    if (const ControlResource* r =
            layout_record(kSection, Key(s, "view_listv", "view_listv_max"))) {
        const HWND list = CreateWindowEx(LISTVIEW_CLASS_NAME, "", kListStyle, kScaled,
                                         kViewChannelListId, r->x, r->y, r->w, r->h, tab, 0);
        if (IsWindow(list)) {
            SetNotificationCallback(list, previewset_channel_list_notify);
            list_column_desc columns[2] = {};
            snprintf(columns[0].key, sizeof columns[0].key, "%s",
                     Key(s, "view_listv_no", "view_listv_max_no"));
            snprintf(columns[1].key, sizeof columns[1].key, "%s",
                     Key(s, "view_listv_name", "view_listv_max_name"));
            add_list_columns(tab, kViewChannelListId, kSection, columns, 2, 0);
        }
    }
    // The panes, made on the grid of the largest division.
    if (const ControlResource* r = layout_record(kSection, Key(s, "rect_order", "rect_order_max")))
        s.area = ScaledX(*r);
    // Pane positions index the record's order directly, so there must not be more panes than it
    // has entries.
    s.panes = std::min(previewset_max_panes(MainDisplayIndex), SIM_PREVIEW_ORDER_SIZE);
    const int width = s.area.right - s.area.left, height = s.area.bottom - s.area.top;
    // These places are provisional: pane 10 lands in column 2 of row 1, and
    // previewset_layout_panes moves a pane before showing it.
    for (int p = 0; p < s.panes; ++p) {
        char number[kPaneNumberSize];
        snprintf(number, sizeof number, "%d", p + 1);
        CreateWindowEx(COMBINE_CLASS_NAME, number, kPaneStyle, 0, kViewPaneFirstId + p,
                       s.area.left + width / kMadeGrid * (p % kMadeGrid),
                       s.area.top + height / kMadeGrid * (p / kMadeGrid), width / kMadeGrid,
                       height / kMadeGrid, tab, 0);
    }
    // The button row along the order frame's foot: layout buttons from its
    // left, the order text at its right, the order buttons left of the text.
    const ControlResource* bg = layout_record(kSection, Key(s, "rect_orderbg", "rect_orderbg_max"));
    // Without the frame's record there is no order text and no button row, but the list and the
    // panes have been made by now.
    if (!bg) return;
    const RECT row = ScaledX(*bg);
    const int left = row.left + kRowInset, right = row.right - kRowInset;
    int textWidth = 0;
    if (const ControlResource* t =
            layout_record(kSection, Key(s, "order_text", "order_text_max"))) {
        textWidth = t->w;
        CreateWindowEx(STATIC_CLASS_NAME, "", kOrderTextStyle, 0, kViewOrderTextId, right - t->w,
                       t->y, t->w, t->h, tab, 0);
    }
    int x = left;
    for (int kind = 1; kind <= kPreviewKinds; ++kind) {
        const picture_button& b = kLayoutButtons[kind - 1];
        const ControlResource* r = layout_record(kSection, b.key);
        // A skipped division takes no room, as x moves on only past buttons that are made. Support
        // is asked for the main display, and a button not made here cannot be shown later for
        // another output.
        if (!r || !sim_is_preview_split_supported(MainDisplayIndex, preview_kind_panes(kind)))
            continue;
        PictureButton(tab, kViewLayoutFirstId + kind - 1, g_pictures.layout[kind - 1], x, *r);
        x += Width(g_pictures.layout[kind - 1][0]) + kButtonGap;
    }
    // Leaves room for four pictures and the gap before the text. With right at 1000, a text of 120
    // and pictures 24 wide, x starts at 776; the buttons then stand 26 apart, the last ends at 878
    // and the text begins at 880.
    x = right - textWidth - kOrderButtonCount * Width(g_pictures.order[3][0]) - kOrderGap;
    for (int i = 0; i < kOrderButtonCount; ++i) {
        const ControlResource* r = layout_record(kSection, kOrderButtons[i].key);
        if (!r) continue;
        PictureButton(tab, kViewPlayId + i, g_pictures.order[i], x, *r);
        x += Width(g_pictures.order[i][0]) + kButtonGap;
    }
}

// The main display's output as the recorder holds it: 0 or the recorder's
// code.
int previewset_view_init(settings_page& page, int, void* record) {
    const int output = State(page).output;
    return output >= 0 ? preview_read_output(output, static_cast<preview_output_config*>(record))
                       : -1;
}

// An output's record shown: its division (none counts as one pane), its
// channels and order, the buttons it offers.
void previewset_view_show(settings_page& page) {
    previewset_view_state& s = State(page);
    const int mode = Record(page).mode;
    // Only the state's kind is corrected here; the record's mode keeps its value until
    // previewset_view_collect writes the kind back.
    s.kind = mode >= 1 && mode <= kPreviewKinds ? mode : 1;
    // Has to come before the order is shown, because the panes take their names and values from
    // this table.
    previewset_build_channel_table(s);
    for (int p = 0; p < s.panes; ++p)
        ShowEntry(Pane(page.page, p), COMBINE_CLEARED_TEXT, 0);
    ShowOrder(page);
    previewset_layout_panes(page);
    ShowLayoutButtons(page);
    previewset_fill_channel_list(page);
    // Comes last because ShowLayoutButtons may enable the Next button, which this call disables
    // again together with Prev.
    previewset_update_order_text(page);
}

// The kind shown replaces the mode as read, so a record that came with mode 0 goes out with 1.
void previewset_view_collect(settings_page& page) {
    Record(page).mode = static_cast<uint8_t>(State(page).kind);
}

// The current output (its edits already over a fresh read), then every
// other output visited, its edits over a fresh read of it.
int previewset_view_save(settings_page& page, int, const void* record, bool) {
    previewset_view_state& s = State(page);
    const int first =
        preview_write_output(s.output, *static_cast<const preview_output_config*>(record));
    // The parked outputs are written even if the current one was refused. The current output's
    // code takes precedence: 0 and then 7 gives 7, while 5 and then 7 gives 5.
    const int others =
        s.outputs
            ? s.outputs->write_others(s.output,
                                      [&page](int output, const preview_output_config& r,
                                              const preview_output_config& as_read) {
                                          return preview_write_changes(page, output, r, as_read);
                                      })
            : 0;
    return first != 0 ? first : others;
}

// Once the parked edits are dropped, going back to an output reads it from the recorder again.
void previewset_view_saved(settings_page& page) {
    if (State(page).outputs) State(page).outputs->clear();
}

// Results that have a caption of their own get that text. The code -1, which a missing login
// gives, is reported as a plain failure, and any other code is shown with its number.
void previewset_report_view_result(settings_page& page, int code) {
    const HWND tab = page.page;
    switch (code) {
        case kResultParamError:
            show_msg_box(tab, kSection, "paramerror_hint", kMsgBoxError);
            break;
        case kResultOrderSame:
            show_msg_box(tab, kSection, "ordersame_hint", kMsgBoxInfo);
            break;
        case kResultTooManyIpCameras: {
            char text[kMaxIpHintSize] = {};
            if (const char* format = find_caption(kSection, "maxipc_hint"))
                FormatChecked(text, sizeof text, format, "d", app_device_info().max_ip_cameras);
            show_msg_box_text(tab, text, kMsgBoxInfo);
            break;
        }
        case -1:
            show_msg_box(tab, "commons", "savefailed", kMsgBoxError);
            break;
        default:
            show_code_msg_box(tab, "commons", "savefailed_code", code);
            break;
    }
}

// ---- The edits.

void previewset_on_layout(settings_page& page, int kind) {
    previewset_view_state& s = State(page);
    // Pressing the current division again leaves panes and selection alone, though Apply is
    // enabled either way.
    if (kind != s.kind) {
        s.kind = kind;
        // Only the mode changes. The order entries of panes hidden by a smaller division stay in
        // the record and show again with a larger one.
        Record(page).mode = static_cast<uint8_t>(kind);
        previewset_layout_panes(page);
        // The pane selected so far may be hidden in the new division, so the selection returns to
        // the first pane, which every division has.
        SelectPane(page, 0);
    }
    EnableApply(page);
}

void previewset_on_pane_notify(settings_page& page, int position, int code) {
    if (code != COMBINE_NOTE_CLICKED && code != COMBINE_NOTE_CLEARED) return;
    previewset_view_state& s = State(page);
    if (position < 0 || position >= s.panes) return;
    // A clear selects the pane as well, so the next channel picked from the list goes into the
    // pane just emptied.
    SelectPane(page, position);
    if (code != COMBINE_NOTE_CLEARED) return;
    const HWND pane = Pane(page.page, position);
    // Read before the pane's text and value are replaced below, or the list row of the channel it
    // held would be lost.
    const int held = static_cast<int>(SendMessage(pane, COMBINE_GET_INDEX, 0, 0));
    uint8_t& entry = Record(page).order[position];
    // Worked out before the entry is overwritten. Clearing a pane that held no channel is not an
    // edit and ends without marking the page.
    const bool hadChannel = entry != SIM_PREVIEW_NO_CHANNEL && entry < s.channels;
    SendMessage(pane, COMBINE_SET_TEXT, static_cast<WPARAM>(s.channels),
                reinterpret_cast<LPARAM>(COMBINE_CLEARED_TEXT));
    entry = SIM_PREVIEW_NO_CHANNEL;
    if (!hadChannel) return;
    previewset_refresh_channel_row(page, held);
    settings_page_edited(page);
}

void previewset_on_output_change(settings_page& page) {
    previewset_view_state& s = State(page);
    const HWND tab = page.page;
    const int chosen =
        static_cast<int>(SendDlgItemMessage(tab, kViewOutputId, COMBO_GET_CUR_INDEX, 0, 0));
    // With no valid choice, or the same output again, there is nothing to swap; the record and the
    // panes stay as they are.
    if (chosen < 0 || chosen == s.output) {
        EnableApply(page);
        return;
    }
    // Brings the kind into the record before the switch compares it with the baseline and keeps
    // it.
    previewset_view_collect(page);
    preview_output_config next{}, nextAsRead{};
    bool visited = false;
    const preview_switch result =
        preview_switch_output(s.outputs.get(), s.output, Record(page),
                              *reinterpret_cast<const preview_output_config*>(page.as_read.data()),
                              chosen, &next, &nextAsRead, &visited);
    // The next record was read into locals, so the page still holds the old output's edits. The
    // combo is set back to match them.
    if (result != preview_switch::done) {
        preview_report_switch(page, result);
        SendDlgItemMessage(tab, kViewOutputId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(s.output),
                           0);
        return;
    }
    // Set before the show, because the channel table and the layout buttons both depend on which
    // output this is.
    s.output = chosen;
    Record(page) = next;
    previewset_view_show(page);
    // The baseline must belong to the same output as the record, or the differences between two
    // outputs would pass for edits.
    preview_take_as_read(page, visited, nextAsRead);
    EnableApply(page);
}

void previewset_view_on_command(settings_page& page, intptr_t id, int code) {
    // Notifications that arrive while a show is pending are dropped, so they neither change the
    // record nor enable Apply.
    if (page.shows_pending > 0) return;
    previewset_view_state& s = State(page);
    if (id == kViewOutputId) {
        if (code == COMBO_NOTE_CHANGED) previewset_on_output_change(page);
    } else if (id >= kViewLayoutFirstId && id < kViewLayoutFirstId + kPreviewKinds) {
        if (code == BUTTON_NOTE_CLICKED)
            previewset_on_layout(page, static_cast<int>(id - kViewLayoutFirstId) + 1);
    } else if (id == kViewPlayId || id == kViewStopId) {
        if (code != BUTTON_NOTE_CLICKED) return;
        // Play fills the panes from the order and Stop blanks them. Neither touches the record's
        // order, so Play brings back what Stop cleared from view.
        if (id == kViewPlayId) {
            for (int p = 0; p < s.panes; ++p)
                ShowPaneEntry(page, p);
        } else {
            for (int p = 0; p < s.panes; ++p)
                ShowEntry(Pane(page.page, p), COMBINE_CLEARED_TEXT, s.channels);
        }
        SelectPane(page, 0);
        previewset_fill_channel_list(page);
        EnableApply(page);
    } else if (id >= kViewPaneFirstId && id < kViewPaneFirstId + s.panes) {
        previewset_on_pane_notify(page, static_cast<int>(id - kViewPaneFirstId), code);
    }
}

bool previewset_view_on_message(settings_page& page, int message, WPARAM wParam, LPARAM, LRESULT*) {
    // The key acts only while the list has the focus. It passes true, so a list without a
    // selection answers with a message, unlike a double click. The message is reported as
    // unhandled even after the channel was assigned.
    if (message == WMSG_KEY_DOWN && wParam == SCANCODE_NVR_PLAYBACK &&
        GetFocusChild(page.page) == List(page.page))
        previewset_assign_selected_channel(page, true);
    return false;
}

// The order frame round the panes, with the divider picture along its foot
// under the button row.
void previewset_view_erase_background(settings_page& page, HDC dc) {
    const previewset_view_state& s = State(page);
    // The same record that places the button row in the create handler, chosen by the same channel
    // total, which keeps the frame and the buttons together.
    const ControlResource* r = layout_record(kSection, Key(s, "rect_orderbg", "rect_orderbg_max"));
    if (!r) return;
    const RECT frame = ScaledX(*r);
    DrawEditFrame(dc, kFrameCorners, 0, &frame, 0, TRUE, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    FillBoxWithBitampCombineEx(dc, frame.left, frame.bottom, frame.right - frame.left, 0,
                               &g_pictures.divider, kDividerEnds, kDividerEnds, 0, 0);
}

} // namespace

// The list's selected channel into the selected pane, or out of it when it
// is there already. From the key, a list without a selection says so.
void previewset_assign_selected_channel(settings_page& page, bool fromKey) {
    previewset_view_state& s = State(page);
    const HWND list = List(page.page);
    // Starts at -1 so that a list which reports no row fails the range test below.
    int listRow = -1;
    if (!SendMessage(list, LISTVIEW_GET_SELECTED_ITEM, 0, reinterpret_cast<LPARAM>(&listRow)) ||
        listRow < 0 || listRow >= static_cast<int>(s.list_rows.size())) {
        if (fromKey) show_msg_box(page.page, "commons", "itemselect", kMsgBoxInfo);
        return;
    }
    if (s.selected_pane < 0 || s.selected_pane >= s.panes) return;
    const int position = s.selected_pane;
    const HWND pane = Pane(page.page, position);
    uint8_t& entry = Record(page).order[position];
    const int old = entry;
    // The list row of the channel the pane shows now, read before ShowPaneEntry replaces it.
    const int held = static_cast<int>(SendMessage(pane, COMBINE_GET_INDEX, 0, 0));
    const int index = s.list_rows[static_cast<size_t>(listRow)];
    // With list_rows of 0, 1, 2, 3, 4, 6, list row 5 stores entry 6, and assigning it again stores
    // 255 to empty the pane. An index fits the byte because the table ends at row 254. Only this
    // pane's entry is compared; other panes keep theirs.
    entry = static_cast<uint8_t>(index == old ? SIM_PREVIEW_NO_CHANNEL : index);
    ShowPaneEntry(page, position);
    previewset_refresh_channel_row(page, listRow);
    // When one channel replaces another, the row of the one that left is refreshed too. A pane
    // that was empty holds a value outside the list, which the refresh ignores.
    if (entry != SIM_PREVIEW_NO_CHANNEL && held != listRow)
        previewset_refresh_channel_row(page, held);
    settings_page_edited(page);
}

// The show handler also serves as first_load_failed, so a failed first read fills the panes,
// buttons and list by the same path. The owned fields limit this tab's changes to the division and
// the order.
const settings_part previewset_view_part{
    .record_size = sizeof(preview_output_config),
    .tab_key = "tab_previewset_view",
    .rows = kTable,
    .owned_fields = kFields,
    .owned_field_count = std::size(kFields),
    .make_state = make_settings_state<previewset_view_state>,
    .create = previewset_view_create_controls,
    .load = previewset_view_init,
    .show = previewset_view_show,
    .collect = previewset_view_collect,
    .save = previewset_view_save,
    .report = previewset_report_view_result,
    .on_command = previewset_view_on_command,
    .on_message = previewset_view_on_message,
    .erase = previewset_view_erase_background,
    .first_load_failed = previewset_view_show,
    .saved = previewset_view_saved,
};
