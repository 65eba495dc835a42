// The manual frame's record and snapshot pages: a three-state switch per
// channel (0 off, 1 manual, 2 by schedule) with its legend, and on the
// record page the one-touch all-day recording rows. The recorder starts no
// manual recording or capture from here: every start is reported as failed
// and its switch returns to 0.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/common/channel_checks.h"
#include "app/common/channel_names.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/rights.h"
#include "app/core/login.h"
#include "app/record/manual_pages.h"
#include "app/record/record.h"
#include "base/format_check.h"
#include "sim/device.h"
#include "base/display_model.h"
#include "ov/bitmap.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/static.h"
#include "ov/framedraw.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/window.h"

namespace {

// Runs two pages from one body of code, with a manual_kind supplying the keys, ids and differences
// in rights. Create loads the pictures, places the switch group, the legend under it and then the
// one-touch rows, and leaves has_group and group_bottom in the page state. Erase works out the
// legend's geometry again from those two values and the same layout records, so a change to the
// legend's placing concerns both functions. Clicks on switches come through OnMessage, which reads
// the switch's state, reports the outcome and puts switches back; the one-touch buttons come
// through OnCommand.
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr DWORD kSwitchStyle = kShown | BUTTON_TYPE_ONOFF_3STATE;
constexpr DWORD kLegendStyle = kShown | STATIC_STYLE_NOTIFY | STATIC_STYLE_FIT_LINE;
constexpr DWORD kRowLabelStyle = kShown | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kOneTouchStyle = kShown | WSTYLE_BORDER | BUTTON_TYPE_IMAGE;
constexpr int kColumns = 6;
constexpr int kLegendGap = 16;   // between the group and the legend
constexpr int kLegendFrame = 8;  // the legend's frame starts this far below the group
constexpr int kOneTouchTop = 10; // the one-touch rows without a group
constexpr intptr_t kHiddenCancelId = 2;
// Size of both buffers in ReportChannels, terminator included, so a limit passed to it may be at
// most 511.
constexpr size_t kReportSize = 512;

// What tells the two pages apart.
struct manual_kind {
    const char* section;
    const char* rect_key;
    const char* all_analog_key;
    const char* all_ip_key;
    const char* cell_key;
    intptr_t schedule_legend_id;
    intptr_t manual_legend_id;
    int status_kind; // of set_channel_checks_from_status
    bool record;     // the record page: rights and the one-touch rows
};

constexpr manual_kind kRecordKind{"manualrecord",
                                  "manualrecord_onoff_rect",
                                  "manualrecord_onoff_all_analog",
                                  "manualrecord_onoff_all_ipc",
                                  "manualrecord_onoff_camera",
                                  20096,
                                  20097,
                                  kManualRecord,
                                  true};
constexpr manual_kind kSnapshotKind{"manualsnapshot",
                                    "manualsnapshot_onoff_rect",
                                    "manualsnapshot_onoff_all_analog",
                                    "manualsnapshot_onoff_all_ipc",
                                    "manualsnapshot_onoff_camera",
                                    20144,
                                    20145,
                                    kManualSnapshot,
                                    false};

// State of one page, made by the part's make_state. The pictures live here and not in Create
// because Erase needs them at each repaint and the one-touch buttons are handed the addresses of
// handle_bmp and handle_bg_bmp.
struct manual_state : settings_page {
    const manual_kind* kind = nullptr;
    // Page y where the switch group ends. It has a meaning only while has_group is true.
    int group_bottom = 0;
    bool has_group = false;
    Bitmap schedule_bmp{}, manual_bmp{}, handle_bmp{}, handle_bg_bmp{};
    // Erase paints a legend picture only when its flag is set. The flags stay false when the right
    // is missing and nothing was loaded.
    bool schedule_loaded = false, manual_loaded = false;
};

// The downcast holds because both parts below name make_settings_state<manual_state>. A part with
// another state must not use these callbacks.
manual_state& State(settings_page& s) {
    return static_cast<manual_state&>(s);
}

bool RecordRight() {
    return has_record_right_on_any_channel() != 0;
}
bool ParameterRight() {
    return check_user_right(static_cast<int>(kRightLocalParameters), -1) != 0;
}
// Without the device's abilities the count is 0, so the loops over channels run over nothing.
int AnalogCount() {
    return g_dev_ability ? g_dev_ability->analog_channels : 0;
}
int IpCount() {
    return g_dev_ability ? g_dev_ability->ip_channels : 0;
}

// A box of the group (in its scrolled window); HWND_INVALID when missing.
HWND GroupBox(HWND page, intptr_t id) {
    // The boxes belong to the group's scrolled window, so the group has to be asked for them. A
    // missing group or box gives HWND_INVALID, which is why callers test with IsWindow and not
    // against null.
    const HWND group = GetDlgItem(page, kCheckGroupWindowId);
    if (!IsWindow(group)) return HWND_INVALID;
    const auto box = static_cast<HWND>(SendMessage(group, SCROLLWND_GET_CONTROL, id, 0));
    return box && IsWindow(box) ? box : HWND_INVALID;
}
// A missing box reads as 0, the same as a switch that is off.
int BoxState(HWND page, intptr_t id) {
    const HWND box = GroupBox(page, id);
    return IsWindow(box) ? static_cast<int>(SendMessage(box, BUTTON_GET_CHECK, 0, 0)) : 0;
}
void SetBoxState(HWND page, intptr_t id, int state) {
    if (const HWND box = GroupBox(page, id); IsWindow(box))
        SendMessage(box, BUTTON_SET_CHECK, static_cast<WPARAM>(state), 0);
}

// ("<section>", "<section>_err_chan") filled with the channels' short names.
void ReportChannels(HWND page, const manual_kind& kind, const big_bit& set, size_t listMax,
                    size_t textMax) {
    // listMax and textMax count characters without the terminator, hence the + 1 where they are
    // used. The key is built from the section: "manualrecord" gives "manualrecord_err_chan".
    char key[64];
    snprintf(key, sizeof key, "%s_err_chan", kind.section);
    const ControlResource* r = layout_record(kind.section, key);
    // The caption is the format string of the message, so without it no box appears at all.
    if (!r || !r->caption) return;
    char list[kReportSize] = {};
    format_channel_list(list, listMax + 1, set);
    char text[kReportSize] = {};
    // The channel list is the one argument of the caption's format.
    FormatChecked(text, textMax + 1, r->caption, "s", list);
    show_msg_box_text(page, text, kMsgBoxInfo);
}

// The snapshot page's failure box: -1 the capture could not be changed,
// any other code with its number.
void manualsnapshot_report(HWND page, int result) {
    if (result == -1)
        show_msg_box(page, "manualsnapshot", "manualsnapshot_err_snapshot", kMsgBoxError);
    else
        show_code_msg_box(page, "manualsnapshot", "manualsnapshot_err_default", result);
}

void ReportSnapshotFailed(HWND page) {
    manualsnapshot_report(page, -1);
}

// The channels of one kind (analog or IP) whose box the group has.
big_bit ChannelsOfKind(HWND page, bool analog) {
    // Channel numbers start at 1 with the analog ones first and the IP ones after them, while bits
    // start at 0. With 4 analog and 2 IP channels, analog covers channels 1 to 4 (bits 0 to 3) and
    // IP 5 to 6 (bits 4 and 5). A count of 0 puts last below first and leaves the set empty.
    big_bit set;
    big_bit_zero(&set);
    const int a = AnalogCount();
    const int first = analog ? 1 : a + 1;
    const int last = analog ? a : a + IpCount();
    for (int c = first; c <= last; ++c)
        if (IsWindow(channel_check_box(page, c, 0)))
            big_bit_set(&set, static_cast<uint32_t>(c - 1));
    return set;
}

// Sets the switches of one kind directly, without a click, so OnChannelBox and its messages are
// not involved for each channel.
void SetKindStates(HWND page, bool analog, int state) {
    const big_bit set = ChannelsOfKind(page, analog);
    // The set holds zero-based bits and channel_check_box wants the channel number, hence the + 1
    // below.
    for (uint32_t c = 0; c < 256; ++c)
        if (big_bit_check(&set, c))
            SendMessage(channel_check_box(page, static_cast<int>(c) + 1, 0), BUTTON_SET_CHECK,
                        static_cast<WPARAM>(state), 0);
}

// Handles a click on the "all analog" or "all IP" switch. Switching on is undone on both pages;
// switching off restores the recorder's states on the record page and sets the kind's switches to
// 0 on the snapshot page.
void OnAllBox(manual_state& s, intptr_t id) {
    const HWND page = s.page;
    const bool analog = id == kCheckGroupAllAnalogId;
    // Only state 1 counts as on. States 0 and 2 both take the path below the if.
    const bool on = BoxState(page, id) == 1;
    if (on) {
        const big_bit set = ChannelsOfKind(page, analog);
        // With no switch of this kind on the page there is no channel to name, so the message is
        // left out.
        if (!big_bit_empty(&set)) {
            SetBoxState(page, id, 0);
            ReportChannels(page, *s.kind, set, s.kind->record ? kMsgTextLongMax : kMsgTextShortMax,
                           s.kind->record ? kReportSize - 1 : kMsgTextLongMax);
        }
        // On the snapshot page this is a second box, after the one naming the channels.
        if (!s.kind->record) ReportSnapshotFailed(page);
        return;
    }
    if (s.kind->record) {
        // Nothing stops the recording: say so and show the channels as the
        // recorder has them.
        ReportChannels(page, *s.kind, ChannelsOfKind(page, analog), kMsgTextLongMax,
                       kReportSize - 1);
        // Read again from the recorder because the click may have left the switches unlike what is
        // really recording.
        set_channel_checks_from_status(page, s.kind->status_kind);
        // Comes after the refresh, so the switch ends at 1 whatever the refresh did to it.
        SetBoxState(page, id, 1);
        return;
    }
    SetKindStates(page, analog, 0);
    ReportSnapshotFailed(page);
}

// Inverse of the box numbering. The first analog id is channel 1 and the first IP id follows the
// last analog channel: with 4 analog channels, kCheckGroupFirstIpId + 1 gives 4 + 1 + 1 = 6. Any
// id outside the analog range is taken for an IP one, so the caller must have checked it, as
// OnMessage does.
int ChannelOfBox(intptr_t id) {
    if (id >= kCheckGroupFirstAnalogId && id < kCheckGroupFirstAnalogId + kCheckGroupMaxAnalog)
        return static_cast<int>(id - kCheckGroupFirstAnalogId) + 1;
    return AnalogCount() + static_cast<int>(id - kCheckGroupFirstIpId) + 1;
}

// Handles a click on one channel's switch. It needs the whole wParam because on_channel_check
// takes it unchanged.
void OnChannelBox(manual_state& s, WPARAM wParam) {
    const HWND page = s.page;
    const intptr_t id = LOWORD(wParam);
    const int state = BoxState(page, id);
    big_bit one;
    big_bit_zero(&one);
    // A set with a single bit, so that ReportChannels serves one channel and many alike. Channel 6
    // is bit 5.
    big_bit_set(&one, static_cast<uint32_t>(ChannelOfBox(id) - 1));
    if (state == 1) {
        ReportChannels(page, *s.kind, one, kMsgFieldMax / 2, kMsgTextShortMax);
        SetBoxState(page, id, 0);
    } else if (s.kind->record) {
        // States 0 and 2 both come here on the record page. The message names only the clicked
        // channel, but the refresh covers the whole group.
        ReportChannels(page, *s.kind, one, kMsgFieldMax / 2, kMsgTextShortMax);
        set_channel_checks_from_status(page, s.kind->status_kind);
    } else {
        ReportSnapshotFailed(page);
    }
    // Called last, so that it finds the switch in the state it was put back to and not in the one
    // the click gave it.
    on_channel_check(page, wParam, 0, 0);
}

// Loads only what the user's rights will let Create show. The two conditions match those in Create
// and have to change together with them, or a legend or a row would be built without its pictures.
void LoadPictures(manual_state& s) {
    const char* section = s.kind->section;
    if (!s.kind->record || RecordRight()) {
        s.schedule_loaded = layout_bitmap(section, "on_schedule_bmp", &s.schedule_bmp);
        s.manual_loaded = layout_bitmap(section, "on_manual_bmp", &s.manual_bmp);
    }
    if (s.kind->record && ParameterRight()) {
        // No flag is kept for these two: CreateOneTouchRows looks at handle_bmp.bits instead.
        layout_bitmap(section, "handle_bmp", &s.handle_bmp);
        layout_bitmap(section, "handle_bg_bmp", &s.handle_bg_bmp);
    }
}

// The legend's rows, each centred on its picture: the y below them.
int CreateLegend(manual_state& s, int y) {
    // The rows hold references to the pictures in the page state, so LoadPictures must have run
    // before; the picture heights enter the row heights.
    struct Row {
        const char* key;
        intptr_t id;
        const Bitmap& picture;
    } const rows[] = {{"onoff_schedule", s.kind->schedule_legend_id, s.schedule_bmp},
                      {"onoff_manual", s.kind->manual_legend_id, s.manual_bmp}};
    for (const Row& row : rows) {
        const ControlResource* r = layout_record(s.kind->section, row.key);
        // A legend row without a layout record takes no height. Erase counts it as 0 in the same
        // way.
        if (!r) continue;
        const int h = r->h;
        const int H = std::max<int>(h, static_cast<int>(row.picture.height));
        y += (H - h) / 2;
        // Only the text is a window. Its picture and the frame behind it are painted by Erase, and
        // the transparent style lets that frame show through.
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kLegendStyle,
                       kScaled | WEXSTYLE_TRANSPARENT, row.id, r->x, y, r->w, h, s.page, 0);
        y += H;
    }
    return y;
}

