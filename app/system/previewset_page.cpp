// The live-view settings page: its sheet of tabs, the recorder calls the
// tabs go through, the outputs it offers and what the base and view tabs
// share of an output's record (the visited outputs, the save of a tab's own
// fields over the recorder's record of the moment).
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/captions.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/core/login.h"
#include "app/system/previewset.h"
#include "base/display_model.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/propsheet.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Calls for an output's configuration go through one replaceable table, g_source, which starts as
// a copy of these defaults. Reading or writing an output's record first needs the main display's
// login, then wraps the record in the answer structure the calls take. A change of output runs
// preview_switch_output, which brings in the new record and keeps the old one's edits in a
// preview_config_cache; write_others later drains that cache when the tab saves. The output list
// and the pane limit are worked out from the recorder's ability record whenever they are asked
// for.
const preview_source kMiddleware{
    sim_get_preview_config, sim_set_preview_config,   sim_sync_preview_outputs,
    sim_get_event_output,   sim_set_event_output,     sim_get_merge_config,
    sim_set_merge_config,   sim_restore_merge_output, sim_get_vga_output_kind,
};

// A copy and not a pointer, so swapping single calls leaves kMiddleware intact as the supply of
// fallbacks.
preview_source g_source = kMiddleware;

// F is deduced from both arguments, so a member and its fallback must have the same function type
// to compile.
template <class F> void Fill(F& member, F fallback) {
    if (!member) member = fallback;
}

// Indexed by kind minus one: kind 3 has 6 panes and kind 8 has 32. The view tab's kLayoutButtons
// relies on the same order.
constexpr int kKindPanes[kPreviewKinds] = {1, 4, 6, 8, 9, 16, 25, 32, 36, 64};
constexpr int kDefaultPanes = 16;
// The caption buffers of the output list.
constexpr int kOutputTextSize = 64;
// Auxiliary outputs the list offers at most.
constexpr int kAuxOutputsMax = 4;
// Auxiliary output n takes the value 4 + n - 1, so the four the list can hold use 4 to 7.
constexpr int kFirstAuxOutput = 4;
// Byte 17 counts the auxiliary outputs, 18 marks the second HDMI output, 19
// counts the extra HDMI outputs.
const dev_ability& Ability() {
    // Answers while g_dev_ability is null, so callers read counts and feature bits without a null
    // check of their own.
    static const dev_ability none{};
    return g_dev_ability ? *g_dev_ability : none;
}

// Pairs an item's output number with its caption key, which OutputKey may replace or drop.
struct output_row {
    int value;
    const char* key;
};
constexpr output_row kOutputRows[] = {
    {SIM_OUTPUT_MAIN_CVBS, "vout_maincvbs"},
    {SIM_OUTPUT_HDMI, "vout_hdmi"},
    {SIM_OUTPUT_VGA, "vout_vga"},
    {SIM_OUTPUT_AUX_HDMI, "vout_auxhdmi"},
    {SIM_OUTPUT_AUX_VGA, "vout_auxvga"},
};

