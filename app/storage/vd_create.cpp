// The virtual-disk dialog over the RAID page's chosen array: the array's
// space as a bar of its virtual disks and free space; a click picks a
// segment and tells what it is; a virtual disk can be deleted and a new one
// made from a name, a capacity (GB) and an initialisation type.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/layout.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/option_tables.h"
#include "app/common/raid_errors.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/storage/raid.h"
#include "app/storage/raid_device.h"
#include "app/storage/raid_segments.h"
#include "base/display_model.h"
#include "base/format_check.h"
#include "ov/bitmap.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/input.h"
#include "ov/message.h"
#include "ov/msgbox.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = "vd_create";
constexpr intptr_t kArrayId = 19984;
constexpr intptr_t kNameId = 19985;
constexpr intptr_t kCapacityId = 19986;
constexpr intptr_t kTypeId = 19987;
constexpr intptr_t kInfoId = 19988;
constexpr intptr_t kSelectInfoId = 19989;
constexpr intptr_t kDeleteId = 19990;

constexpr DWORD kVisibleChild = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kValueStyle = kVisibleChild | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kComboStyle = kVisibleChild | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kDisabledFoot = kFootButtonStyle | WSTYLE_DISABLED;

constexpr int kNameEditMax = 15;
// Eight digits reach 99999999 at most, which fits an int, so atoi in Collect cannot overflow.
constexpr int kCapacityEditMax = 8;
// A position in the type box, which Collect also sends as the type itself.
constexpr int kFirstInitType = 2;
// The type sent when the adapter offers no choice, and when the box is missing.
constexpr uint8_t kDefaultInitType = 3;
constexpr uint8_t kNoInitType = 255;
// Shifting by 10 divides by 1024 and drops the remainder.
constexpr int kMbPerGbShift = 10;
constexpr int kTextSize = 256;
// The bar's pictures: a separator after a virtual disk, the selection's bars.
constexpr int kSeparator = 2;
constexpr int kSelectionBar = 4;
// Colours of the bar (standard pixels): a virtual disk, free space, lines.
constexpr int kAllocatedPixel = 3;
constexpr int kFreePixel = SYSPIXEL_GRAY;
constexpr int kBorderPixel = SYSPIXEL_WHITE;

constexpr control_row kRows[] = {
    {"array", STATIC_CLASS_NAME, kArrayId, kValueStyle, 0, true},
    {"name", EDIT_CLASS_NAME, kNameId, kVisibleChild, 0, true},
    {"capacity", EDIT_CLASS_NAME, kCapacityId, kVisibleChild | EDIT_STYLE_DIGITS, 0, true},
    {"info", STATIC_CLASS_NAME, kInfoId, kVisibleChild, WEXSTYLE_TRANSPARENT},
    {"selectinfo",
     STATIC_CLASS_NAME,
     kSelectInfoId,
     kVisibleChild,
     WEXSTYLE_TRANSPARENT,
     false,
     {},
     {},
     row_place::layout,
     ""},
    foot_button("delete", kDeleteId, kDisabledFoot),
    foot_button("apply", kPageApplyId, kDisabledFoot),
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);
// Created apart from kRows, and only if the adapter offers initialisation types.
constexpr control_row kTypeRow{"type", COMBOBOX_CLASS_NAME, kTypeId, kComboStyle, 0, true};

// What the dialog keeps while it is open. Entry k of segments is the rectangle of entry k of
// space, so the two are refreshed together and count bounds both. vd_selected_segment is -1 for no
// selection. vd_applied is 1 from a successful Apply until a field is edited or free space is
// picked.
struct vd_state {
    raid_ability ability{};
    int vd_applied = 0;
    int vd_selected_segment = -1;
    RECT bar{};
    raid_array_space space{};
    RECT segments[SIM_RAID_SEGMENT_MAX]{};
    int count = 0;
};

// Reads the array's space again and lays it out. A failed read is replaced by an empty record,
// whose total of 0 gives no rectangles, so nothing of the former array stays on the bar.
void Rebuild(vd_state& s) {
    for (RECT& r : s.segments)
        r = RECT{};
    s.count = 0;
    if (raid_calls().space(raid_selected_row, &s.space) != 0) s.space = raid_array_space{};
    s.count = raid_segment_rects(s.space, s.bar, s.segments);
}

