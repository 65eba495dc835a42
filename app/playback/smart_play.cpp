#include "app/playback/smart_play.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/common/dialog_background.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "base/display_model.h"
#include "ov/control.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/window.h"
#include "sim/device.h"

namespace {

constexpr const char* kSection = "smartset";
constexpr intptr_t kIdJump = 17536;
constexpr intptr_t kIdSpeedNoAttention = 17537;
constexpr intptr_t kIdSpeed = 17538;
constexpr intptr_t kIdPrev = 17539;
constexpr intptr_t kIdDelay = 17540;
constexpr intptr_t kIdOk = DIALOG_ID_OK;
constexpr intptr_t kIdCancel = DIALOG_ID_CANCEL;
constexpr intptr_t kIdLabelFirst = 17792;
constexpr DWORD kDialogStyle =
    WSTYLE_CAPTION | WSTYLE_EXTRA_CAPTION | WSTYLE_VISIBLE | WSTYLE_BORDER;
constexpr DWORD kDialogExStyle = WEXSTYLE_NO_CLOSE_BOX;
constexpr DWORD kLabelStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | STATIC_TYPE_LEFT;
constexpr DWORD kButtonStyle = WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_AUTOSIZE;
// The label's and the control's shares of a row, in tenths, as laid out.
constexpr int kLabelShare = 4;
constexpr int kTenths = 10;
// OK and Cancel stand this far above the client bottom.
constexpr int kButtonLiftMain = 45;
constexpr int kButtonLiftAux = 40;
constexpr int kTextMax = 64;

struct Row {
    const char* key;
    intptr_t id;
    const char* cls;
    DWORD style;
    DWORD exStyle;
};
const Row kRows[] = {
    {"jump", kIdJump, BUTTON_CLASS_NAME,
     WSTYLE_CHILD | WSTYLE_VISIBLE | BUTTON_STYLE_NOTIFY | BUTTON_TYPE_AUTO_CHECKBOX, 0},
    {"speed_noattention", kIdSpeedNoAttention, COMBOBOX_CLASS_NAME,
     WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_MODE_DROPDOWN, 0},
    {"speed", kIdSpeed, COMBOBOX_CLASS_NAME, WSTYLE_CHILD | WSTYLE_VISIBLE | COMBO_MODE_DROPDOWN,
     0},
    {"prev", kIdPrev, EDIT_CLASS_NAME, WSTYLE_CHILD | WSTYLE_VISIBLE, 0},
    {"delay", kIdDelay, EDIT_CLASS_NAME, WSTYLE_CHILD | WSTYLE_VISIBLE, 0},
};

// The speeds offered, fastest first.
struct Speed {
    const char* key;
    int value;
};
constexpr Speed kSpeeds[] = {{"speed_max", 0}, {"speed_16", 5}, {"speed_8", 6},
                             {"speed_4", 7},   {"speed_2", 8},  {"speed_1", 9}};

smart_play_settings g_settings{};

const ControlResource* Layout(const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(kSection, key, &r) == 1 ? r : nullptr;
}

void FillSpeeds(HWND dialog, intptr_t id) {
    SendDlgItemMessage(dialog, id, COMBO_RESET_ITEMS, 0, 0);
    const int lowest = g_dev_ability ? static_cast<int>(g_dev_ability->setup844[1]) : 0;
    for (const Speed& s : kSpeeds) {
        if (s.value == 0 ? lowest != 1 : s.value < lowest) continue;
        const ControlResource* r = Layout(s.key);
        if (!r) continue;
        SendDlgItemMessage(dialog, id, COMBO_ADD_STRING, static_cast<WPARAM>(s.value),
                           reinterpret_cast<LPARAM>(r->caption));
    }
}

void CreateControls(HWND dialog) {
    for (const Row& row : kRows) {
        const ControlResource* r = Layout(row.key);
        if (!r) continue;
        const int lw = r->w * kLabelShare / kTenths;
        CreateWindowEx(STATIC_CLASS_NAME, r->caption, kLabelStyle, WEXSTYLE_TRANSPARENT,
                       kIdLabelFirst + (&row - kRows), r->x, r->y, lw, r->h, dialog, 0);
        CreateWindowEx(row.cls, "", row.style, row.exStyle, row.id, r->x + lw, r->y, r->w - lw,
                       r->h, dialog, 0);
    }
    RECT client{};
    GetClientRect(dialog, &client);
    const int y =
        client.bottom -
        (CurrentDisplayIndex == 2 || CurrentDisplayIndex == 3 ? kButtonLiftMain : kButtonLiftAux);
    for (const auto& [key, id] : {std::pair{"ok", kIdOk}, std::pair{"cancel", kIdCancel}})
        if (const ControlResource* r = Layout(key))
            CreateWindowEx(BUTTON_CLASS_NAME, r->caption, kButtonStyle, 0, id, r->x, y, r->w, r->h,
                           dialog, 0);
    if (const HWND cancel = GetDlgItem(dialog, kIdCancel)) SetFocusChild(cancel);
}

void Load(HWND dialog) {
    SendDlgItemMessage(dialog, kIdJump, BUTTON_SET_CHECK, g_settings.jump ? 1 : 0, 0);
    FillSpeeds(dialog, kIdSpeedNoAttention);
    FillSpeeds(dialog, kIdSpeed);
    SendDlgItemMessage(dialog, kIdSpeedNoAttention, COMBO_SET_CUR_INDEX,
                       static_cast<WPARAM>(g_settings.speed_no_attention), 0);
    SendDlgItemMessage(dialog, kIdSpeed, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(g_settings.speed),
                       0);
    char text[16];
    for (const auto& [id, value] :
         {std::pair{kIdPrev, g_settings.prev}, std::pair{kIdDelay, g_settings.delay}}) {
        SendDlgItemMessage(dialog, id, EDIT_LIMIT_TEXT, 3, 0);
        snprintf(text, sizeof text, "%d", value);
        SetDlgItemText(dialog, id, text);
    }
}

// The seconds of an edit, or -1 with the range box when they are outside
// 0..600 (a text that does not start with a number reads as 0).
int ReadSeconds(HWND dialog, intptr_t id, const char* key) {
    char text[kTextMax + 1] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    const long value = strtol(text, nullptr, 10);
    if (value >= 0 && value <= kSmartPlaySecondsMax) return static_cast<int>(value);
    show_range_error_box(dialog, kSection, key, 0, kSmartPlaySecondsMax);
    if (const HWND edit = GetDlgItem(dialog, id)) SetFocusChild(edit);
    return -1;
}

void Save(HWND dialog) {
    const int prev = ReadSeconds(dialog, kIdPrev, "prev");
    if (prev < 0) return;
    const int delay = ReadSeconds(dialog, kIdDelay, "delay");
    if (delay < 0) return;
    g_settings.jump = SendDlgItemMessage(dialog, kIdJump, BUTTON_GET_CHECK, 0, 0) == 1 ? 1 : 0;
    g_settings.speed_no_attention = static_cast<int32_t>(
        SendDlgItemMessage(dialog, kIdSpeedNoAttention, COMBO_GET_CUR_INDEX, 0, 0));
    g_settings.speed =
        static_cast<int32_t>(SendDlgItemMessage(dialog, kIdSpeed, COMBO_GET_CUR_INDEX, 0, 0));
    g_settings.prev = prev;
    g_settings.delay = delay;
    SendMessage(dialog, WMSG_CLOSE, 0, 0);
}

LRESULT Proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WMSG_DESTROY:
            DestroyAllControls(dialog);
            return 0;
        case WMSG_CLOSE:
            EndDialog(dialog, 0);
            return 0;
        case WMSG_ERASE_BACKGROUND:
            paint_titled_dialog_background(dialog, reinterpret_cast<HDC>(wParam),
                                           reinterpret_cast<const RECT*>(lParam), nullptr,
                                           TipLayout::kMain);
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == kIdCancel) {
                SendMessage(dialog, WMSG_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wParam) == kIdOk) Save(dialog);
            break;
        case WMSG_INIT_DIALOG:
            CreateControls(dialog);
            Load(dialog);
            break;
        default:
            break;
    }
    return DialogDefaultProc(dialog, message, wParam, lParam);
}

} // namespace

smart_play_settings& smart_play_values() {
    return g_settings;
}

extern "C" {

void playback_reset_smart_play(void) {
    g_settings = {0, 0, 9, 5, 5};
}

int smartset_open(HWND owner) {
    const DialogTemplate t = centred_dialog_template(Layout("win_smart_set"), CurrentDisplayIndex,
                                                     kDialogStyle, kDialogExStyle);
    DialogBoxIndirectParam(&t, owner, Proc, 0);
    return 0;
}
}
