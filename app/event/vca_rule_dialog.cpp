/*
 * Builds and runs a modal dialog that edits one rule of one detection kind, driven by tables: each
 * rule_row names a control, the record field it edits and the ability words that limit it, and
 * each sub_page gathers the rows of a kind. ruleset_create copies the current kind and rule into a
 * ruleset_state. On WMSG_INIT_DIALOG the rows of every kind are made hidden, then those of the
 * state's kind are shown and filled. FieldAt turns a field into an address in vca_records, and
 * both Read and Write go through it. Nothing is written until OK runs ruleset_collect.
 */
#include "app/event/vca_rule_dialog.h"

#include <cstdio>
#include <cstring>

#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/layout.h"
#include "app/common/modal_dialog.h"
#include "app/common/dialog_background.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/display_state.h"
#include "app/core/popup_parts.h"
#include "app/event/vca_records.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"

namespace {

// Without WSTYLE_VISIBLE a control starts hidden. The styles of the sub-page rows build on this
// one, so a row appears only once ruleset_show_kind_controls shows it.
constexpr DWORD kHidden = WSTYLE_CHILD;
constexpr DWORD kLabelStyle = kHidden | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
constexpr DWORD kTrackStyle = kHidden | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kSpinStyle = kHidden | COMBO_STYLE_NOTIFY | COMBO_MODE_SPIN;
constexpr DWORD kListStyle = kHidden | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheckStyle =
    kHidden | BUTTON_STYLE_EDIT_FRAME | BUTTON_SUB_CAPTION | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kShownLabel =
    WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_NOTIFY | STATIC_TYPE_FRAMED_TEXT;
// The rule number's value: an edit-framed text.
constexpr DWORD kNumberStyle =
    WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_STYLE_NOTIFY | STATIC_TYPE_EDIT_FRAMED_TEXT;
constexpr DWORD kButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;
// The label's share of a row, in tenths; the dialog's own, so the pages'
// share is left as it is.
constexpr int kLabelShare = 4;
constexpr int kRuleEntries = 8;
constexpr intptr_t kRuleNumberLabelId = 19472;

// What a row edits.
enum class field : uint8_t {
    byte1,     // record byte 1: the sensitivity of kinds 1, 14 and 15
    direction, // the line's direction (32-bit)
    line_sens, // the line's sensitivity
    time,      // the region's time (16-bit)
    region_sens,
    ratio,
    audio0, // the audio record's bytes 0, 6, 8, 9, 10 and 11
    audio6,
    audio8,
    audio9,
    audio10,
    audio11,
};

enum class row_kind : uint8_t { track, list, check };

// A track row takes two control ids: its own for the trackbar and id + 1 for the spin field beside
// it, so the next row's id must leave a gap. kRuleIntrusionTimeId 19264, for instance, has its
// spin field at 19265, and the next row starts at 19266.
struct rule_row {
    const char* key;
    intptr_t id;
    row_kind kind;
    field edits;
    // Indices into vca_current_ability.word, not the limits themselves. A row is allowed when
    // word[allow] is not zero, and word[lo] to word[hi] is its trackbar's range; for cross_sens
    // these are words 1, 2 and 3.
    int allow, lo, hi; // ability words; -1: none
};

struct sub_page {
    int kind;
    const char* spin_key; // its trackbars leave this key's width to the spin fields
    const rule_row* rows;
    int count;
};

constexpr rule_row kFace[] = {
    {"face_sens", kRuleFaceSensId, row_kind::track, field::byte1, 1, 2, 3}};
constexpr rule_row kCross[] = {
    {"cross_direct", kRuleDirectionId, row_kind::list, field::direction, 0, -1, -1},
    {"cross_sens", kRuleCrossSensId, row_kind::track, field::line_sens, 1, 2, 3}};
constexpr rule_row kIntrusion[] = {
    {"intrusion_time", kRuleIntrusionTimeId, row_kind::track, field::time, 5, 6, 7},
    {"intrusion_sens", kRuleIntrusionSensId, row_kind::track, field::region_sens, 0, 1, 2},
    {"intrusion_ratio", kRuleIntrusionRatioId, row_kind::track, field::ratio, 10, 11, 12}};
// FillAudio and the two audio handlers address these rows by position (2, 3 and 5), so a row
// inserted or moved here needs those indices changed too.
constexpr rule_row kAudio[] = {
    {"audio_in_exp", kRuleAudioInId, row_kind::check, field::audio0, -1, -1, -1},
    {"audio_up", kRuleAudioUpId, row_kind::check, field::audio8, 0, -1, -1},
    {"audio_sens", kRuleAudioSensId, row_kind::track, field::audio6, 2, 3, 4},
    {"audio_intensity", kRuleAudioIntensityId, row_kind::track, field::audio9, 5, 6, 7},
    {"audio_down", kRuleAudioDownId, row_kind::check, field::audio11, 1, -1, -1},
    {"audio_down_sens", kRuleAudioDownSensId, row_kind::track, field::audio10, 2, 3, 4}};
constexpr rule_row kDefocus[] = {
    {"defocus_sens", kRuleDefocusSensId, row_kind::track, field::byte1, 0, 1, 2}};
constexpr rule_row kScene[] = {
    {"scene_sens", kRuleSceneSensId, row_kind::track, field::byte1, 0, 1, 2}};
constexpr rule_row kEnter[] = {
    {"enter_sens", kRuleEnterSensId, row_kind::track, field::region_sens, 0, 1, 2}};
constexpr rule_row kExit[] = {
    {"exit_sens", kRuleExitSensId, row_kind::track, field::region_sens, 0, 1, 2}};
constexpr rule_row kLoiter[] = {
    {"loiter_time", kRuleLoiterTimeId, row_kind::track, field::time, 3, 4, 5},
    {"loiter_sens", kRuleLoiterSensId, row_kind::track, field::region_sens, 0, 1, 2}};
constexpr rule_row kDensity[] = {
    {"density_ratio", kRuleDensityRatioId, row_kind::track, field::ratio, 0, 1, 2}};
constexpr rule_row kRun[] = {
    {"run_sens", kRuleRunSensId, row_kind::track, field::region_sens, 0, 1, 2}};
constexpr rule_row kPark[] = {
    {"park_time", kRuleParkTimeId, row_kind::track, field::time, 3, 4, 5},
    {"park_sens", kRuleParkSensId, row_kind::track, field::region_sens, 0, 1, 2}};
constexpr rule_row kLeft[] = {
    {"left_time", kRuleLeftTimeId, row_kind::track, field::time, 3, 4, 5},
    {"left_sens", kRuleLeftSensId, row_kind::track, field::region_sens, 0, 1, 2}};
constexpr rule_row kTake[] = {
    {"take_time", kRuleTakeTimeId, row_kind::track, field::time, 3, 4, 5},
    {"take_sens", kRuleTakeSensId, row_kind::track, field::region_sens, 0, 1, 2}};

template <size_t N> constexpr sub_page Page(int kind, const char* spin, const rule_row (&rows)[N]) {
    return sub_page{kind, spin, rows, static_cast<int>(N)};
}

// In creation order.
constexpr sub_page kSubPages[kRuleSubPages] = {
    Page(1, "face_sens_spin", kFace),
    Page(3, "cross_sens_spin", kCross),
    Page(4, "intrusion_time_spin", kIntrusion),
    Page(13, "audio_sens_spin", kAudio),
    Page(14, "defocus_sens_spin", kDefocus),
    Page(15, "scene_sens_spin", kScene),
    Page(5, "enter_sens_spin", kEnter),
    Page(6, "exit_sens_spin", kExit),
    Page(7, "loiter_time_spin", kLoiter),
    Page(8, "density_ratio_spin", kDensity),
    Page(9, "run_sens_spin", kRun),
    Page(10, "park_time_spin", kPark),
    Page(11, "left_time_spin", kLeft),
    Page(12, "take_time_spin", kTake),
};

// The direction list's options: value and caption key ("typecfg").
constexpr const char* kDirections[] = {"crossline_direct_db", "crossline_direct_ltor",
                                       "crossline_direct_rtol"};

// Both are copied once when the dialog opens. rule counts from 0 and indexes the record's entries,
// while the dialog shows rule + 1.
struct ruleset_state {
    int kind = 0;
    int rule = 0;
};

// A linear search, since the table's order is that of creation and not of the kind numbers. Null
// means the kind has no rows, and the callers then leave the rows alone.
const sub_page* PageOf(int kind) {
    for (const sub_page& p : kSubPages)
        if (p.kind == kind) return &p;
    return nullptr;
}

// A missing ability word (-1) reads as 0, which as a permission means not allowed and as a limit
// means 0. Other indices are used as they are and must lie within the word array.
uint32_t Word(int index) {
    return index < 0 ? 0 : vca_current_ability.word[index];
}

// Where a field lives: its bytes and width; null for a rule outside the
// eight entries (nothing is read or written there).
uint8_t* FieldAt(int kind, field f, int rule, int* width) {
    *width = 1;
    auto* record = static_cast<uint8_t*>(vca_record_of(kind));
    if (!record) return nullptr;
    // These fields live in per-rule entries, so the rule index is checked before any of them is
    // addressed. Byte 1 and the audio bytes belong to the record as a whole and are reached
    // whatever the rule number is.
    const bool rules = f == field::direction || f == field::line_sens || f == field::time ||
                       f == field::region_sens || f == field::ratio;
    if (rules && (rule < 0 || rule >= kRuleEntries)) return nullptr;
    switch (f) {
        case field::byte1:
            return record + 1;
        case field::direction:
            *width = 4;
            return reinterpret_cast<uint8_t*>(&vca_records.line.rule[rule].direction);
        case field::line_sens:
            return &vca_records.line.rule[rule].sensitivity;
        case field::time:
        case field::region_sens:
        case field::ratio: {
            // The region records are an array in kind order, starting at kVcaRegionFirst. The kind
            // is checked before the subtraction, which would otherwise index outside the array.
            if (kind < kVcaRegionFirst || kind > kVcaRegionLast) return nullptr;
            vca_region_rule& r = vca_records.region[kind - kVcaRegionFirst].rule[rule];
            if (f == field::time) {
                *width = 2;
                return reinterpret_cast<uint8_t*>(&r.time);
            }
            return f == field::ratio ? &r.ratio : &r.sensitivity;
        }
        case field::audio0:
            return record;
        case field::audio6:
            return record + 6;
        case field::audio8:
            return record + 8;
        case field::audio9:
            return record + 9;
        case field::audio10:
            return record + 10;
        case field::audio11:
            return record + 11;
    }
    return nullptr;
}

// False leaves *v untouched, so callers that ignore the answer set v to 0 beforehand.
bool Read(const ruleset_state& s, field f, uint32_t* v) {
    int width = 0;
    const uint8_t* p = FieldAt(s.kind, f, s.rule, &width);
    if (!p) return false;
    *v = 0;
    // Only the field's own bytes are copied over a zeroed word, which on a little-endian machine
    // yields the number: a 16-bit time of 300 is stored as 2C 01 and reads back as 300.
    std::memcpy(v, p, static_cast<size_t>(width));
    return true;
}

// Copies as many of v's low bytes (on a little-endian machine) as the field is wide. A one-byte
// field given 300 would hold 44, so the control's range has to fit the field. A field without an
// address is passed over silently.
void Write(const ruleset_state& s, field f, uint32_t v) {
    int width = 0;
    uint8_t* p = FieldAt(s.kind, f, s.rule, &width);
    if (p) std::memcpy(p, &v, static_cast<size_t>(width));
}

HWND Item(HWND dialog, intptr_t id) {
    return GetDlgItem(dialog, id);
}

void EnableRow(HWND dialog, const rule_row& row, bool on) {
    enable_labelled_control(dialog, row.id, on ? 1 : 0);
    if (row.kind == row_kind::track) {
        const HWND spin = Item(dialog, row.id + 1);
        if (IsWindow(spin)) SendMessage(spin, WMSG_ENABLE, on ? 1 : 0, 0);
    }
}

bool Checked(HWND dialog, intptr_t id) {
    return SendMessage(Item(dialog, id), BUTTON_GET_CHECK, 0, 0) == BUTTON_CHECKED;
}

// ---- Making the rows.

void CreateRow(HWND dialog, const sub_page& page, const rule_row& row, bool last) {
    // A row without a layout record is not made at all, which is why FillTrack and ruleset_collect
    // test for the window first.
    const ControlResource* r = layout_record(kRuleSection, row.key);
    if (!r) return;
    // The label takes four tenths of the row in whole units: a row 505 wide gets 202 for the label
    // and 303 for the rest.
    const int label = r->w * kLabelShare / 10;
    DWORD labelEx = last ? WEXSTYLE_CORNER_BOTTOM_LEFT : 0;
    // The audio page is drawn as two boxes: audio_in_exp closes the one opened by the rule number,
    // and audio_up opens a second that the page's last row closes.
    if (row.id == kRuleAudioInId) labelEx = WEXSTYLE_CORNER_BOTTOM_LEFT;
    if (row.id == kRuleAudioUpId) labelEx = WEXSTYLE_CORNER_TOP_LEFT;
    CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kLabelStyle, labelEx,
                   row.id + kLabelIdOffset, r->x, r->y, label, r->h, dialog, 0);
    if (row.kind == row_kind::track) {
        const ControlResource* first = layout_record(kRuleSection, page.spin_key);
        // The width to give up comes from one key for the whole page; without that record the
        // trackbar takes the full rest of the row. A row of 500 with a spin width of 80 leaves 500
        // - 200 - 80 = 220.
        const int spinWidth = first ? first->w : 0;
        CreateWindowEx(TRACKBAR_CLASS_NAME, r->caption ? r->caption : "", kTrackStyle, 0, row.id,
                       r->x + label, r->y, r->w - label - spinWidth, r->h, dialog, 0);
        char key[64];
        std::snprintf(key, sizeof key, "%s_spin", row.key);
        if (const ControlResource* spin = layout_record(kRuleSection, key)) {
            DWORD style = kSpinStyle;
            if (g_dev_ability && g_dev_ability->ui_variant != 0) style |= COMBO_STYLE_ARROWS_SIDES;
            CreateWindowEx(COMBOBOX_CLASS_NAME, "", style, last ? WEXSTYLE_CORNER_BOTTOM_RIGHT : 0,
                           row.id + 1, spin->x, spin->y, spin->w, spin->h, dialog, 0);
        }
        return;
    }
    // Each page's last row is a trackbar, so among the list and check rows only those of the two
    // audio boxes need corners.
    const DWORD style = row.kind == row_kind::list ? kListStyle : kCheckStyle;
    DWORD ex = 0;
    if (row.id == kRuleAudioInId) ex = WEXSTYLE_CORNER_BOTTOM_RIGHT;
    if (row.id == kRuleAudioUpId) ex = WEXSTYLE_CORNER_TOP_RIGHT;
    CreateWindowEx(row.kind == row_kind::list ? COMBOBOX_CLASS_NAME : BUTTON_CLASS_NAME, "", style,
                   ex, row.id, r->x + label, r->y, r->w - label, r->h, dialog, 0);
}