// Each row is a framed label with a picture button joined to its right side. Without the parameter
// right Create does not call this.
void CreateOneTouchRows(manual_state& s, int y) {
    // The first row carries the top corner flags and the second the bottom ones, shared out
    // between label and button, so that the two rows together read as one frame.
    struct Row {
        const char* key;
        intptr_t id;
        DWORD label_ex, button_ex;
    } const rows[] = {
        {"alldayrec_timing", kManualTimingId, WEXSTYLE_CORNER_TOP_LEFT, WEXSTYLE_CORNER_TOP_RIGHT},
        {"alldayrec_motion", kManualMotionId, WEXSTYLE_CORNER_BOTTOM_LEFT,
         WEXSTYLE_CORNER_BOTTOM_RIGHT},
    };
    bool first = true;
    for (const Row& row : rows) {
        const ControlResource* r = layout_record(s.kind->section, row.key);
        if (!r) continue;
        // Below a group, the first row found adds its own layout y as a distance. With y at 200
        // and a layout y of 12 it stands at 212, and the next row follows directly at 212 plus the
        // height. Without a group y is already the final position.
        if (first && s.has_group) y += r->y;
        first = false;
        // The scale is in tenths of the row's width. With a width of 400 and a scale of 6 the
        // label gets 240 and the button the remaining 160; taking the remainder keeps both parts
        // adding up to the full width despite the integer division.
        const int label = r->w * load_ctrl_scale() / 10;
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kRowLabelStyle,
                       kScaled | row.label_ex, row.id + kLabelIdOffset, r->x, y, label, r->h,
                       s.page, 0);
        const HWND button =
            CreateWindowEx(BUTTON_CLASS_NAME, "", kOneTouchStyle, kScaled | row.button_ex, row.id,
                           r->x + label, y, r->w - label, r->h, s.page,
                           s.handle_bmp.bits ? reinterpret_cast<uintptr_t>(&s.handle_bmp) : 0);
        // Without the picture's bits the button stays a plain one and gets no state pictures.
        if (IsWindow(button) && s.handle_bmp.bits)
            SetWindowStateBitmaps(button, &s.handle_bmp, &s.handle_bg_bmp, 1);
        y += r->h;
    }
}