// The caption key of an output row, or null when the recorder lacks it.
const char* OutputKey(const output_row& row) {
    const dev_ability& a = Ability();
    const bool aux = sim_has_aux_output() != 0;
    // When this holds, the HDMI and VGA rows are dropped. The auxiliary HDMI row stays if the
    // recorder has that output, with the joint caption when kDisplayAuxVgaHdmi is set too.
    const bool oneAuxPicture = aux && (a.display_features & kDisplayMorePanes);
    switch (row.value) {
        case SIM_OUTPUT_AUX_VGA:
            return nullptr;
        case SIM_OUTPUT_MAIN_CVBS:
            return a.cvbs_out != 0 ? row.key : nullptr;
        case SIM_OUTPUT_AUX_HDMI:
            if (a.aux_vga_hdmi_out == 0) return nullptr;
            return oneAuxPicture && (a.display_features & kDisplayAuxVgaHdmi)
                       ? "vout_auxvga_auxhdmi"
                       : row.key;
        case SIM_OUTPUT_HDMI:
            if (oneAuxPicture) return nullptr;
            // Only the caption changes here: without an auxiliary output, a cvbs_out of 2 names
            // the row vout_auxcvbs and 1 keeps its own key, while the item's value stays
            // SIM_OUTPUT_HDMI.
            return !aux && a.cvbs_out > 1 ? "vout_auxcvbs" : row.key;
        case SIM_OUTPUT_VGA: {
            if (oneAuxPicture) return nullptr;
            if (aux) return row.key;
            // The caption depends on what the recorder reports: a VGA output reported as HDMI is
            // listed under the HDMI name, still with the VGA value.
            vga_output_record vga{};
            preview_calls().read_vga_output(&vga);
            return vga.kind == SIM_VGA_OUTPUT_IS_HDMI ? "vout_hdmi" : row.key;
        }
        default:
            return row.key;
    }
}

void AddOutput(HWND combo, int value, const char* text) {
    SendMessage(combo, COMBO_ADD_STRING, static_cast<WPARAM>(value),
                reinterpret_cast<LPARAM>(text));
}

// The merge tab is offered on a recorder that merges its extra HDMI outputs.
bool MergeOffered(HWND) {
    return preview_has_merge();
}
bool Always(HWND) {
    return true;
}

// The page's sheet: the tabs' parts make their tabs. Without a channel to
// show, the merge tab stays but cannot be chosen; the page video starts
// from nothing.
void previewset_create(HWND window) {
    // Reset before the page is made, because a tab's show handler, such as the merge tab's, writes
    // to the same video record.
    reset_inpage_video();
    settings_page_create(window);
    if (preview_has_merge() && !has_available_channel(0))
        SendDlgItemMessage(window, kPageSheetId, SHEET_ENABLE_PAGE, kPreviewsetMergeTab, 0);
}

// The page goes: its video with it.
void previewset_close() {
    reset_inpage_video();
}

// Returns false even for the message it acts on and leaves the result pointer alone.
bool OnPageMessage(HWND, int message, WPARAM, LPARAM, LRESULT*) {
    if (message == WMSG_DESTROY) previewset_close();
    return false;
}

} // namespace

// Entry i goes with part i of previewset_tab_parts, and kPreviewsetMergeTab names the merge tab by
// position, so the orders must change together.
const sheet_tab previewset_tabs[kPreviewsetTabs] = {
    {nullptr, nullptr, Always},
    {nullptr, nullptr, Always},
    {nullptr, nullptr, MergeOffered},
};
const settings_part* const previewset_tab_parts[kPreviewsetTabs] = {
    &previewset_base_part, &previewset_view_part, &previewset_merge_part};

// A kind out of range, such as 0, counts as 16 panes. A caller that wants one pane for it must
// correct the kind first, as previewset_view_show does.
int preview_kind_panes(int kind) {
    return kind >= 1 && kind <= kPreviewKinds ? kKindPanes[kind - 1] : kDefaultPanes;
}

// The table is copied, so the caller's own need not outlive the call. A source may set just the
// calls it replaces, and null brings back the defaults. A call added to preview_source needs its
// own Fill line here, or a partial source leaves it null.
void set_preview_source(const preview_source* source) {
    g_source = source ? *source : kMiddleware;
    preview_source& s = g_source;
    const preview_source& m = kMiddleware;
    Fill(s.read_config, m.read_config);
    Fill(s.write_config, m.write_config);
    Fill(s.sync_outputs, m.sync_outputs);
    Fill(s.read_event_output, m.read_event_output);
    Fill(s.write_event_output, m.write_event_output);
    Fill(s.read_merge, m.read_merge);
    Fill(s.write_merge, m.write_merge);
    Fill(s.restore_merge_output, m.restore_merge_output);
    Fill(s.read_vga_output, m.read_vga_output);
}

