// The Wi-Fi tab of the wireless page: the network name, channel, security
// and encryption types and the key (masked), and the WPS push-button
// pairing. A pairing runs for two minutes, counted down on its button; it
// outlives the tab, so a tab opened again shows what is left of it.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/labelled_controls.h"
#include "app/common/wiped.h"
#include "app/common/wireless_fields.h"
#include "app/network/wifiset_page.h"
#include "base/clock.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"
#include "ov/timer.h"
#include "ov/window.h"

namespace {

constexpr DWORD kShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kCombo = kShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kRowExStyle = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;
constexpr int kChannels = 13;
constexpr int kTextSize = 64;
constexpr int kWpsTicks = 10; // a second of 100-ms ticks
constexpr int64_t kMsPerSecond = 1000;

constexpr control_row Field(const char* key, const char* cls, intptr_t id, DWORD style) {
    return control_row{key, cls, id, style, kRowExStyle, true};
}

const control_row kRows[] = {
    settings_apply_button("wifi_apply"),
    settings_exit_button("wifi_close"),
    Field("ssid", EDIT_CLASS_NAME, kWifisetSsidId, kShown | EDIT_STYLE_NO_PINYIN),
    Field("channel", COMBOBOX_CLASS_NAME, kWifisetChannelId, kCombo),
    Field("securitytype", COMBOBOX_CLASS_NAME, kWifisetSecurityId, kCombo),
    Field("encrypttype", COMBOBOX_CLASS_NAME, kWifisetEncryptionId, kCombo),
    // The key is a secret: masked like every password.
    Field("encryptkey", EDIT_CLASS_NAME, kWifisetKeyId, kShown | EDIT_STYLE_PASSWORD),
    {"wifi_wps", BUTTON_CLASS_NAME, kWifisetWpsId, kShown, kRowExStyle},
    {.key = "wifi_note",
     .class_name = STATIC_CLASS_NAME,
     .id = kWifisetNoteId,
     .style = kShown | STATIC_TYPE_LEFT | STATIC_STYLE_MULTILINE,
     .ex_style = kRowExStyle | WEXSTYLE_TRANSPARENT,
     .text = ""},
};
constexpr row_table kTable = row_table_of(kWifisetSection, kRows);

const option_entry kEncryptions[] = {
    {"encrypt_tkip", 0}, {"encrypt_aes", 1}, {"encrypt_tkip_aes", 2}};

// The record's fields as the tab shows them, each written whole when the
// user changed it.
constexpr record_bytes kWifiFields[] = {
    {offsetof(wifi_config, channel), sizeof(int32_t)},
    {offsetof(wifi_config, security), sizeof(int32_t)},
    {offsetof(wifi_config, encryption), sizeof(int32_t)},
    {offsetof(wifi_config, ssid), sizeof(wifi_config::ssid)},
    {offsetof(wifi_config, key), sizeof(wifi_config::key)},
};

constexpr wifi_report_focus kFocus{kPageApplyId,         kWifisetSsidId,     kWifisetChannelId,
                                   kWifisetEncryptionId, kWifisetSecurityId, kWifisetKeyId};

// When the running pairing ends on the process clock; 0 when none runs.
std::atomic<int64_t> g_wps_end{0};

int SecondsLeft() {
    const int64_t left = g_wps_end.load() - ClockNow();
    return left > 0 ? static_cast<int>((left + kMsPerSecond - 1) / kMsPerSecond) : 0;
}

int Value(HWND tab, intptr_t id) {
    return static_cast<int>(SendDlgItemMessage(tab, id, COMBO_GET_CUR_INDEX, 0, 0));
}

void Select(HWND tab, intptr_t id, int value) {
    SendDlgItemMessage(tab, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
}

void EnableWps(HWND tab, bool on) {
    SendDlgItemMessage(tab, kWifisetWpsId, WMSG_ENABLE, on ? 1 : 0, 0);
}

void wifiset_fill_channels(HWND tab) {
    SendDlgItemMessage(tab, kWifisetChannelId, COMBO_RESET_ITEMS, 0, 0);
    const char* automatic = find_caption(kWifisetSection, "channel_auto");
    SendDlgItemMessage(tab, kWifisetChannelId, COMBO_ADD_STRING, 0,
                       reinterpret_cast<LPARAM>(automatic ? automatic : "AutoSelect"));
    for (int channel = 1; channel <= kChannels; ++channel) {
        char text[kTextSize];
        snprintf(text, sizeof text, "%d", channel);
        SendDlgItemMessage(tab, kWifisetChannelId, COMBO_ADD_STRING, static_cast<WPARAM>(channel),
                           reinterpret_cast<LPARAM>(text));
    }
}

// The WPS button's text: its caption, with the seconds left while a pairing
// runs.
void ShowWps(HWND tab) {
    const char* caption = find_caption(kWifisetSection, "wifi_wps");
    char text[kTextSize];
    if (const int left = SecondsLeft(); left > 0)
        snprintf(text, sizeof text, "%s(%ds)", caption ? caption : "", left);
    else
        snprintf(text, sizeof text, "%s", caption ? caption : "");
    SetDlgItemText(tab, kWifisetWpsId, text);
}

void EnableKey(HWND tab, bool on) {
    enable_labelled_control(tab, kWifisetEncryptionId, on ? 1 : 0);
    enable_labelled_control(tab, kWifisetKeyId, on ? 1 : 0);
}

void Create(settings_page& s) {
    SendDlgItemMessage(s.page, kWifisetSsidId, EDIT_LIMIT_TEXT, kWifiSsidChars, 0);
    SendDlgItemMessage(s.page, kWifisetKeyId, EDIT_LIMIT_TEXT, kWifiKeyChars, 0);
    wifiset_fill_channels(s.page);
    SendDlgItemMessage(s.page, kWifisetEncryptionId, COMBO_RESET_ITEMS, 0, 0);
    fill_option_combo(s.page, kWifisetEncryptionId, kEncryptions,
                      static_cast<int>(std::size(kEncryptions)), kWifisetSection);
    wifiset_fill_security_types(s.page, kWifisetSecurityId);
    // A pairing still running when the tab opens goes on counting here.
    ShowWps(s.page);
    if (SecondsLeft() > 0) SetTimer(s.page, kWpsTimerId, kWpsTicks);
}

int Load(settings_page&, int, void* record) {
    return wireless().read_wifi(static_cast<wifi_config*>(record));
}

void wifiset_wifi_load(settings_page& s) {
    const auto& r = s.record_as<wifi_config>();
    char text[SIM_WIFI_KEY_SIZE + 1];
    snprintf(text, sizeof text, "%.*s", SIM_WIFI_SSID_SIZE, r.ssid);
    SetDlgItemText(s.page, kWifisetSsidId, text);
    Select(s.page, kWifisetChannelId, r.channel);
    Select(s.page, kWifisetEncryptionId, r.encryption);
    snprintf(text, sizeof text, "%.*s", kWifiKeyChars, r.key);
    SetDlgItemText(s.page, kWifisetKeyId, text);
    wipe_secret(text, sizeof text);
    Select(s.page, kWifisetSecurityId, r.security);
    EnableKey(s.page, r.security != SIM_WIFI_SECURITY_NONE);
    EnableWps(s.page, r.security != 0 && r.encryption != 0 && SecondsLeft() == 0);
}

void wifiset_wifi_on_security(settings_page& s) {
    EnableKey(s.page, Value(s.page, kWifisetSecurityId) != SIM_WIFI_SECURITY_NONE);
    settings_page_edited(s);
}

void wifiset_wifi_on_wps(settings_page& s) {
    g_wps_end = ClockNow() + int64_t{kWpsSeconds} * kMsPerSecond;
    if (!ResetTimer(s.page, kWpsTimerId, kWpsTicks)) SetTimer(s.page, kWpsTimerId, kWpsTicks);
    ShowWps(s.page);
    EnableWps(s.page, false);
}

// A second of the pairing: its button counts down; at the end WPS and
// Apply are offered again.
void OnWpsTick(settings_page& s) {
    ShowWps(s.page);
    if (SecondsLeft() > 0) return;
    g_wps_end = 0;
    KillTimer(s.page, kWpsTimerId);
    EnableWps(s.page, true);
    settings_page_edited(s);
}

// What the controls show laid over the tab's record: the name, the channel,
// the encryption type, the key (at most 63 characters) and the security
// type. A value a control cannot show reads back the same way each time, so
// it is no edit and goes back as read.
void wifiset_wifi_collect(settings_page& s) {
    auto& r = s.record_as<wifi_config>();
    char ssid[SIM_WIFI_SSID_SIZE + 1] = {};
    GetDlgItemText(s.page, kWifisetSsidId, ssid, sizeof ssid);
    memset(r.ssid, 0, sizeof r.ssid);
    memcpy(r.ssid, ssid, strlen(ssid));
    r.channel = Value(s.page, kWifisetChannelId);
    r.encryption = Value(s.page, kWifisetEncryptionId);
    wiped<char[SIM_WIFI_KEY_SIZE + 1]> key;
    GetDlgItemText(s.page, kWifisetKeyId, key.value, SIM_WIFI_KEY_SIZE + 1);
    memset(r.key, 0, sizeof r.key);
    memcpy(r.key, key.value, std::min(strlen(key.value), sizeof r.key - 1));
    r.security = Value(s.page, kWifisetSecurityId);
}

// Nothing is written while a pairing runs, nor without a name.
int wifiset_wifi_check(settings_page& s, bool) {
    if (SecondsLeft() > 0) return kWifiWpsRunning;
    char ssid[SIM_WIFI_SSID_SIZE + 1] = {};
    GetDlgItemText(s.page, kWifisetSsidId, ssid, sizeof ssid);
    return ssid[0] == '\0' ? kWifiSsidEmpty : 0;
}

// The recorder's record with the user's changes over it.
int wifiset_wifi_save(settings_page&, int, const void* record, bool) {
    return wifi_write(*static_cast<const wifi_config*>(record));
}

void Report(settings_page& s, int code) {
    wifi_report(s.page, kFocus, code);
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    if (s.shows_pending > 0) return;
    switch (id) {
        case kWifisetSsidId:
        case kWifisetKeyId:
            if (code == EDIT_NOTE_TYPED || code == EDIT_NOTE_CHANGED) settings_page_edited(s);
            break;
        case kWifisetChannelId:
        case kWifisetEncryptionId:
            if (code == COMBO_NOTE_CHANGED) settings_page_edited(s);
            break;
        case kWifisetSecurityId:
            if (code == COMBO_NOTE_CHANGED) wifiset_wifi_on_security(s);
            break;
        case kWifisetWpsId:
            wifiset_wifi_on_wps(s);
            break;
        default:
            break;
    }
}

bool OnMessage(settings_page& s, int message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WMSG_TIMER || wParam != kWpsTimerId) return false;
    OnWpsTick(s);
    *result = 0;
    return true;
}

// The key the tab's record held goes with the page, and so does its timer
// (the pairing's end stays for the next opening).
void Leave(settings_page& s) {
    auto& r = s.record_as<wifi_config>();
    wipe_secret(r.key, sizeof r.key);
    KillTimer(s.page, kWpsTimerId);
}

} // namespace

int wifiset_wps_seconds_left() {
    return SecondsLeft();
}

void wifiset_wps_reset() {
    g_wps_end = 0;
}

const settings_part wifiset_wifi_part{
    .record_size = sizeof(wifi_config),
    .tab_key = "tab_wifiset_wifi",
    .rows = kTable,
    .whole_fields = kWifiFields,
    .whole_field_count = std::size(kWifiFields),
    .make_state = make_settings_state<settings_page>,
    .create = Create,
    .load = Load,
    .show = wifiset_wifi_load,
    .collect = wifiset_wifi_collect,
    .save = wifiset_wifi_save,
    .check = wifiset_wifi_check,
    .report = Report,
    .on_command = OnCommand,
    .on_message = OnMessage,
    .leave = Leave,
};