void Create(manual_state& s, const manual_kind& kind) {
    // Set before anything else, because LoadPictures and CreateLegend read the page's kind through
    // the state.
    s.kind = &kind;
    LoadPictures(s);
    int y = kOneTouchTop;
    if (!kind.record || RecordRight()) {
        // Returns the y where the group ends, or a negative value when there is none. Zero still
        // counts as a group.
        const int bottom = create_channel_check_list(
            s.page, kind.section, kind.rect_key, kind.all_analog_key, kind.all_ip_key,
            kind.cell_key, kSwitchStyle, kScaled, static_cast<int>(kRightLocalRecord), kColumns,
            kCheckFilterRightsActive, 0);
        if (bottom >= 0) {
            s.has_group = true;
            s.group_bottom = bottom;
            y = CreateLegend(s, bottom + kLegendGap);
        }
        // Has to follow the creation of the group, since it sets the switches that exist by then.
        set_channel_checks_from_status(s.page, kind.status_kind);
    }
    // The rows go below the legend when there is a group. A user with only the parameter right
    // gets them alone at the top of the page.
    if (kind.record && ParameterRight()) CreateOneTouchRows(s, s.has_group ? y : kOneTouchTop);
}

// The legend's frame and pictures, left of their labels.
void Erase(settings_page& page, HDC dc) {
    manual_state& s = State(page);
    // Also covers a repaint before Create has made the group, as has_group starts false.
    if (!s.has_group) return;
    const char* section = s.kind->section;
    const ControlResource* schedule = layout_record(section, "onoff_schedule");
    const ControlResource* manual = layout_record(section, "onoff_manual");
    // The same rule as in CreateLegend: the taller of label and picture, and 0 without a record.
    const int h1 =
        schedule ? std::max<int>(schedule->h, static_cast<int>(s.schedule_bmp.height)) : 0;
    const int h2 = manual ? std::max<int>(manual->h, static_cast<int>(s.manual_bmp.height)) : 0;
    const int g = s.group_bottom;
    if (const ControlResource* r = layout_record(section, s.kind->rect_key)) {
        int x = r->x, w = r->w;
        // Painting gets no scaling style as the child windows do, so the layout's x and width are
        // converted by hand.
        ScaleDesignX(&x, &w, CurrentDisplayIndex);
        // The frame starts 8 below the group and the rows 16 below it. With g = 300 and two rows
        // of 24, the rows fill 316 to 364 and the frame 308 to 372, which leaves 8 above and 8
        // below.
        RECT rc{x, g + kLegendFrame, x + w, g + kLegendFrame + kLegendGap + h1 + h2};
        DrawEditFrame(dc, 0,
                      WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT |
                          WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT,
                      &rc, 0, TRUE, WinElementColors[WEC_BKC_CONTROL_NORMAL]);
    }
    const auto picture = [&](const ControlResource* label, const Bitmap& bmp, bool loaded, int y) {
        if (!label || !loaded) return;
        // The picture ends 2 units left of its label's x. w is a dummy, there because ScaleDesignX
        // converts a position and a width together.
        int x = label->x - static_cast<int>(bmp.width) - 2, w = 0;
        ScaleDesignX(&x, &w, MainDisplayIndex);
        FillBoxWithBitmapEx(dc, x, y, static_cast<int>(bmp.width), static_cast<int>(bmp.height),
                            &bmp, 0);
    };
    // The same start as the y that Create passes to CreateLegend.
    int y = g + kLegendGap;
    picture(schedule, s.schedule_bmp, s.schedule_loaded,
            y + (h1 - static_cast<int>(s.schedule_bmp.height)) / 2);
    y += h1;
    picture(manual, s.manual_bmp, s.manual_loaded,
            y + (h2 - static_cast<int>(s.manual_bmp.height)) / 2);
}