void Repaint(HWND dialog, const vd_state& s) {
    InvalidateRect(dialog, &s.bar, TRUE);
}

void SetCapacity(HWND dialog, uint32_t mb) {
    char text[kTextSize];
    // Whole gigabytes, rounded down: 2047 MB shows as 1, so the capacity offered never exceeds the
    // free segment.
    snprintf(text, sizeof text, "%u", mb >> kMbPerGbShift);
    SetDlgItemText(dialog, kCapacityId, text);
}

// Fills the fields from the chosen array. It reads the segments, so Rebuild must have run, and
// writes to controls, so the rows must exist.
void Load(HWND dialog, vd_state& s) {
    raid_array_record a{};
    if (raid_calls().array(raid_selected_row, &a) == 0) {
        char name[SIM_RAID_NAME_SIZE + 1];
        // The precision stops the read at SIM_RAID_NAME_SIZE characters, so a name that fills its
        // field needs no terminator.
        snprintf(name, sizeof name, "%.*s", SIM_RAID_NAME_SIZE, a.name);
        SetDlgItemText(dialog, kArrayId, name);
    }
    if (s.ability.vd_inits) {
        fill_init_mode_combo(dialog, kTypeId, s.ability.vd_inits);
        SendDlgItemMessage(dialog, kTypeId, COMBO_SET_CUR_INDEX, kFirstInitType, 0);
    }
    // The last free segment's size stays in the box.
    for (int k = 0; k < s.count; ++k)
        if (s.space.segments[k].used == 0) SetCapacity(dialog, s.space.segments[k].size_mb);
}

// The order matters: the bar's rectangle is set before Rebuild divides it, and the controls are
// created before their limits and texts are set. Without a layout record the bar keeps zero width
// and no segment can be hit.
void Init(HWND dialog, vd_state* s) {
    s->ability = read_raid_ability();
    s->vd_applied = 0;
    s->vd_selected_segment = -1;
    if (const ControlResource* r = layout_record(kSection, "vd_info"))
        s->bar = RECT{r->x, r->y, r->x + r->w, r->y + r->h};
    Rebuild(*s);
    create_rows(dialog, kTable, {.display = MainDisplayIndex});
    if (s->ability.vd_inits) create_row(dialog, kTable, kTypeRow);
    SendDlgItemMessage(dialog, kNameId, EDIT_LIMIT_TEXT, kNameEditMax, 0);
    SendDlgItemMessage(dialog, kCapacityId, EDIT_LIMIT_TEXT, kCapacityEditMax, 0);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
    Load(dialog, *s);
}

// Gathers a request from the fields without refusing anything; Apply and Ok show the error that
// create_vd returns. An empty or zero capacity goes out as 0.
raid_vd_request Collect(HWND dialog, const vd_state& s) {
    raid_vd_request r{};
    r.array = static_cast<uint16_t>(raid_selected_row);
    GetDlgItemText(dialog, kNameId, r.name, sizeof r.name);
    if (!s.ability.vd_inits) {
        r.init_type = kDefaultInitType;
    } else {
        const HWND type = GetDlgItem(dialog, kTypeId);
        // The chosen position is sent as the type, so the order of the box's entries carries
        // meaning.
        r.init_type = IsWindow(type)
                          ? static_cast<uint8_t>(SendMessage(type, COMBO_GET_CUR_INDEX, 0, 0))
                          : kNoInitType;
    }
    // Zeroed and one byte longer than the length passed below, so the text is terminated even if
    // the read fills that length.
    char capacity[kCapacityEditMax + 1] = {};
    GetDlgItemText(dialog, kCapacityId, capacity, kCapacityEditMax);
    const int gb = atoi(capacity);
    r.capacity_gb = gb > 0 ? static_cast<uint32_t>(gb) : 0;
    return r;
}

// Tells the name and size of the picked segment; without a caption the text is emptied.
void ShowSelection(HWND dialog, const vd_state& s, const char* name, uint32_t gb) {
    char text[kTextSize] = {};
    if (const char* format = find_caption(kSection, "selectinfo")) {
        // Right-to-left captions take the size before the name. The short type string has to
        // follow the order of the arguments behind it.
        if (IsRightToLeftLanguage())
            FormatChecked(text, sizeof text, format, "ds", gb, name);
        else
            FormatChecked(text, sizeof text, format, "sd", name, gb);
    }
    SetDlgItemText(dialog, kSelectInfoId, text);
}

