// The record and capture schedule tabs: their controls, the table of every
// channel's schedule read when the tab opens, channel switching, the enable
// box, the editor, Copy to other channels and Apply. The two tabs differ in
// their record and keys only (schedule_tab_desc).
#include <cstring>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/page_background.h"
#include "app/common/schedule_times.h"
#include "app/common/property_sheet.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/event_hooks.h"
#include "app/core/login.h"
#include "app/core/menu_frame.h"
#include "app/core/settings_page.h"
#include "app/record/record.h"
#include "app/record/schedule_editors.h"
#include "app/record/schedule_page.h"
#include "app/record/schedule_state.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
// Leaves the scaling of x and width to the window. The day labels are made without these bits, as
// their x is already worked out in screen pixels.
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kRowEnds = WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kLegendStyle =
    kShown | BUTTON_LAYOUT_FLAT | BUTTON_SUB_CAPTION | BUTTON_TYPE_DEF_PUSH;
constexpr DWORD kNoteStyle = kShown | STATIC_STYLE_NOTIFY;
// A day's name centred on its row.
constexpr DWORD kDayLabelStyle = kShown | STATIC_STYLE_NOTIFY | STATIC_STYLE_FIT_LINE;
constexpr int kSwatch = 24;
constexpr int kCursorHand = 2;
constexpr int kCursorArrow = 0;
// The design width that scheduleset_create_day_labels scales from: 1024 on a main output, 704 on
// an auxiliary one.
constexpr int kDesignWidth = 1024;
constexpr int kDesignWidthAux = 704;
constexpr int kLabelInset = 8;
// The copy-to-channels dialog's mode that offers every analog and IP channel.
constexpr int kCopyModeAllChannels = 0;

constexpr const char* kDayLabelKeys[kScheduleWeekDays] = {
    "rect_mon", "rect_tue", "rect_wed", "rect_thu", "rect_fri", "rect_sat", "rect_sun"};

