// The base tab of the live-view settings page: for the output chosen, its
// division, dwell time, live audio and volume; for the recorder, the output
// event pop-ups show on and for how long. Choosing another output keeps the
// one left among the visited outputs; Apply writes the current output and
// every other visited one, then the event output.
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/control_rows.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/system/previewset.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kPreviewsetSection;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheck = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kTrackbar =
    kShown | TRACKBAR_STYLE_FRAMED | TRACKBAR_STYLE_TICKS | TRACKBAR_STYLE_NOTIFY;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr int kVolumeMin = 1;
constexpr int kVolumeMax = 5;
// A division the mode combo box has none of.
constexpr uint8_t kNoMode = 255;

const option_entry kDwellTimes[] = {
    {"dwelltime_no", 0}, {"dwelltime_5", 1},  {"dwelltime_10", 2},  {"dwelltime_20", 3},
    {"dwelltime_30", 4}, {"dwelltime_60", 5}, {"dwelltime_120", 6}, {"dwelltime_300", 7},
};
const option_entry kSwitchTimes[] = {
    {"switchtime_1", 1}, {"switchtime_2", 2},   {"switchtime_3", 3}, {"switchtime_4", 4},
    {"switchtime_5", 5}, {"switchtime_6", 6},   {"switchtime_7", 7}, {"switchtime_8", 8},
    {"switchtime_9", 9}, {"switchtime_10", 10},
};
// The divisions, by value 1..10.
constexpr const char* kModeKeys[kPreviewKinds] = {
    "mode_screen1",  "mode_screen4",  "mode_screen6",  "mode_screen8",  "mode_screen9",
    "mode_screen16", "mode_screen25", "mode_screen32", "mode_screen36", "mode_screen64",
};

constexpr control_row Row(const char* key, const char* cls, intptr_t id, DWORD style) {
    return control_row{key, cls, id, style, kScaled, true};
}

template <size_t N> constexpr row_options Options(const option_entry (&rows)[N]) {
    return row_options{rows, static_cast<int>(N)};
}
constexpr control_row Bound(control_row row, row_binding bind, row_options options = {}) {
    row.bind = bind;
    row.options = options;
    return row;
}