const preview_source& preview_calls() {
    return g_source;
}

// On false *login is left as it was, so test the answer before using it.
bool preview_login(int32_t* login) {
    const auto* context = static_cast<display_context*>(get_display_context(MainDisplayIndex));
    if (!context) return false;
    *login = context->user_handle;
    return true;
}

void previewset_fill_outputs(HWND tab, intptr_t id) {
    const HWND combo = GetDlgItem(tab, id);
    if (!IsWindow(combo)) return;
    SendMessage(combo, COMBO_RESET_ITEMS, 0, 0);
    for (const output_row& row : kOutputRows) {
        const char* key = OutputKey(row);
        // A row is left out when OutputKey gives no key and also when no caption is found for the
        // key.
        if (const char* caption = key ? find_caption(kPreviewsetSection, key) : nullptr)
            AddOutput(combo, row.value, caption);
    }
    char text[kOutputTextSize];
    const dev_ability& a = Ability();
    if (const char* aux = find_caption(kPreviewsetSection, "vout_auxoutput")) {
        const int count = a.aux_out_count < kAuxOutputsMax ? a.aux_out_count : kAuxOutputsMax;
        for (int n = 1; n <= count; ++n) {
            snprintf(text, sizeof text, "%s %d", aux, n);
            AddOutput(combo, kFirstAuxOutput + n - 1, text);
        }
    }
    if (const char* hdmi = find_caption(kPreviewsetSection, "vout_hdmi")) {
        for (int n = 0; n < a.out_extra; ++n) {
            const int value = kPreviewFirstExtraHdmi + n;
            // The number shown trails the value by 2, so a value of 5 would be captioned with 3.
            snprintf(text, sizeof text, "%s%d", hdmi, value - 2);
            AddOutput(combo, value, text);
        }
    }
}

// ---- The visited outputs: output v keeps slot v + 1 of the edit cache.

preview_config_cache::preview_config_cache(channel_edit_cache::allocator allocate)
    : cache_(sizeof(preview_output_config), allocate) {}

// An output outside the cache counts as not visited, which makes preview_switch_output read it
// from the recorder.
bool preview_config_cache::visited(int output, preview_output_config* out,
                                   preview_output_config* as_read) const {
    if (output < 0 || output >= kPreviewCachedOutputs) return false;
    return cache_.load(output + 1, out, nullptr, as_read);
}

bool preview_config_cache::keep(int output, const preview_output_config& record,
                                const preview_output_config& as_read) {
    if (output < 0 || output >= kPreviewCachedOutputs) return false;
    return cache_.store(output + 1, &record, &as_read, true);
}

// One refusal does not stop the rest. A written slot is cleared at once and a refused one keeps
// its edits: if outputs 1 and 3 answer 5 and 7, both slots stay and the result is 5.
int preview_config_cache::write_others(int current, const writer& write) {
    int first = 0;
    for (int output = 0; output < kPreviewCachedOutputs; ++output) {
        const int key = output + 1;
        if (output == current || !cache_.modified(key)) continue;
        const int code =
            write(output, *static_cast<const preview_output_config*>(cache_.record(key)),
                  *static_cast<const preview_output_config*>(cache_.as_read(key)));
        if (code == 0)
            cache_.clear(key);
        else if (first == 0)
            first = code;
    }
    // The current output's edits are the page's record.
    if (current >= 0 && current < kPreviewCachedOutputs) cache_.clear(current + 1);
    return first;
}

void preview_config_cache::clear() {
    cache_.clear_channels(kPreviewCachedOutputs);
}

// The record is reset before anything can fail, so after a nonzero answer it holds defaults and
// not another output's data. A missing login gives -1.
int preview_read_output(int output, preview_output_config* out) {
    *out = preview_output_config{};
    int32_t login = 0;
    if (!preview_login(&login)) return -1;
    preview_config_answer answer{};
    const int code = preview_calls().read_config(login, output, &answer);
    if (code == 0) *out = answer.config;
    return code;
}