// Answers HWND_INVALID for a missing control as well as for a handle that is no window, so callers
// compare with one value.
HWND Item(HWND tab, intptr_t id) {
    const HWND h = GetDlgItem(tab, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

void EnableApply(HWND tab, bool on) {
    SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, on ? 1 : 0, 0);
}

const char* LegendKey(const schedule_tab_desc& desc, int row) {
    return desc.which == 0 ? kScheduleTypeRows[row].record_key : kScheduleTypeRows[row].capture_key;
}

void CreateFoot(HWND tab, const char* key, intptr_t id, DWORD style) {
    const control_row row = foot_button(key, id, style, kScaled);
    create_row(tab, row_table{kScheduleSection, &row, 1}, row);
}

// The labels fill the strip left of the grid, one to a row, so scheduleset_grid_layout must have
// filled t.grid first. Without the frame's layout record x stays 0 and they start at the tab's
// left edge.
void scheduleset_create_day_labels(schedule_tab_state& t) {
    int x = 0;
    if (const ControlResource* r = layout_record(kScheduleSection, "rect_schedule")) {
        const int design = IsAuxOutput(CurrentDisplayIndex) ? kDesignWidthAux : kDesignWidth;
        int width = 0, height = 0;
        GetScreenExtentEx(CurrentDisplayIndex, &width, &height);
        // Scales to the screen and rounds to the nearest pixel by doubling, adding one and
        // halving. With r->x 100 on a screen 1920 wide: 108 * 1920 * 2 / 1024 = 405, plus 1 is
        // 406, halved 203, for an exact 202.5.
        x = static_cast<int>((r->x + kLabelInset) * static_cast<int64_t>(width) * 2 / design + 1) /
            2;
    }
    const schedule_grid& g = t.grid;
    for (int i = 0; i < kScheduleWeekDays; ++i) {
        const ControlResource* r = layout_record(kScheduleSection, kDayLabelKeys[i]);
        if (!r) continue;
        CreateWindowEx(STATIC_CLASS_NAME, r->caption, kDayLabelStyle, WEXSTYLE_TRANSPARENT,
                       kScheduleDayLabelId + i, x, g.top + i * g.row_height, g.left - x,
                       g.row_height, t.page, 0);
    }
}

// Apply starts disabled. The handlers of the enable box, the channel, the editor and Copy turn it
// on, and a save without failures turns it off again.
void scheduleset_create_controls(schedule_tab_state& t) {
    const schedule_tab_desc& desc = *t.desc;
    const HWND tab = t.page;
    CreateFoot(tab, desc.apply_key, kPageApplyId, kFootButtonStyle | WSTYLE_DISABLED);
    CreateFoot(tab, desc.close_key, kPageExitId, kFootButtonStyle);
    const bool channels = schedule_channels() > 0;
    if (const ControlResource* r = layout_record(kScheduleSection, desc.channel_key))
        create_labelled_control(COMBOBOX_CLASS_NAME, r->caption,
                                kComboStyle | (channels ? 0 : COMBO_STYLE_GRID),
                                kScaled | kRowEnds | (channels ? COMBO_EX_FILTER : 0),
                                desc.channel_id, r->x, r->y, r->w, r->h, tab, 0);
    if (const ControlResource* r = layout_record(kScheduleSection, desc.enable_key))
        create_labelled_control(BUTTON_CLASS_NAME, r->caption, kCheckStyle, kScaled | kRowEnds,
                                desc.enable_id, r->x, r->y, r->w, r->h, tab, 0);
    if (const ControlResource* r = layout_record(kScheduleSection, desc.edit_key))
        CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kFootButtonStyle, kScaled, desc.edit_id, r->x,
                       r->y, r->w, r->h, tab, 0);
    for (int i = 0; i < kScheduleLegendRows; ++i) {
        const ControlResource* r = layout_record(kScheduleSection, LegendKey(desc, i));
        // The capture tab offers the time type only where it is supported; the record tab does not
        // ask. A skipped row leaves a gap in the ids, so legend_id + i still means row i of
        // kScheduleTypeRows.
        if (!r || (desc.which == 1 && kScheduleTypeRows[i].type == kScheduleTime &&
                   !is_schedule_type_supported(kScheduleTime)))
            continue;
        // The left 24 of the box stay free for the colour swatch, and the button is centred in
        // height: in a box 40 high it sits 8 down.
        const HWND b = CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kLegendStyle, kScaled,
                                      desc.legend_id + i, r->x + kSwatch,
                                      r->y + (r->h - kSwatch) / 2, r->w - kSwatch, kSwatch, tab, 0);
        if (IsWindow(b)) {
            SetWindowBkColor(b, static_cast<DWORD>(SystemInfo.menu_bkcolor));
            SetWindowCursor(b, GetSystemCursor(kCursorHand));
        }
    }
    if (const ControlResource* r = layout_record(kScheduleSection, desc.note_key))
        CreateWindowEx(STATIC_CLASS_NAME, "", kNoteStyle, kScaled | WEXSTYLE_TRANSPARENT,
                       desc.note_id, r->x, r->y, r->w, r->h, tab, 0);
    scheduleset_create_day_labels(t);
    CreateFoot(tab, desc.copy_key, kPageCopyId, kFootButtonStyle);
}

// One channel's schedule into its record and its record as read: true, or
// false with both as they were.
bool ReadChannel(schedule_tab_state& t, int channel, int display) {
    // The read goes into a scratch record, and both copies are taken from it only after it
    // succeeded.
    const size_t size = t.desc->layout->record_size;
    std::vector<uint8_t> fresh(size, 0);
    get_display_context(display);
    if (t.desc->load(channel, fresh.data()) != 0) return false;
    std::memcpy(t.record(channel), fresh.data(), size);
    std::memcpy(t.record_as_read(channel), fresh.data(), size);
    t.read[channel - 1] = true;
    return true;
}

// Every channel's schedule into the table; a failed read stops there (the
// channels from it on stay zero: an edit of one is laid over its fresh
// read at Apply, and written only when that read succeeds).
void scheduleset_load(schedule_page_state& s, schedule_tab_state& t, int display) {
    // No channel has number 0, so in_use() answers channel 1's record until
    // scheduleset_init_channel picks one. The table has room for 96 channels whatever the recorder
    // numbers: with a schedule_record of 576 bytes that is 55296 bytes.
    t.current = 0;
    t.table.assign(kScheduleChannels * t.desc->layout->record_size, 0);
    t.as_read = t.table;
    t.read.assign(kScheduleChannels, false);
    scheduleset_grid_layout(s, t, display);
    const int channels = schedule_channels();
    for (int c = 1; c <= channels && c <= kScheduleChannels; ++c) {
        if (!ReadChannel(t, c, display)) {
            show_msg_box(t.page, "commons", t.desc->read_failed_key, MSGBOX_ICON_ERROR);
            return;
        }
    }
}