void ruleset_create_controls(HWND dialog) {
    if (const ControlResource* r = layout_record(kRuleSection, "ruleno")) {
        const int label = r->w * kLabelShare / 10;
        CreateWindowEx(STATIC_CLASS_NAME, r->caption ? r->caption : "", kShownLabel,
                       WEXSTYLE_CORNER_TOP_LEFT, kRuleNumberLabelId, r->x, r->y, label, r->h,
                       dialog, 0);
        CreateWindowEx(STATIC_CLASS_NAME, "", kNumberStyle, WEXSTYLE_CORNER_TOP_RIGHT,
                       kRuleNumberId, r->x + label, r->y, r->w - label, r->h, dialog, 0);
    }
    for (const sub_page& page : kSubPages)
        for (int i = 0; i < page.count; ++i)
            CreateRow(dialog, page, page.rows[i], i == page.count - 1);
    RECT client{};
    GetClientRect(dialog, &client);
    // The buttons stand at a fixed distance from the bottom edge and take only x, width and height
    // from the layout. In a client area 400 high they start at 355 on the main output and at 360
    // elsewhere.
    const int foot = client.bottom - client.top - (is_main_output(CurrentDisplayIndex) ? 45 : 40);
    const struct {
        const char* key;
        intptr_t id;
    } buttons[] = {{"ok", DIALOG_ID_OK}, {"cancel", DIALOG_ID_CANCEL}};
    for (const auto& b : buttons)
        if (const ControlResource* r = layout_record(kRuleSection, b.key))
            CreateWindowEx(BUTTON_CLASS_NAME, r->caption ? r->caption : "", kButtonStyle, 0, b.id,
                           r->x, foot, r->w, r->h, dialog, 0);
}