int preview_write_output(int output, const preview_output_config& record) {
    int32_t login = 0;
    if (!preview_login(&login)) return -1;
    preview_config_answer answer{};
    answer.config = record;
    return preview_calls().write_config(login, output, &answer);
}

// The page's layout tells write_changes which fields belong to the tab. Reader and writer are
// bound to the output passed in, so this also serves outputs that are not the one on the page.
int preview_write_changes(const settings_page& page, int output,
                          const preview_output_config& record,
                          const preview_output_config& as_read) {
    return write_changes(
        sizeof record, &record, &as_read, settings_page_layout(page),
        [output](void* out) {
            return preview_read_output(output, static_cast<preview_output_config*>(out));
        },
        [output](const void* merged) {
            return preview_write_output(output, *static_cast<const preview_output_config*>(merged));
        });
}

// The new output is fetched before the old one is kept, so an unread answer leaves the cache
// unchanged. The next record may already be filled when the answer is unkept; use it only on done.
preview_switch preview_switch_output(preview_config_cache* outputs, int from,
                                     const preview_output_config& edited,
                                     const preview_output_config& as_read, int to,
                                     preview_output_config* next,
                                     preview_output_config* next_as_read, bool* visited) {
    *visited = outputs && outputs->visited(to, next, next_as_read);
    if (!*visited && preview_read_output(to, next) != 0) return preview_switch::unread;
    // Failing to keep a record matters only if it differs from what was read, since an untouched
    // one can be read again.
    if (!outputs || !outputs->keep(from, edited, as_read))
        if (memcmp(&edited, &as_read, sizeof edited) != 0) return preview_switch::unkept;
    return preview_switch::done;
}

// A visited output comes back with the baseline kept beside its edits, so edits from the earlier
// visit still count as changes.
void preview_take_as_read(settings_page& page, bool visited, const preview_output_config& as_read) {
    if (visited)
        std::memcpy(page.as_read.data(), &as_read, sizeof as_read);
    else
        settings_page_take_as_read(page);
}

void preview_report_switch(settings_page& page, preview_switch result) {
    // As the settings model refuses to leave a channel whose edits it
    // cannot keep.
    constexpr int kUnkept = -1;
    if (result == preview_switch::unread)
        show_msg_box(page.page, "commons", "getsettingshint", kMsgBoxError);
    else if (result == preview_switch::unkept)
        settings_page_report(page, kUnkept);
}

bool preview_has_merge() {
    return (Ability().features3 & kFeatureMerge) != 0;
}

// The range is half open, starting at the first extra HDMI output. With merge off there is no
// conflict whatever the event output.
bool preview_merge_conflict(const merge_config& merge, int event_output) {
    return merge.on != 0 && event_output >= kPreviewFirstExtraHdmi &&
           event_output < kPreviewFirstExtraHdmi + kPreviewMergedOutputs;
}

// The split bits are tested from the largest down, so a recorder with both the 25 and the 36 bit
// gets 36.
int previewset_max_panes(int display) {
    const dev_ability& a = Ability();
    if (display == kSmallOrderDisplay || !(a.display_features & kDisplayMorePanes))
        return kDefaultPanes;
    if (a.preview_splits & kSplitsOrder64) return 64;
    if (a.preview_splits & kSplitsOrder36) return 36;
    if (a.preview_splits & kSplitsOrder32) return 32;
    if (a.preview_splits & kSplitsOrder25) return 25;
    return kDefaultPanes;
}

const page_descriptor previewset_page{
    .section = kPreviewsetSection,
    .window_key = "win_previewset",
    .create = previewset_create,
    .on_message = OnPageMessage,
    .settings = &previewset_base_part,
};