// The enable box into the record in use (a box that answers neither 0 nor
// 1 leaves it).
void scheduleset_store_enable(schedule_tab_state& t) {
    const LRESULT checked =
        Item(t.page, t.desc->enable_id) == HWND_INVALID
            ? -1
            : SendDlgItemMessage(t.page, t.desc->enable_id, BUTTON_GET_CHECK, 0, 0);
    if (checked == 0 || checked == 1) t.desc->layout->set_enabled(t.in_use(), checked == 1);
}

// The mark is set even when the box did not change, so a channel merely looked at goes through the
// save too; there the comparison with the record as read finds what really changed. It works on
// in_use(), so it must run before t.current moves.
void scheduleset_collect_enable(schedule_tab_state& t) {
    scheduleset_store_enable(t);
    schedule_modified(t.in_use()) = 1;
}

// The grid draws the bars kept in t.grid, not the record, so they are rebuilt before the repaint
// is asked for.
void ShowCurrent(schedule_tab_state& t) {
    scheduleset_record_to_grid(t);
    schedule_invalidate_grid(t);
}

void scheduleset_on_enable(schedule_tab_state& t) {
    scheduleset_collect_enable(t);
    EnableApply(t.page, true);
}

// The answer of fill_channel_combo serves both as the combo's index and as the channel number.
// Nothing is collected here, as no earlier channel was shown whose box would need keeping.
void scheduleset_init_channel(schedule_tab_state& t) {
    const int first = fill_channel_combo(t.page, t.desc->channel_id, kChannelInstalled);
    SendDlgItemMessage(t.page, t.desc->channel_id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(first),
                       0);
    t.current = first;
    ShowCurrent(t);
}

void scheduleset_on_channel_change(schedule_tab_state& t) {
    // The box still belongs to the old channel here. Were t.current changed first, the old
    // channel's tick would land in the new channel's record.
    scheduleset_collect_enable(t);
    t.current =
        static_cast<int>(SendDlgItemMessage(t.page, t.desc->channel_id, COMBO_GET_CUR_INDEX, 0, 0));
    ShowCurrent(t);
    EnableApply(t.page, true);
}

// Keeps the frame from taking input while run has its own window open. Whether there is a frame is
// decided once, before run, so that enabling pairs with disabling. run is a plain function
// pointer, so the lambdas passed in capture nothing and get their state through data.
void WithFrameDisabled(HWND tab, void (*run)(HWND tab, void* data), void* data) {
    const HWND frame = recordmenu_state.frame;
    const bool valid = frame && frame != HWND_INVALID && IsWindow(frame);
    if (valid) EnableWindow(frame, FALSE);
    run(tab, data);
    if (valid) EnableWindow(frame, TRUE);
}

void scheduleset_on_edit(schedule_tab_state& t) {
    // The editor works on the record in use, so the box's state has to be in it first. The bars
    // are rebuilt afterwards, and Apply is turned on whether or not the editor changed anything.
    scheduleset_collect_enable(t);
    WithFrameDisabled(
        t.page,
        [](HWND tab, void* data) { static_cast<schedule_tab_state*>(data)->desc->edit(tab); }, &t);
    ShowCurrent(t);
    EnableApply(t.page, true);
}