// ---- Filling and collecting.

void FillTrack(HWND dialog, const rule_row& row, uint32_t v) {
    // Both controls get their range ahead of the value, so the value is set against this kind's
    // limits and not those the control was made with.
    const LPARAM lo = static_cast<LPARAM>(Word(row.lo)), hi = static_cast<LPARAM>(Word(row.hi));
    const HWND track = Item(dialog, row.id), spin = Item(dialog, row.id + 1);
    if (IsWindow(track)) {
        SendMessage(track, TRACKBAR_SET_RANGE, static_cast<WPARAM>(lo), hi);
        SendMessage(track, TRACKBAR_SET_POS, v, 0);
    }
    if (IsWindow(spin)) {
        SendMessage(spin, COMBO_SPIN_SET_RANGE, static_cast<WPARAM>(lo), hi);
        SendMessage(spin, COMBO_SPIN_SET_VALUE, v, 0);
    }
}

void ruleset_fill_direction_combo(HWND dialog) {
    const HWND list = Item(dialog, kRuleDirectionId);
    if (!IsWindow(list)) return;
    SendMessage(list, COMBO_RESET_ITEMS, 0, 0);
    // Each string is added with its table index i, so an option without a caption is left out
    // without changing the number passed for those after it.
    for (size_t i = 0; i < std::size(kDirections); ++i)
        if (const char* text = find_caption("typecfg", kDirections[i]))
            SendMessage(list, COMBO_ADD_STRING, i, reinterpret_cast<LPARAM>(text));
}

