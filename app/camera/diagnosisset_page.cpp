/*
 * Shows one channel's video diagnosis record as a settings page: a table of rows, most of them
 * bound to fields of the record, and hooks for what a binding can't express. kPart hands both to
 * the settings page code, with Load and Save for the device side and Collect, Defaults and
 * OnCommand for the edits in between. A fault's trackbar and spin box are bound to one threshold
 * byte, and OnCommand keeps them level. MakeState's object holds the ability and the linkage
 * button's pictures for the hooks.
 */
#include "app/camera/diagnosisset_page.h"

#include <cstddef>

#include "app/camera/camera_device.h"
#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/foot_buttons.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/linkage_button.h"
#include "app/common/linkage_parts.h"
#include "app/core/display_state.h"
#include "app/core/event_hooks.h"
#include "app/core/login.h"
#include "app/core/settings_page.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
// Each row above the faults stands alone, rounded at its right-hand end (its
// label takes the left-hand corners); the faults' table is rounded at the
// outer corners of its head and of its last row.
constexpr DWORD kRowEnd = kScaled | WEXSTYLE_CORNER_TOP_RIGHT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
constexpr DWORD kComboStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kFaultStyle =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_CAPTION | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kPictureStyle =
    kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_IMAGE_LEFT | BUTTON_TYPE_IMAGE;
constexpr DWORD kHeadStyle = kShown | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kTrackStyle = kShown | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kSpinStyle = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_SPIN;
constexpr int kTenths = 10;
// A threshold the recorder does not keep.
constexpr uint8_t kNoThreshold = 255;
// The fault's check box, trackbar and spin box follow each other.
constexpr intptr_t kTrackOffset = 1;
// The offsets rely on the header's ids running in threes: blur is 19461, its trackbar 19462, its
// spin box 19463, and brightness starts at 19464. A wider offset would run into the next fault's
// ids.
constexpr intptr_t kSpinOffset = 2;
// Index i means the same fault here, in kFaultBits, in the record's thresholds, in the ability's
// defaults and in PlaceTable's keys: 0 blur, 1 brightness, 2 colour. Reordering one of them alone
// would tie a box to another fault's threshold.
constexpr intptr_t kFaultIds[kDiagnosisFaults] = {kDiagnosisBlurId, kDiagnosisBrightnessId,
                                                  kDiagnosisColourId};
constexpr uint32_t kFaultBits[kDiagnosisFaults] = {SIM_DIAGNOSIS_BLUR, SIM_DIAGNOSIS_BRIGHTNESS,
                                                   SIM_DIAGNOSIS_COLOUR_CAST};
constexpr uint32_t kAllFaults =
    SIM_DIAGNOSIS_BLUR | SIM_DIAGNOSIS_BRIGHTNESS | SIM_DIAGNOSIS_COLOUR_CAST;

constexpr control_row Labelled(const char* key, const char* cls, intptr_t id, DWORD style, DWORD ex,
                               row_binding bind = {}) {
    control_row r{key, cls, id, style, ex, true};
    r.bind = bind;
    return r;
}

// The bit is a template argument because a row accessor gets nothing but the record, so each fault
// needs a function of its own. A set bit answers 1 whatever its place.
template <uint32_t Bit> int64_t GetFault(const void* record) {
    return (static_cast<const video_diagnosis_record*>(record)->kinds & Bit) ? 1 : 0;
}
template <uint32_t Bit> void SetFault(void* record, int64_t on) {
    auto* r = static_cast<video_diagnosis_record*>(record);
    r->kinds = on ? (r->kinds | Bit) : (r->kinds & ~Bit);
}

// Adds the fault's index to the offset of the thresholds, which works because each threshold is
// one byte: fault 2 gives thresholds + 2, the colour cast's. Track and Spin pass the same fault
// with a different kind, so both controls stand for the same byte.
constexpr row_binding Threshold(int fault, row_value kind) {
    return row_binding{kind,
                       static_cast<uint16_t>(offsetof(video_diagnosis_record, thresholds) + fault),
                       1, false};
}

constexpr control_row Plain(const char* key, const char* cls, intptr_t id, DWORD style,
                            DWORD corners = 0, row_binding bind = {}) {
    control_row r{key, cls, id, style, kScaled | corners};
    r.bind = bind;
    return r;
}

