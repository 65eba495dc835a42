// What the general settings page's tabs share: the recorder's outputs as its
// capability record describes them, and the small control steps.
#include "app/common/app_ids.h"
#include "app/system/displayset.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/message.h"
#include "ov/window.h"

namespace {

// Capability bit of resolution_flags: the mouse speed row.
constexpr uint32_t kMouseSpeedFlag = 0x01;

} // namespace

namespace displayset {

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
void select(HWND tab, intptr_t id, int value) {
    SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}
int value(HWND tab, intptr_t id) {
    const HWND h = GetDlgItem(tab, id);
    return IsWindow(h) ? static_cast<int>(SendMessage(h, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
}
void enable_apply(HWND tab, bool on) {
    SendDlgItemMessage(tab, kPageApplyId, WMSG_ENABLE, on ? 1 : 0, 0);
}

} // namespace displayset