// The rise rows follow "audio_up", the drop row "audio_down", each as its
// ability flag allows.
void ruleset_on_audio_up(HWND dialog) {
    // Reads the box back from the control, so the box must be set before this is called, as
    // FillAudio does.
    const bool on = Checked(dialog, kRuleAudioUpId);
    EnableRow(dialog, kAudio[2], on && Word(2) != 0);
    EnableRow(dialog, kAudio[3], on && Word(5) != 0);
}

void ruleset_on_audio_down(HWND dialog) {
    EnableRow(dialog, kAudio[5], Checked(dialog, kRuleAudioDownId) && Word(2) != 0);
}

void FillAudio(HWND dialog, const ruleset_state& s) {
    // v starts at 0 and Read leaves it alone on failure, so without an audio record each box shows
    // unchecked and each value is 0.
    uint32_t v = 0;
    const auto check = [&](intptr_t id, field f) {
        Read(s, f, &v);
        SendMessage(Item(dialog, id), BUTTON_SET_CHECK, v ? BUTTON_CHECKED : BUTTON_UNCHECKED, 0);
    };
    check(kRuleAudioInId, field::audio0);
    check(kRuleAudioUpId, field::audio8);
    Read(s, field::audio6, &v);
    FillTrack(dialog, kAudio[2], v);
    Read(s, field::audio9, &v);
    FillTrack(dialog, kAudio[3], v);
    if (Word(0) != 0) {
        enable_labelled_control(dialog, kRuleAudioUpId, 1);
        ruleset_on_audio_up(dialog);
    } else {
        // Only the box goes off; its rows keep their state.
        enable_labelled_control(dialog, kRuleAudioUpId, 0);
    }
    check(kRuleAudioDownId, field::audio11);
    Read(s, field::audio10, &v);
    FillTrack(dialog, kAudio[5], v);
    if (Word(1) != 0) {
        enable_labelled_control(dialog, kRuleAudioDownId, 1);
        ruleset_on_audio_down(dialog);
    } else {
        enable_labelled_control(dialog, kRuleAudioDownId, 0);
        EnableRow(dialog, kAudio[5], false);
    }
}