bool OnMessage(settings_page& page, int message, WPARAM wParam, LPARAM, LRESULT*) {
    // The low word of wParam is the control's id and the high word the notification; only clicks
    // matter here.
    if (message != WMSG_CONTAINER_CMD || HIWORD(wParam) != BUTTON_NOTE_CLICKED) return false;
    manual_state& s = State(page);
    const intptr_t id = LOWORD(wParam);
    // The "all" switches are tested first, then the analog and the IP ids as two separate ranges.
    // An id in neither range is ignored.
    if (id == kCheckGroupAllAnalogId || id == kCheckGroupAllIpId) {
        OnAllBox(s, id);
    } else if ((id >= kCheckGroupFirstAnalogId &&
                id < kCheckGroupFirstAnalogId + kCheckGroupMaxAnalog) ||
               (id >= kCheckGroupFirstIpId && id < kCheckGroupFirstIpId + kCheckGroupMaxIp)) {
        OnChannelBox(s, wParam);
    }
    return false;
}

// Installed by the record part only, as the snapshot page has no one-touch rows.
void OnCommand(settings_page& s, intptr_t id, int) {
    if (id == kManualTimingId) start_all_day_timing_record(MainDisplayIndex, s.page);
    if (id == kManualMotionId) start_all_day_motion_record(MainDisplayIndex, s.page);
}