void Pick(HWND dialog, vd_state& s, int x, int y) {
    const RECT& b = s.bar;
    // A click outside the bar changes nothing, so the selection survives clicks elsewhere in the
    // dialog.
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return;
    const int k = raid_segment_at(s.segments, s.count, x, y);
    const HWND remove = GetDlgItem(dialog, kDeleteId);
    // Inside the bar but on no segment, as when the sizes add up to less than the total: the
    // selection is dropped and Delete disabled.
    if (k < 0) {
        s.vd_selected_segment = -1;
        EnableWindow(remove, 0);
        return;
    }
    s.vd_selected_segment = k;
    if (raid_calls().space(raid_selected_row, &s.space) != 0 || s.space.count == 0) return;
    const raid_space_segment& seg = s.space.segments[k];
    char name[SIM_RAID_NAME_SIZE + 1] = {};
    if (seg.used) {
        EnableWindow(remove, 1);
        raid_vd_select_info info{};
        // If the query fails the name stays empty, but the size is still shown.
        if (raid_calls().vd_select(seg.vd, &info) == 0)
            snprintf(name, sizeof name, "%.*s", SIM_RAID_NAME_SIZE, info.name);
    } else {
        // Picking free space starts a new request: Apply is enabled, and clearing vd_applied makes
        // Ok send the request and not merely close.
        s.vd_applied = 0;
        EnableWindow(remove, 0);
        EnableWindow(GetDlgItem(dialog, kPageApplyId), 1);
        const char* unused = find_caption(kSection, "selectinfo_unused");
        snprintf(name, sizeof name, "%s", unused ? unused : "");
    }
    ShowSelection(dialog, s, name, seg.size_mb >> kMbPerGbShift);
    // Only free space sets the capacity; picking a virtual disk leaves what was typed.
    if (!seg.used) SetCapacity(dialog, seg.size_mb);
    // The space was read again above, so the rectangles are worked out anew to match it before the
    // repaint.
    s.count = raid_segment_rects(s.space, s.bar, s.segments);
    Repaint(dialog, s);
}

// After a request: no selection, the bar as the adapter now has it.
void Reset(HWND dialog, vd_state& s) {
    SetDlgItemText(dialog, kSelectInfoId, "");
    Rebuild(s);
    s.vd_selected_segment = -1;
    EnableWindow(GetDlgItem(dialog, kDeleteId), 0);
    Repaint(dialog, s);
}

// Acts only on a selected segment that is in use, and only after a yes. An error is shown, but
// Reset follows either way, so the bar shows what the adapter holds after the attempt.
void Delete(HWND dialog, vd_state& s) {
    if (s.space.count == 0) return;
    const int k = s.vd_selected_segment;
    if (k < 0 || k >= s.count || !s.space.segments[k].used) return;
    if (ask_yes_no(dialog, kSection, "delete_vd_hint") != MSGBOX_RESULT_YES) return;
    if (const int code = raid_calls().delete_vd(s.space.segments[k].vd); code != 0)
        show_raid_error_box(dialog, code);
    Reset(dialog, s);
}

// Creates the disk and keeps the dialog open. Success clears the name and disables Apply until the
// next edit or pick of free space; failure leaves the fields as typed for another try. Both end in
// Reset.
void Apply(HWND dialog, vd_state& s) {
    const raid_vd_request r = Collect(dialog, s);
    if (const int code = raid_calls().create_vd(&r); code != 0) {
        show_raid_error_box(dialog, code);
    } else {
        s.vd_applied = 1;
        SetDlgItemText(dialog, kNameId, "");
        EnableWindow(GetDlgItem(dialog, kPageApplyId), 0);
    }
    Reset(dialog, s);
}

// A virtual disk made by Apply is not asked for again.
void Ok(HWND dialog, vd_state& s) {
    if (!s.vd_applied) {
        const raid_vd_request r = Collect(dialog, s);
        if (const int code = raid_calls().create_vd(&r); code != 0) {
            show_raid_error_box(dialog, code);
            // The dialog stays open after an error, with the entries still in place.
            return;
        }
    }
    EndDialog(dialog, 0);
}

// A change after a successful Apply counts as a new request, which Ok will send.
void Edited(HWND dialog, vd_state& s) {
    s.vd_applied = 0;
    EnableWindow(GetDlgItem(dialog, kPageApplyId), 1);
}