void ruleset_fill(HWND dialog, const ruleset_state& s) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", s.rule + 1);
    SetWindowCaption(Item(dialog, kRuleNumberId), number);
    const sub_page* page = PageOf(s.kind);
    if (!page) return;
    // The audio rows are on or off by their check boxes as well as by ability words, which the
    // general loop below does not look at.
    if (s.kind == kVcaAudio) {
        FillAudio(dialog, s);
        return;
    }
    const bool rules = s.kind >= kVcaLine && s.kind <= kVcaRegionLast;
    // Out of range there is no entry to show, so the rows stay as they were made; ruleset_proc
    // applies the same test before storing.
    if (rules && (s.rule < 0 || s.rule >= kRuleEntries)) return;
    for (int i = 0; i < page->count; ++i) {
        const rule_row& row = page->rows[i];
        uint32_t v = 0;
        Read(s, row.edits, &v);
        if (row.kind == row_kind::list) {
            ruleset_fill_direction_combo(dialog);
            SendMessage(Item(dialog, row.id), COMBO_SET_CUR_INDEX, v, 0);
        } else {
            FillTrack(dialog, row, v);
        }
        EnableRow(dialog, row, Word(row.allow) != 0);
    }
}

// Stores each row that has a window, disabled ones included, and serves the audio page too because
// each row names its own field. The caller checks the rule range; Write would also skip a field it
// cannot address.
void ruleset_collect(HWND dialog, const ruleset_state& s) {
    const sub_page* page = PageOf(s.kind);
    if (!page) return;
    for (int i = 0; i < page->count; ++i) {
        const rule_row& row = page->rows[i];
        const HWND control = Item(dialog, row.id);
        if (!IsWindow(control)) continue;
        uint32_t v = 0;
        if (row.kind == row_kind::track)
            v = static_cast<uint32_t>(SendMessage(control, TRACKBAR_GET_POS, 0, 0));
        else if (row.kind == row_kind::list)
            v = static_cast<uint32_t>(SendMessage(control, COMBO_GET_CUR_INDEX, 0, 0));
        else
            v = Checked(dialog, row.id) ? 1 : 0;
        Write(s, row.edits, v);
    }
}