void scheduleset_copy(schedule_tab_state& t) {
    big_bit chosen{};
    struct copy_call {
        schedule_tab_state* tab;
        big_bit* chosen;
    } call{&t, &chosen};
    WithFrameDisabled(
        t.page,
        [](HWND tab, void* data) {
            auto* c = static_cast<copy_call*>(data);
            area_event().copy_to_channels(tab, c->tab->current, kCopyModeAllChannels, c->chosen);
        },
        &call);
    // The box is collected before the loop so that the targets get their copy from an up-to-date
    // source. With nothing chosen no record is touched, though Apply is still turned on below.
    if (!big_bit_empty(&chosen)) {
        scheduleset_collect_enable(t);
        const int channels = schedule_channels();
        bool unreadable = false;
        for (int c = 1; c <= channels && c <= kScheduleChannels; ++c) {
            // Bits count from 0 and channels from 1: bit 4 stands for channel 5.
            if (!big_bit_check(&chosen, static_cast<uint32_t>(c - 1))) continue;
            void* target = t.record(c);
            // Compared by address, not by number: when t.current is out of range the source is
            // channel 1's record, and that is then the one to pass over.
            if (target == t.in_use()) continue;
            // A target never read is read now: a copy is laid over what the
            // recorder holds, never over zeros; one that cannot be read is
            // left out.
            if (!t.read[c - 1] && !ReadChannel(t, c, MainDisplayIndex)) {
                unreadable = true;
                continue;
            }
            // Set after ReadChannel, whose copy replaces the whole record with its first word; the
            // other way round the mark could be lost and Apply would pass the channel over.
            schedule_modified(target) = 1;
            t.desc->copy(target, t.in_use());
        }
        if (unreadable) show_msg_box(t.page, "commons", t.desc->read_failed_key, MSGBOX_ICON_ERROR);
    }
    EnableApply(t.page, true);
}

// Every modified channel is written: what the user changed of it (its
// record against its record as read) laid over the recorder's schedule
// read afresh. 0, or the first failure: kReadFailed when a fresh read
// failed (nothing of that record is written), -1 when a write failed. The
// marks of a failed save stay for the next Apply.
constexpr int kReadFailed = -2;

// A failure does not end the loop, so one bad channel does not hold back the ones after it; the
// first failure's code is kept for the message box.
int scheduleset_save(schedule_tab_state& t, int display) {
    scheduleset_collect_enable(t);
    int first = 0;
    const int channels = schedule_channels();
    const size_t size = t.desc->layout->record_size;
    for (int c = 1; c <= channels && c <= kScheduleChannels; ++c) {
        if (schedule_modified(t.record(c)) != 1) continue;
        get_display_context(display);
        bool unread = false;
        if (t.desc->save(c, t.record(c), t.record_as_read(c), &unread) == 0) {
            // What was just saved becomes the base of the next comparison. After a failure
            // elsewhere this channel keeps its mark and is saved again at the next Apply, but with
            // no difference left unless it was edited since.
            std::memcpy(t.record_as_read(c), t.record(c), size);
            t.read[c - 1] = true;
        } else if (first == 0) {
            first = unread ? kReadFailed : -1;
        }
    }
    if (first != 0) return first;
    // Runs over the whole table, not just the recorder's channels, so no mark outlives a save
    // without failures.
    for (int c = 1; c <= kScheduleChannels; ++c)
        schedule_modified(t.record(c)) = 0;
    return 0;
}

void scheduleset_apply(schedule_tab_state& t, int display) {
    const int code = scheduleset_save(t, display);
    if (code == 0) {
        EnableApply(t.page, false);
        return;
    }
    show_msg_box(t.page, "commons", code == kReadFailed ? t.desc->read_failed_key : "savefailed",
                 MSGBOX_ICON_ERROR);
}

// The casts keep the sign, which matters when a captured drag leaves the tab to the left or the
// top: a low word of 0xFFF6 is -10, not 65526. With KS_CAPTURED set the point is in screen
// coordinates and is brought back to the tab's.
POINT PointOf(HWND tab, WPARAM wParam, LPARAM lParam) {
    int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    if (wParam & KS_CAPTURED) ScreenToClient(tab, &x, &y);
    return POINT{x, y};
}

// While the cursor is inside the combo a press belongs to it; the tab's procedure then does not
// take it for a pick in the legend or the grid beneath.
bool ComboDropped(const schedule_tab_state& t) {
    const HWND combo = Item(t.page, t.desc->channel_id);
    return combo != HWND_INVALID && SendMessage(combo, COMBO_IS_CURSOR_INSIDE, 0, 0) == 1;
}