// Whatever a check box reports is an edit.
constexpr control_row FaultRow(const char* key, intptr_t id, row_binding bind, DWORD corners = 0) {
    return Plain(key, BUTTON_CLASS_NAME, id, kFaultStyle, corners, row_codes(bind, kEveryRowCode));
}
constexpr control_row Track(const char* key, int fault) {
    control_row r = Plain(key, TRACKBAR_CLASS_NAME, kFaultIds[fault] + kTrackOffset, kTrackStyle, 0,
                          Threshold(fault, row_value::position));
    r.text = "";
    return r;
}
constexpr control_row Spin(const char* key, int fault, DWORD corners = 0) {
    control_row r = Plain(key, COMBOBOX_CLASS_NAME, kFaultIds[fault] + kSpinOffset, kSpinStyle,
                          corners, Threshold(fault, row_value::spin));
    r.text = "";
    return r;
}

const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Labelled("camsel", COMBOBOX_CLASS_NAME, kDiagnosisChannelId, kComboStyle,
             COMBO_EX_FILTER | kRowEnd),
    // The switch's caption is longer than a label: the box carries it.
    control_row{
        "diagnosisen",
        BUTTON_CLASS_NAME,
        kDiagnosisEnableId,
        kCheckStyle,
        kRowEnd | WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT,
        false,
        {},
        row_codes(ROW_FIELD(video_diagnosis_record, enabled, row_value::check), kEveryRowCode)},
    Labelled("handle", BUTTON_CLASS_NAME, kDiagnosisLinkageId, kPictureStyle, kRowEnd),
    // The faults' table; its heads and boxes are placed once made (PlaceTable).
    Plain("mode", STATIC_CLASS_NAME, kDiagnosisModeId, kHeadStyle, WEXSTYLE_CORNER_TOP_LEFT),
    Plain("sens", STATIC_CLASS_NAME, kDiagnosisThresholdId, kHeadStyle, WEXSTYLE_CORNER_TOP_RIGHT),
    FaultRow("blur", kDiagnosisBlurId,
             row_accessors(row_value::check, GetFault<SIM_DIAGNOSIS_BLUR>,
                           SetFault<SIM_DIAGNOSIS_BLUR>)),
    Track("blursens", 0),
    Spin("blursens_spin", 0),
    FaultRow("luma", kDiagnosisBrightnessId,
             row_accessors(row_value::check, GetFault<SIM_DIAGNOSIS_BRIGHTNESS>,
                           SetFault<SIM_DIAGNOSIS_BRIGHTNESS>)),
    Track("lumasens", 1),
    Spin("lumasens_spin", 1),
    FaultRow("chroma", kDiagnosisColourId,
             row_accessors(row_value::check, GetFault<SIM_DIAGNOSIS_COLOUR_CAST>,
                           SetFault<SIM_DIAGNOSIS_COLOUR_CAST>),
             WEXSTYLE_CORNER_BOTTOM_LEFT),
    Track("chromasens", 2),
    Spin("chromasens_spin", 2, WEXSTYLE_CORNER_BOTTOM_RIGHT),
    foot_button("base_default", kDiagnosisDefaultId, kFootButtonStyle, kFootScaleExStyle),
    foot_button("base_copy", kPageCopyId, kFootButtonStyle, kFootScaleExStyle),
};

// Copy carries the switch, the thresholds and the alarm's schedule and
// linkage as bytes, the fault bits in copy_onto; the bytes the page does not
// know stay the target's.
constexpr record_bytes kDiagnosisFields[] = {
    {offsetof(video_diagnosis_record, enabled), 1},
    {offsetof(video_diagnosis_record, thresholds), kDiagnosisFaults},
    {offsetof(video_diagnosis_record, schedule), sizeof(video_diagnosis_record::schedule)},
    {offsetof(video_diagnosis_record, holiday), sizeof(video_diagnosis_record::holiday)},
    {offsetof(video_diagnosis_record, linkage), sizeof(video_diagnosis_record::linkage)},
};

// The fault bits are replaced as a group: a target with blur and a source with colour cast alone
// ends with colour cast, plus the other bits the target had. A byte range in kDiagnosisFields
// could not do this, as the fault bits share their field with bits that must stay.
void CopyFaults(const void* from, void* target) {
    const auto& f = *static_cast<const video_diagnosis_record*>(from);
    auto& t = *static_cast<video_diagnosis_record*>(target);
    t.kinds = (t.kinds & ~kAllFaults) | (f.kinds & kAllFaults);
}

struct diagnosis_state : settings_page {
    video_diagnosis_ability ability;
    linkage_button_pictures pictures;
};

// The cast is unchecked and holds only for a page whose state came from MakeState.
diagnosis_state& State(settings_page& page) {
    return static_cast<diagnosis_state&>(page);
}

video_diagnosis_record& Record(settings_page& page) {
    return page.record_as<video_diagnosis_record>();
}