// Nothing here hides the other kinds' rows. That is enough because they start hidden and the kind
// in the state does not change while the dialog is open.
void ruleset_show_kind_controls(HWND dialog, int kind) {
    const sub_page* page = PageOf(kind);
    if (!page) return;
    for (int i = 0; i < page->count; ++i) {
        const rule_row& row = page->rows[i];
        show_labelled_control(dialog, row.id, SW_SHOWNORMAL);
        if (row.kind == row_kind::track) ShowWindow(Item(dialog, row.id + 1), SW_SHOWNORMAL);
    }
}

// The current kind's rows shown and filled; the focus on Cancel.
void ruleset_init(HWND dialog, const ruleset_state& s) {
    ruleset_show_kind_controls(dialog, s.kind);
    ruleset_fill(dialog, s);
    SetFocusChild(Item(dialog, DIALOG_ID_CANCEL));
}

// A trackbar and its spin field show one value.
bool IsTrackbar(intptr_t id) {
    // All pages are searched, not just the current one, since the ids are unique across the
    // tables. The command handler also asks with id - 1 to recognise a spin field: 19233 is one
    // because 19232 is a trackbar.
    for (const sub_page& page : kSubPages)
        for (int i = 0; i < page.count; ++i)
            if (page.rows[i].kind == row_kind::track && page.rows[i].id == id) return true;
    return false;
}