// The combo's other notes must not mark the record or reload the grid, hence the test of its code;
// the other controls act on any code. Close goes to the frame, not to the tab itself.
void OnCommand(schedule_tab_state& t, intptr_t id, int code) {
    const schedule_tab_desc& desc = *t.desc;
    if (id == desc.channel_id) {
        if (code == COMBO_NOTE_CHANGED) scheduleset_on_channel_change(t);
    } else if (id == desc.enable_id) {
        scheduleset_on_enable(t);
    } else if (id == desc.edit_id) {
        scheduleset_on_edit(t);
    } else if (id == kPageApplyId) {
        scheduleset_apply(t, MainDisplayIndex);
    } else if (id == kPageCopyId) {
        scheduleset_copy(t);
    } else if (id == kPageExitId) {
        const HWND frame = recordmenu_state.frame;
        if (frame && frame != HWND_INVALID && IsWindow(frame))
            SendNotifyMessage(frame, WMSG_CLOSE, 0, 0);
    }
}

// The tab's background, less what the tab's paint, which follows every
// erase, fills whole: the week grid's frame around the labels over it.
void EraseAroundGrid(HWND tab, HDC dc, const RECT* rc) {
    // A tab matches its page only from WMSG_INIT_PAGE to WMSG_DESTROY. Outside that time, or when
    // the grid's frame is empty, nothing is left out and the whole background is painted, so no
    // hole stays where no grid is drawn.
    const schedule_page_state* s = schedule_state_of(tab);
    std::vector<RECT> painted;
    if (s && (s->tabs[0].page == tab || s->tabs[1].page == tab)) {
        const RECT grid = scheduleset_grid_frame();
        if (!IsRectEmpty(&grid)) painted = box_less_controls(tab, grid);
    }
    paint_background_around(tab, dc, rc, std::nullopt, erase_rect::client, painted.data(),
                            int(painted.size()));
}

constexpr window_tail kTabTail{window_kind::page, EraseAroundGrid, nullptr, false, true};

} // namespace

// Channel 0 would point one record before the table. Channel 1's record exists even when the
// recorder numbers no channels, as scheduleset_load fills all 96; before that load there is no
// record to point at.
void* schedule_tab_state::in_use() {
    const int channels = schedule_channels();
    return record(current >= 1 && current <= channels && current <= kScheduleChannels ? current
                                                                                      : 1);
}

int schedule_channels() {
    return settings_page_channels();
}

LRESULT schedule_tab_proc(const schedule_tab_desc& desc, HWND tab, int message, WPARAM wParam,
                          LPARAM lParam) {
    schedule_page_state* s = schedule_state_of(tab);
    if (!s) return window_tail_proc(kTabTail, tab, message, wParam, lParam);
    schedule_tab_state& t = s->tabs[desc.which];
    switch (message) {
        case WMSG_INIT_PAGE:
            // The steps build on each other: the record size comes from t.desc, the load also lays
            // out the grid by which the day labels are placed, and the channel combo must exist
            // before scheduleset_init_channel fills it.
            t.desc = &desc;
            t.page = tab;
            scheduleset_load(*s, t, MainDisplayIndex);
            scheduleset_create_controls(t);
            scheduleset_init_channel(t);
            break;
        case WMSG_LBUTTON_DOWN:
            if (!ComboDropped(t)) scheduleset_pick_type(*s, t, PointOf(tab, wParam, lParam));
            break;
        case WMSG_MOUSE_MOVE:
            scheduleset_mouse_move(*s, t, PointOf(tab, wParam, lParam));
            break;
        case WMSG_LBUTTON_UP:
            scheduleset_drag_end(*s, t);
            break;
        case WMSG_IDLE:
            if (wParam < 2) scheduleset_on_idle(*s, t);
            break;
        case WMSG_PAINT:
            scheduleset_paint(*s, t, MainDisplayIndex);
            return 0;
        case WMSG_COMMAND:
            OnCommand(t, LOWORD(wParam), HIWORD(wParam));
            break;
        case WMSG_DESTROY:
            // A drag may still hold the capture and the hand cursor may be up; both would outlast
            // the tab. With its page invalid, a later erase no longer leaves out the grid.
            if (GetCapture() == tab) ReleaseCapture();
            SetCursorEx(GetSystemCursor(kCursorArrow), FALSE);
            t.page = HWND_INVALID;
            break;
        default:
            break;
    }
    return window_tail_proc(kTabTail, tab, message, wParam, lParam);
}