int Load(settings_page&, int channel, void* record) {
    get_display_context(CurrentDisplayIndex);
    return camera_pages_device().read_diagnosis(channel,
                                                static_cast<video_diagnosis_record*>(record));
}

// The record is written whole, with the schedule and linkage that OpenLinkage edited in it; the
// last argument plays no part.
int Save(settings_page&, int channel, const void* record, bool) {
    get_display_context(CurrentDisplayIndex);
    return camera_pages_device().write_diagnosis(
        channel, static_cast<const video_diagnosis_record*>(record));
}

// Each fault offered by the ability: its box, trackbar and spin box, over
// the ability's range.
void ShowAbility(settings_page& page) {
    diagnosis_state& s = State(page);
    // The ability is reset to its initial values at each call and not read from the channel: kinds
    // is 0 and the range 0 to 100. With no bit set, the loop sets the ranges and then disables the
    // controls of all three faults.
    s.ability = video_diagnosis_ability{};
    for (int i = 0; i < kDiagnosisFaults; ++i) {
        const intptr_t id = kFaultIds[i];
        SendMessage(s.item(id + kTrackOffset), TRACKBAR_SET_RANGE, s.ability.minimum,
                    s.ability.maximum);
        SendMessage(s.item(id + kSpinOffset), COMBO_SPIN_SET_RANGE, s.ability.minimum,
                    s.ability.maximum);
        const bool offered = (s.ability.kinds & kFaultBits[i]) != 0;
        for (intptr_t part : {id, id + kTrackOffset, id + kSpinOffset})
            if (s.item(part) != HWND_INVALID) EnableWindow(s.item(part), offered ? TRUE : FALSE);
    }
}

// A threshold without its trackbar is not kept.
void Collect(settings_page& page) {
    // A control that was not made comes back as HWND_INVALID. Its threshold becomes 255, outside
    // the 0 to 100 the controls offer, so it can't be mistaken for a setting.
    video_diagnosis_record& r = Record(page);
    for (int i = 0; i < kDiagnosisFaults; ++i)
        if (page.item(kFaultIds[i] + kTrackOffset) == HWND_INVALID) r.thresholds[i] = kNoThreshold;
}

// Only the thresholds go back, to 60, 75 and 64 for blur, brightness and colour; the switch, the
// fault bits, the schedule and the linkage stay as they are.
void Defaults(settings_page& page) {
    video_diagnosis_record& r = Record(page);
    for (int i = 0; i < kDiagnosisFaults; ++i)
        r.thresholds[i] = State(page).ability.defaults[i];
}

// The linkage dialog edits the alarm's linkage and its eight schedule rows
// in place in the shown channel's record, with the frame disabled around it;
// Apply writes them with the rest of the record.
void OpenLinkage(settings_page& page) {
    video_diagnosis_record& r = Record(page);
    // The parts point into the record itself, so nothing has to be copied back, and the record
    // must stay where it is until the dialog returns.
    linkage_parts parts;
    parts.linkage = &r.linkage;
    parts.week = r.schedule;
    parts.holiday = &r.holiday;
    const HWND frame = page.frame();
    if (IsWindow(frame)) EnableWindow(frame, FALSE);
    area_event().open_linkage(page.page, kLinkageDiagnosis, parts);
    // The frame is tested again because it may have gone while the dialog was open.
    if (IsWindow(frame)) EnableWindow(frame, TRUE);
    // The dialog writes to the record without going through a row, so the page has to be told of
    // the edit here. It is told even if nothing was changed.
    settings_page_edited(page);
}

// Every fault's trackbar and spin box show one threshold: what one reports
// goes into the other.
void OnCommand(settings_page& page, intptr_t id, int code) {
    if (id == kDiagnosisLinkageId) {
        if (code == BUTTON_NOTE_CLICKED) OpenLinkage(page);
        return;
    }
    for (intptr_t fault : kFaultIds) {
        if (id == fault + kTrackOffset && code != TRACKBAR_NOTE_CHANGED) {
            // The value is read from the control, not from the notification. Position 40 on the
            // brightness trackbar, 19465, goes to the spin box at 19464 + 2 = 19466.
            const LRESULT v = SendMessage(page.item(id), TRACKBAR_GET_POS, 0, 0);
            SendMessage(page.item(fault + kSpinOffset), COMBO_SPIN_SET_VALUE,
                        static_cast<WPARAM>(v), 0);
        } else if (id == fault + kSpinOffset &&
                   (code == COMBO_NOTE_EDIT_CHANGED || code == COMBO_NOTE_CLICKED ||
                    code == COMBO_NOTE_SPIN_KEY)) {
            const LRESULT v = SendMessage(page.item(id), COMBO_SPIN_GET_VALUE, 0, 0);
            SendMessage(page.item(fault + kTrackOffset), TRACKBAR_SET_POS, static_cast<WPARAM>(v),
                        0);
        }
    }
}