// This and ruleset_on_spin copy the value across the pair in opposite directions, relying on the
// spin field's id being the trackbar's plus one. The record is not touched; ruleset_collect later
// reads only the trackbar, so a typed value counts once it has been copied there.
void ruleset_on_trackbar(HWND dialog, intptr_t id) {
    const LRESULT pos = SendMessage(Item(dialog, id), TRACKBAR_GET_POS, 0, 0);
    SendMessage(Item(dialog, id + 1), COMBO_SPIN_SET_VALUE, static_cast<WPARAM>(pos), 0);
}

void ruleset_on_spin(HWND dialog, intptr_t spin) {
    const LRESULT v = SendMessage(Item(dialog, spin), COMBO_SPIN_GET_VALUE, 0, 0);
    SendMessage(Item(dialog, spin - 1), TRACKBAR_SET_POS, static_cast<WPARAM>(v), 0);
}

LRESULT ruleset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam);

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background};
constexpr modal_dialog kDialog{kRuleSection, "win_ruleset", ruleset_proc};

LRESULT ruleset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    ruleset_state* s = window_state<ruleset_state>(dialog);
    if (!s) return window_tail_proc(kTail, dialog, message, wParam, lParam);
    switch (message) {
        case WMSG_INIT_DIALOG:
            ruleset_create_controls(dialog);
            ruleset_init(dialog, *s);
            break;
        case WMSG_COMMAND: {
            const intptr_t id = LOWORD(wParam);
            const int code = HIWORD(wParam);
            if (id == DIALOG_ID_OK) {
                const bool rules = s->kind >= kVcaLine && s->kind <= kVcaRegionLast;
                // For kinds with per-rule entries, OK stores nothing when the rule index is
                // outside them, yet the dialog still closes.
                if (!rules || (s->rule >= 0 && s->rule < kRuleEntries)) ruleset_collect(dialog, *s);
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (id == DIALOG_ID_CANCEL) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (id == kRuleAudioUpId && code == BUTTON_NOTE_CLICKED) {
                ruleset_on_audio_up(dialog);
            } else if (id == kRuleAudioDownId && code == BUTTON_NOTE_CLICKED) {
                ruleset_on_audio_down(dialog);
            } else if (IsTrackbar(id) && code == TRACKBAR_NOTE_CHANGED) {
                ruleset_on_trackbar(dialog, id);
            } else if (IsTrackbar(id - 1) &&
                       (code == COMBO_NOTE_CHANGED || code == COMBO_NOTE_EDIT_CHANGED)) {
                ruleset_on_spin(dialog, id);
            }
            break;
        }
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

} // namespace

int ruleset_create(HWND host) {
    // Lives on this stack frame while the modal call runs, and the window procedure reaches it
    // through window_state. The kind and rule are copied, so the dialog keeps to the rule it was
    // opened for.
    ruleset_state state;
    state.kind = vca_current_kind;
    state.rule = vca_current_rule;
    run_modal_dialog(kDialog, host, state);
    return 0;
}