// Shared by both pages. The first button lacks WSTYLE_VISIBLE, so it exists under the cancel id
// without being seen; the second is the one the user sees.
const control_row kRows[] = {
    foot_button("close", kHiddenCancelId, WSTYLE_CHILD | BUTTON_STYLE_AUTOSIZE, kFootScaleExStyle),
    settings_exit_button("close"),
};

// The create lambda is what ties the shared code to kRecordKind. make_state must stay
// manual_state, since State casts to it.
const settings_part kRecordPart{
    .sheet_key = "tab_manualrecord",
    .tab_key = "tab_manualrecord_base",
    .rows = row_table_of("manualrecord", kRows),
    .make_state = make_settings_state<manual_state>,
    .create = [](settings_page& s) { Create(State(s), kRecordKind); },
    .on_command = OnCommand,
    .on_message = OnMessage,
    .erase = Erase,
};

const settings_part kSnapshotPart{
    .sheet_key = "tab_manualsnapshot",
    .tab_key = "tab_manualsnapshot_base",
    .rows = row_table_of("manualsnapshot", kRows),
    .make_state = make_settings_state<manual_state>,
    .create = [](settings_page& s) { Create(State(s), kSnapshotKind); },
    .on_message = OnMessage,
    .erase = Erase,
};

} // namespace

// The section has to be the same name as in kRecordKind, with which the page's code looks up its
// layout records.
const page_descriptor manualrecord_page{
    .section = "manualrecord",
    .window_key = "win_manualrecord",
    .create = settings_page_create,
    .settings = &kRecordPart,
};

const page_descriptor manualsnapshot_page{
    .section = "manualsnapshot",
    .window_key = "win_manualsnapshot",
    .create = settings_page_create,
    .settings = &kSnapshotPart,
};