uintptr_t RowData(HWND tab, const control_row& row) {
    settings_page* page = settings_page_of(tab);
    if (!page || row.id != kDiagnosisLinkageId) return 0;
    return reinterpret_cast<uintptr_t>(&State(*page).pictures.picture);
}

// The recorder variants whose spin boxes step with arrows at their sides.
DWORD RowStyle(HWND, const control_row& row) {
    bool spin = false;
    for (intptr_t fault : kFaultIds)
        spin = spin || row.id == fault + kSpinOffset;
    // The extra style needs a known device ability with a nonzero ui_variant; otherwise, and for
    // rows that are not spin boxes, nothing is added.
    return spin && g_dev_ability && g_dev_ability->ui_variant ? COMBO_STYLE_ARROWS_SIDES : 0u;
}

// The table's keys span its rows as a labelled row's key does: the mode
// head and each fault's box take the label share of their row, the
// threshold head the rest of its row and the spin boxes' column.
void PlaceTable(settings_page& page) {
    const int share = load_ctrl_scale();
    const ControlResource* spin = layout_record(kDiagnosissetSection, "blursens_spin");
    // Places one control by its layout record, in design units until the scaling at the end. With
    // a share of 3 and a record 400 wide, the label part is 400 * 3 / 10 = 120, which is the width
    // of a fault's box. The threshold head starts at x + 120 and, with a spin column 80 wide, gets
    // 400 + 80 - 120 = 360. A missing record or control is passed over.
    const auto place = [&](intptr_t id, const char* key, bool rest) {
        const ControlResource* r = layout_record(kDiagnosissetSection, key);
        const HWND control = page.item(id);
        if (!r || control == HWND_INVALID) return;
        const int label = static_cast<int>(int64_t{r->w} * share / kTenths);
        int x = rest ? r->x + label : r->x;
        int w = rest ? r->w + (spin ? spin->w : 0) - label : label;
        // Only x and the width are scaled, in line with kScaled; y and the height are used as the
        // layout gives them.
        ScaleDesignX(&x, &w, CurrentDisplayIndex);
        MoveWindow(control, x, r->y, w, r->h, FALSE);
    };
    place(kDiagnosisModeId, "mode", false);
    place(kDiagnosisThresholdId, "sens", true);
    const char* const faults[kDiagnosisFaults] = {"blur", "luma", "chroma"};
    for (int i = 0; i < kDiagnosisFaults; ++i)
        place(kFaultIds[i], faults[i], false);
}

// Runs on controls that are already made, since PlaceTable and the picture call look them up by
// id.
void Create(settings_page& page) {
    PlaceTable(page);
    set_linkage_button_pictures(page.item(kDiagnosisLinkageId), &State(page).pictures);
    ShowAbility(page);
}

settings_page* MakeState() {
    auto* s = new diagnosis_state();
    load_linkage_button_pictures(kDiagnosissetSection, &s->pictures);
    return s;
}

// Copy is split between copy_fields for whole fields and copy_onto for the bits inside kinds. A
// field added to the record is not carried by either until it is listed there.
const settings_part kPart{
    .record_size = sizeof(video_diagnosis_record),
    .sheet_key = "tab_videodiagnosisset",
    .tab_key = "tab_videodiagnosisset_base",
    .rows = row_table_of(kDiagnosissetSection, kRows),
    .row_data = RowData,
    .row_style = RowStyle,
    .default_id = kDiagnosisDefaultId,
    .view_key = "viewpos",
    .view_frame_key = "viewbg",
    .channel_combo = kDiagnosisChannelId,
    .channel_kind = kChannelDiagnosis,
    .cache_slots = kChannelCacheSlots,
    .copy_mode = 1,
    .copy_fields = kDiagnosisFields,
    .copy_field_count = std::size(kDiagnosisFields),
    .copy_onto = CopyFaults,
    .make_state = MakeState,
    .create = Create,
    .load = Load,
    .show = ShowAbility,
    .collect = Collect,
    .save = Save,
    .defaults = Defaults,
    .on_command = OnCommand,
    .first_load_failed = ShowAbility,
};

} // namespace

const page_descriptor videodiagnosisset_page{
    .section = kDiagnosissetSection,
    .window_key = "win_videodiagnosisset",
    .create = settings_page_create,
    .settings = &kPart,
};