const control_row kRows[] = {
    settings_apply_button("base_apply"),
    settings_exit_button("base_close"),
    Row("outport", COMBOBOX_CLASS_NAME, kPreviewOutputId, kCombo),
    Row("prevmode", COMBOBOX_CLASS_NAME, kPreviewModeId, kCombo),
    Bound(Row("turntime", COMBOBOX_CLASS_NAME, kPreviewDwellId, kCombo),
          ROW_FIELD(preview_output_config, dwell_time, row_value::choice), Options(kDwellTimes)),
    Bound(Row("audio", BUTTON_CLASS_NAME, kPreviewAudioId, kCheck),
          ROW_FIELD(preview_output_config, audio, row_value::check)),
    Bound(Row("audio_value", TRACKBAR_CLASS_NAME, kPreviewVolumeId, kTrackbar),
          ROW_FIELD(preview_output_config, volume, row_value::position)),
    Row("eventout", COMBOBOX_CLASS_NAME, kPreviewEventOutputId, kCombo),
    Bound(Row("delay", COMBOBOX_CLASS_NAME, kPreviewDelayId, kCombo), row_binding{},
          Options(kSwitchTimes)),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

const save_result_row kResults[] = {
    {kResultMergeConflict, kSection, "merge_conflict", save_box::information}};

// The fields of an output's record the tab may write: the division, the
// dwell time, the audio and its volume.
constexpr record_bytes kFields[] = {{0, 1}, {1, 2}, {4, 2}};

previewset_base_state& State(settings_page& page) {
    return static_cast<previewset_base_state&>(page);
}

preview_output_config& Record(settings_page& page) {
    return page.record_as<preview_output_config>();
}

int Value(HWND tab, intptr_t id) {
    const HWND h = GetDlgItem(tab, id);
    return IsWindow(h) ? static_cast<int>(SendMessage(h, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
}

void Select(HWND tab, intptr_t id, int value) {
    SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

bool HasOwnDivision(int output) {
    return output >= 0 && output < kPreviewFirstPlainOutput;
}

// The divisions the output can show.
void FillModes(HWND tab, int output) {
    const HWND combo = GetDlgItem(tab, kPreviewModeId);
    if (!IsWindow(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    for (int kind = 1; kind <= kPreviewKinds; ++kind) {
        if (!sim_is_preview_split_supported(output, preview_kind_panes(kind))) continue;
        if (const char* caption = find_caption(kSection, kModeKeys[kind - 1]))
            SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(kind),
                        reinterpret_cast<LPARAM>(caption));
    }
}

// An output of its own division has audio; the auxiliary output only on a
// recorder that plays live audio there.
void EnableRows(HWND tab, int output) {
    const bool own = HasOwnDivision(output);
    const bool auxAudio = g_dev_ability && (g_dev_ability->preview_mouse_flags & kMouseAuxAudio);
    const bool audio = own && (output != AuxDisplayIndex || auxAudio);
    enable_labelled_control(tab, kPreviewModeId, own ? 1 : 0);
    enable_labelled_control(tab, kPreviewAudioId, audio ? 1 : 0);
    enable_labelled_control(tab, kPreviewVolumeId, audio ? 1 : 0);
}

// ---- The part.

void previewset_base_create_controls(settings_page& page) {
    previewset_base_state& s = State(page);
    const HWND tab = page.page;
    SendDlgItemMessage(tab, kPreviewVolumeId, TRACKBAR_SET_RANGE, kVolumeMin, kVolumeMax);
    s.outputs = std::make_unique<preview_config_cache>();
    s.output = MainDisplayIndex;
    previewset_fill_outputs(tab, kPreviewOutputId);
    Select(tab, kPreviewOutputId, s.output);
    // The event output belongs to the recorder, not to an output.
    int32_t login = 0;
    if (!preview_login(&login) || preview_calls().read_event_output(login, &s.event) != 0)
        s.event = event_output_config{};
    previewset_fill_outputs(tab, kPreviewEventOutputId);
    Select(tab, kPreviewEventOutputId, s.event.output);
    Select(tab, kPreviewDelayId, s.event.delay);
    // As shown: what its edits are told from (an output or delay nobody
    // chose stays the recorder's).
    s.event_as_read = s.event;
}

// The current output as the recorder holds it: 0 or the recorder's code.
int previewset_base_init(settings_page& page, int, void* record) {
    previewset_base_state& s = State(page);
    auto* out = static_cast<preview_output_config*>(record);
    return s.output >= 0 ? preview_read_output(s.output, out) : -1;
}

void previewset_base_show(settings_page& page) {
    previewset_base_state& s = State(page);
    const HWND tab = page.page;
    FillModes(tab, s.output);
    Select(tab, kPreviewModeId, HasOwnDivision(s.output) ? Record(page).mode : 1);
    EnableRows(tab, s.output);
}

// An output the recorder cannot tell offers its rows all the same; its
// edits go over a fresh read at Apply.
void previewset_base_unread(settings_page& page) {
    previewset_base_show(page);
}

void previewset_base_collect(settings_page& page) {
    previewset_base_state& s = State(page);
    const HWND tab = page.page;
    if (HasOwnDivision(s.output)) {
        const int mode = Value(tab, kPreviewModeId);
        Record(page).mode = mode >= 0 ? static_cast<uint8_t>(mode) : kNoMode;
    }
    // An output or delay nobody chose leaves the recorder's.
    if (const int v = Value(tab, kPreviewEventOutputId); v >= 0)
        s.event.output = static_cast<uint16_t>(v);
    if (const int v = Value(tab, kPreviewDelayId); v >= 0) s.event.delay = static_cast<uint16_t>(v);
}

// Event pop-ups cannot go to an output the recorder merges.
int previewset_base_check(settings_page& page, bool) {
    if (!preview_has_merge()) return 0;
    merge_config merge{};
    int32_t login = 0;
    if (!preview_login(&login) || preview_calls().read_merge(login, &merge) != 0) return 0;
    return preview_merge_conflict(merge, State(page).event.output) ? kResultMergeConflict : 0;
}

// The event output's edits over the recorder's record read afresh.
int WriteEventOutput(previewset_base_state& s) {
    return write_changes(
        sizeof s.event, &s.event, &s.event_as_read, record_layout{},
        [](void* out) {
            int32_t login = 0;
            if (!preview_login(&login)) return -1;
            return preview_calls().read_event_output(login, static_cast<event_output_config*>(out));
        },
        [](const void* merged) {
            int32_t login = 0;
            if (!preview_login(&login)) return -1;
            return preview_calls().write_event_output(
                login, static_cast<const event_output_config*>(merged));
        });
}

// The current output (its edits already over a fresh read), every other
// output visited, the outputs' sync where the recorder has one, the event
// output: each is written; the first refusal is the answer.
int previewset_base_save(settings_page& page, int, const void* record, bool) {
    previewset_base_state& s = State(page);
    const auto& current = *static_cast<const preview_output_config*>(record);
    int first = preview_write_output(s.output, current);
    const auto note = [&first](int code) {
        if (first == 0) first = code;
    };
    if (s.outputs)
        note(s.outputs->write_others(s.output, [&page](int output, const preview_output_config& r,
                                                       const preview_output_config& as_read) {
            return preview_write_changes(page, output, r, as_read);
        }));
    int32_t login = 0;
    const bool context = preview_login(&login);
    if (g_dev_ability && (g_dev_ability->display_features & kDisplayMorePanes))
        note(context ? preview_calls().sync_outputs(login) : -1);
    const int event = WriteEventOutput(s);
    if (event == 0) s.event_as_read = s.event;
    note(event);
    return first;
}

void previewset_base_saved(settings_page& page) {
    if (State(page).outputs) State(page).outputs->clear();
}

void EnableApply(settings_page& page) {
    if (const HWND apply = page.item(kPageApplyId); apply != HWND_INVALID)
        SendMessage(apply, WMSG_ENABLE, 1, 0);
}

void KeepOutput(settings_page& page) {
    Select(page.page, kPreviewOutputId, State(page).output);
}

// Another output chosen: the one left is kept among the visited outputs
// (an edit of it is never carried to the next), the chosen one comes from
// there or from the recorder. An output the recorder cannot tell, or a
// merge conflict, leaves the tab on the output it was on.
void previewset_base_on_output_change(settings_page& page) {
    previewset_base_state& s = State(page);
    const HWND tab = page.page;
    const int chosen = Value(tab, kPreviewOutputId);
    if (chosen < 0 || chosen == s.output) {
        EnableApply(page);
        return;
    }
    collect_rows(tab, kTable, page.record.data());
    previewset_base_collect(page);
    if (const int code = previewset_base_check(page, false); code != 0) {
        settings_page_report(page, code);
        KeepOutput(page);
        return;
    }
    preview_output_config next{}, nextAsRead{};
    bool visited = false;
    const preview_switch result =
        preview_switch_output(s.outputs.get(), s.output, Record(page),
                              *reinterpret_cast<const preview_output_config*>(page.as_read.data()),
                              chosen, &next, &nextAsRead, &visited);
    if (result != preview_switch::done) {
        preview_report_switch(page, result);
        KeepOutput(page);
        return;
    }
    s.output = chosen;
    Record(page) = next;
    previewset_base_show(page);
    settings_page_refresh(page);
    preview_take_as_read(page, visited, nextAsRead);
    EnableApply(page);
}

void previewset_base_on_command(settings_page& page, intptr_t id, int code) {
    if (page.shows_pending > 0 || code != COMBO_NOTE_CHANGED) return;
    switch (id) {
        case kPreviewOutputId:
            previewset_base_on_output_change(page);
            break;
        case kPreviewModeId:
        case kPreviewEventOutputId:
        case kPreviewDelayId:
            settings_page_edited(page);
            break;
        default:
            break;
    }
}

} // namespace

const settings_part previewset_base_part{
    .record_size = sizeof(preview_output_config),
    .sheet_key = "tab_previewset",
    .tab_key = "tab_previewset_base",
    .tabs = previewset_tabs,
    .tab_count = kPreviewsetTabs,
    .tab_parts = previewset_tab_parts,
    .rows = kTable,
    .owned_fields = kFields,
    .owned_field_count = std::size(kFields),
    .make_state = make_settings_state<previewset_base_state>,
    .create = previewset_base_create_controls,
    .load = previewset_base_init,
    .show = previewset_base_show,
    .collect = previewset_base_collect,
    .save = previewset_base_save,
    .check = previewset_base_check,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = previewset_base_on_command,
    .first_load_failed = previewset_base_unread,
    .saved = previewset_base_saved,
};