void Command(HWND dialog, vd_state& s, intptr_t id, int code) {
    switch (id) {
        case kNameId:
        case kCapacityId:
            // Only typing counts as an edit, so other notifications of these boxes do not enable
            // Apply.
            if (code == EDIT_NOTE_TYPED) Edited(dialog, s);
            break;
        case kTypeId:
            if (code == COMBO_NOTE_CHANGED) Edited(dialog, s);
            break;
        case kDeleteId:
            Delete(dialog, s);
            break;
        case kPageApplyId:
            Apply(dialog, s);
            break;
        case DIALOG_ID_OK:
            Ok(dialog, s);
            break;
        case DIALOG_ID_CANCEL:
            // Cancel takes the same way out as closing the window: the message passes through the
            // dialog's own procedure to the shared tail.
            SendMessage(dialog, WMSG_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

void PaintBar(HWND dialog, const vd_state& s) {
    const HDC dc = BeginPaint(dialog);
    if (dc == HDC_INVALID) return;
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, SysPixelIndex[kBorderPixel]);
    for (int k = 0; k < s.count; ++k) {
        const RECT& r = s.segments[k];
        const int w = r.right - r.left, h = r.bottom - r.top;
        // A segment too small for one pixel has an empty rectangle and is left out, number and
        // separator included.
        if (w <= 0) continue;
        const raid_space_segment& seg = s.space.segments[k];
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[seg.used ? kAllocatedPixel : kFreePixel]);
        FillBox(dc, r.left, r.top, w, h);
        if (!seg.used) continue;
        char number[16];
        // Virtual disks count from 0 in the record and from 1 on the bar: vd 0 is drawn as 1.
        snprintf(number, sizeof number, "%d", seg.vd + 1);
        TextOut(dc, r.left + kSeparator, r.top + kSeparator, number);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[kBorderPixel]);
        // The separator lies inside the segment's right end: with the edge at 200 it covers pixels
        // 198 and 199.
        FillBox(dc, r.right - kSeparator, r.top, kSeparator, h);
    }
    // Drawn after the segments, because a neighbour's fill would otherwise cover half of the
    // selection's bars.
    const int k = s.vd_selected_segment;
    if (k >= 0 && k < s.count) {
        const RECT& r = s.segments[k];
        const int half = kSelectionBar / 2;
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, SysPixelIndex[kBorderPixel]);
        // Each bar is centred on its edge: with the left edge at 100 it covers pixels 98 to 101.
        FillBox(dc, r.left - half, s.bar.top, kSelectionBar, s.bar.bottom - s.bar.top);
        FillBox(dc, r.right - half, s.bar.top, kSelectionBar, s.bar.bottom - s.bar.top);
        FillBox(dc, r.left, r.top - half, r.right - r.left, kSelectionBar);
        FillBox(dc, r.left, r.bottom - half, r.right - r.left, kSelectionBar);
    }
    EndPaint(dialog, dc);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_dialog_background};

// The state can be missing for a message, so each case checks it first. Initialisation, commands
// and a finished paint end here; a click also goes on to the shared tail.
LRESULT vd_create_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    vd_state* s = window_state<vd_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s) Init(dialog, s);
            return 0;
        case WMSG_LBUTTON_DOWN:
            if (s) {
                // The coordinates are signed 16-bit halves, and the casts keep the sign: 0xFFFE is
                // -2, not 65534.
                int x = static_cast<int16_t>(LOWORD(lParam)),
                    y = static_cast<int16_t>(HIWORD(lParam));
                // While the mouse is captured the point comes in screen coordinates, but the bar
                // is held in client coordinates.
                if (wParam & KS_CAPTURED) ScreenToClient(dialog, &x, &y);
                Pick(dialog, *s, x, y);
            }
            break;
        case WMSG_COMMAND:
            if (s) Command(dialog, *s, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WMSG_PAINT:
            if (s) {
                PaintBar(dialog, *s);
                return 0;
            }
            break;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_vd_create", vd_create_proc};

} // namespace

extern "C" int vd_create_create(HWND parent) {
    // The state lives on this stack frame, which works because the dialog is modal: the call
    // returns only after it has ended.
    vd_state state;
    return run_modal_dialog(kDialog, parent, state, MainDisplayIndex);
}
