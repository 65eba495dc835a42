// What the general settings page's tabs share: the recorder's outputs as its
// capability record describes them, the small control steps, and the reads
// and writes of the records they keep.
#include <cstring>

#include "app/common/app_ids.h"
#include "app/common/message_box.h"
#include "app/core/display_state.h"
#include "app/system/displayset.h"
#include "base/display_model.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Capability bit of resolution_flags: the mouse speed row.
constexpr uint32_t kMouseSpeedFlag = 0x01;

} // namespace

namespace displayset {

// Until g_dev_ability is set, callers get an all-zero record, so each capability test answers no
// without checking the pointer itself.
const dev_ability& ability() {
    static const dev_ability none{};
    return g_dev_ability ? *g_dev_ability : none;
}
bool two_outputs() {
    return ability().hdmi_out != 0 && ability().vga_out != 0;
}
bool merged() {
    return (ability().display_features & SIM_DISPLAY_ONE_RESOLUTION) != 0;
}
bool has_video_standard() {
    return ability().cvbs_out != 0;
}
bool has_mouse_speed() {
    return (ability().resolution_flags & kMouseSpeedFlag) != 0;
}

bool checked(HWND tab, intptr_t id) {
    return SendDlgItemMessage(tab, id, BUTTON_GET_CHECK, 0, 0) == BUTTON_STATE_CHECKED;
}
void check(HWND tab, intptr_t id, bool on) {
    SendDlgItemMessage(tab, id, BUTTON_SET_CHECK, on ? 1 : 0, 0);
}
// The value is an option's code, not its row: the idle time list has seven entries, yet its last
// is chosen with 0xFFFF.
void select(HWND tab, intptr_t id, int value) {
    SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}
// Gives -1 when the tab has no such control; displayset_more_collect then leaves the field as it
// was.
int value(HWND tab, intptr_t id) {
    const HWND h = GetDlgItem(tab, id);
    return IsWindow(h) ? static_cast<int>(SendMessage(h, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
}
void enable_apply(HWND tab, bool on) {
    SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, on ? 1 : 0, 0);
}

int read_config(output_config& out) {
    // Cleared first, so a nonzero language_id afterwards can only come from this read.
    out = output_config{};
    const int code = display_recorder().get_output_config(0, &out);
    // An error counts only if no language arrived: code 5 with language_id 1 returns 0, with
    // language_id 0 it returns 5.
    return code != 0 && out.language_id == 0 ? code : 0;
}
int read_config_record(void* out) {
    return read_config(*static_cast<output_config*>(out));
}
int write_config(const void* in) {
    // Without a display context nothing is sent, and the caller gets -1.
    if (!get_display_context(MainDisplayIndex)) return -1;
    return display_recorder().set_output_config(0, static_cast<const output_config*>(in));
}
int read_clock(void* out) {
    return display_recorder().get_device_time(out);
}
int write_clock(const void* in) {
    return display_recorder().set_device_time(in);
}
int read_homologous(void* out) {
    return display_recorder().get_homologous_output(static_cast<int32_t*>(out));
}
int write_homologous(const void* in) {
    int32_t on = 0;
    memcpy(&on, in, sizeof on);
    return display_recorder().set_homologous_output(on);
}

} // namespace displayset

int displayset_state::write(kept_record& k, HWND tab) {
    // Reset so that an answer left by an earlier save is not taken for this one's.
    read_answer = 0;
    const int code = k.write();
    // A failure with read_answer still 0 goes back as its own code for the caller to report;
    // otherwise the box below tells the user, and kSaveReported keeps displayset_more_report from
    // showing a second one.
    if (code == 0 || read_answer == 0) return code;
    show_msg_box(tab, "commons", "getsettingshint", kMsgBoxError);
    return kSaveReported;
}
