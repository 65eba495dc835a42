// The merge tab of the live-view settings page, on a recorder that merges
// its four extra HDMI outputs into one picture: whether they merge, with
// merged audio, and the channel they show, beside a small live view of it
// with the merged outputs' grid drawn over it while merge is on.
#include <cstdio>
#include <iterator>

#include "app/common/channel_names.h"
#include "app/common/control_rows.h"
#include "app/common/labelled_controls.h"
#include "app/core/display_state.h"
#include "app/system/previewset.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/video.h"
#include "ov/window.h"

namespace {

constexpr const char* kSection = kPreviewsetSection;
constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kCheck = kShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kScaled = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
// Every channel may be merged.
constexpr int kEveryChannel = -1;
// The grid of the merged outputs: 2 x 2, framed 2 pixels outside the video.
constexpr int kMergeGrid = 2;
constexpr int kGridOutset = 2;
constexpr int kLineWidth = 2;
constexpr uint8_t kGridGrey = 37;
constexpr int kFirstMergedHdmi = 3; // the first merged output is HDMI3
constexpr int kLabelSize = 16;

constexpr control_row Bound(const char* key, const char* cls, intptr_t id, DWORD style,
                            row_binding bind) {
    control_row row{key, cls, id, style, kScaled, true};
    row.bind = bind;
    return row;
}

const control_row kRows[] = {
    settings_apply_button("merge_apply"),
    settings_exit_button("merge_close"),
    Bound("mergecam", COMBOBOX_CLASS_NAME, kMergeChannelId, kCombo,
          ROW_FIELD(merge_config, channel, row_value::choice)),
    Bound("merge", BUTTON_CLASS_NAME, kMergeOnId, kCheck,
          ROW_FIELD(merge_config, on, row_value::check)),
    Bound("mergeaudio", BUTTON_CLASS_NAME, kMergeAudioId, kCheck,
          ROW_FIELD(merge_config, audio, row_value::check)),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

const save_result_row kResults[] = {
    {kResultMergeConflict, kSection, "eventout_conflict", save_box::information}};

previewset_merge_state& State(settings_page& page) {
    return static_cast<previewset_merge_state&>(page);
}
merge_config& Record(settings_page& page) {
    return page.record_as<merge_config>();
}

bool Checked(HWND tab, intptr_t id) {
    return SendDlgItemMessage(tab, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_STATE_CHECKED;
}

// The page's small live view shows the channel at the video hole.
void StartVideo(settings_page& page, int channel) {
    inpage_video_record& video = inpage_video();
    video.channel = channel;
    video.active = 1;
    InvalidateRect(page.page, &page.view, FALSE);
}

// Merged audio goes with merge.
void ShowMerge(settings_page& page, bool on) {
    State(page).shown = on;
    enable_labelled_control(page.page, kMergeAudioId, on ? 1 : 0);
}

void previewset_merge_create(settings_page& page) {
    fill_channel_combo(page.page, kMergeChannelId, kEveryChannel);
}

int previewset_merge_load(settings_page& page, int, void* record) {
    auto* out = static_cast<merge_config*>(record);
    int32_t login = 0;
    if (!preview_login(&login) || preview_calls().read_merge(login, out) != 0) *out = {};
    State(page).stored_on = out->on;
    return 0;
}

void previewset_merge_init(settings_page& page) {
    ShowMerge(page, Record(page).on != 0);
    StartVideo(page, Record(page).channel);
}

// Merge on and off: merged audio follows it (a disabled box keeps its
// state, so it is enabled before it is checked and unchecked before it is
// disabled), and so does the grid.
void previewset_merge_on_check(settings_page& page) {
    const bool on = Checked(page.page, kMergeOnId);
    if (on) ShowMerge(page, true);
    SendDlgItemMessage(page.page, kMergeAudioId, BUTTON_SET_CHECK, on ? 1 : 0, 0);
    if (!on) ShowMerge(page, false);
    Record(page).audio = on ? 1 : 0;
    InvalidateRect(page.page, &page.view, FALSE);
}

void previewset_merge_on_command(settings_page& page, intptr_t id, int code) {
    if (page.shows_pending > 0) return;
    if (id == kMergeOnId && code == BUTTON_NOTE_CLICKED) {
        previewset_merge_on_check(page);
    } else if (id == kMergeChannelId && code == COMBO_NOTE_CHANGED) {
        StartVideo(page, Record(page).channel);
    }
}

// Merging is refused while event pop-ups go to one of the merged outputs.
int previewset_merge_check(settings_page& page, bool) {
    event_output_config event{};
    int32_t login = 0;
    if (!preview_login(&login) || preview_calls().read_event_output(login, &event) != 0) return 0;
    return preview_merge_conflict(Record(page), event.output) ? kResultMergeConflict : 0;
}

// The merge; when it ends, each extra HDMI output gets its own picture
// back. Every write is made; the first refusal is the answer.
int previewset_merge_collect(settings_page& page, int, const void* record, bool) {
    const auto& merge = *static_cast<const merge_config*>(record);
    int32_t login = 0;
    if (!preview_login(&login)) return -1;
    int first = preview_calls().write_merge(login, &merge);
    if (State(page).stored_on != 0 && merge.on == 0) {
        const int outputs = g_dev_ability ? g_dev_ability->out_extra : 0;
        for (int i = 0; i < outputs; ++i) {
            const int code =
                preview_calls().restore_merge_output(login, kPreviewFirstExtraHdmi + i);
            if (first == 0) first = code;
        }
    }
    return first;
}

void previewset_merge_saved(settings_page& page) {
    State(page).stored_on = Record(page).on;
}

// The merged outputs' grid over the video: each quarter labelled with its
// output, lines between them and a frame round them.
void previewset_merge_paint(settings_page& page, HDC dc) {
    if (!State(page).shown || page.view.right <= page.view.left) return;
    const RECT v{page.view.left - kGridOutset, page.view.top - kGridOutset,
                 page.view.right + kGridOutset, page.view.bottom + kGridOutset};
    const int cw = (v.right - v.left) / kMergeGrid, ch = (v.bottom - v.top) / kMergeGrid;
    const uint32_t grey = RGB2Pixel(dc, kGridGrey, kGridGrey, kGridGrey);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, SysPixelIndex[SYSPIXEL_WHITE]);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, grey);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, grey);
    for (int i = 0; i < kMergeGrid * kMergeGrid; ++i) {
        char label[kLabelSize];
        snprintf(label, sizeof label, "HDMI%d", i + kFirstMergedHdmi);
        SIZE size{};
        GetTextExtent(dc, label, -1, &size);
        const int x = v.left + cw * (i % kMergeGrid), y = v.top + ch * (i / kMergeGrid);
        FillBox(dc, x, y, size.cx + 1, size.cy + 1);
        TextOut(dc, x + 1, y + 1, label);
    }
    const int w = v.right - v.left, h = v.bottom - v.top;
    FillBox(dc, v.left, v.top + ch - kLineWidth, w, kLineWidth);
    FillBox(dc, v.left, v.top + ch, w, kLineWidth);
    FillBox(dc, v.left + cw - 1, v.top, kLineWidth, h);
    FillBox(dc, v.left + cw, v.top, kLineWidth, h);
    Rectangle2(dc, v.left, v.top, v.right, v.bottom);
}

} // namespace

const settings_part previewset_merge_part{
    .record_size = sizeof(merge_config),
    .tab_key = "tab_previewset_merge",
    .rows = kTable,
    .view_key = "viewpos",
    .view_frame_key = "viewbg",
    .make_state = make_settings_state<previewset_merge_state>,
    .create = previewset_merge_create,
    .load = previewset_merge_load,
    .show = previewset_merge_init,
    .save = previewset_merge_collect,
    .check = previewset_merge_check,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = previewset_merge_on_command,
    .paint = previewset_merge_paint,
    .saved = previewset_merge_saved,
};
