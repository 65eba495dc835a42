// The wizard's Wi-Fi page: the network name, the security type and the key
// (masked). It saves only after an edit; the simulated recorder refuses
// every save, so Next after an edit stays with the recorder's message.
#include <algorithm>
#include <cstring>

#include "app/common/dialog_background.h"
#include "app/common/labelled_controls.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/common/wiped.h"
#include "app/common/wireless_fields.h"
#include "app/core/display_state.h"
#include "app/wizard/wizard_pages.h"
#include "base/display_model.h"
#include "ov/ctrl/static.h"
#include "ov/message.h"

namespace {

constexpr const char* kSection = "startwifi";
constexpr intptr_t kHeadingId = 28336;
constexpr intptr_t kSsidId = 28337;
constexpr intptr_t kSecurityId = 28338;
constexpr intptr_t kKeyId = 28339;
constexpr intptr_t kNoteId = 28340;
constexpr intptr_t kPreviousId = 28341;
constexpr intptr_t kNextId = 28342;

const control_row kRows[] = {
    {"pleaseset", STATIC_CLASS_NAME, kHeadingId, kWizardShown | STATIC_TYPE_LEFT,
     WEXSTYLE_TRANSPARENT},
    wizard_row("ssid", EDIT_CLASS_NAME, kSsidId, kWizardText),
    wizard_row("securitytype", COMBOBOX_CLASS_NAME, kSecurityId, kWizardCombo),
    // The key is a secret: masked like every password.
    wizard_row("encryptkey", EDIT_CLASS_NAME, kKeyId, kWizardShown | EDIT_STYLE_PASSWORD),
    {.key = "wifi_note",
     .class_name = STATIC_CLASS_NAME,
     .id = kNoteId,
     .style = kWizardShown | STATIC_TYPE_LEFT | STATIC_STYLE_MULTILINE,
     .ex_style = WEXSTYLE_TRANSPARENT,
     .text = ""},
    foot_button("prev", kPreviousId),
    foot_button("next", kNextId),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

constexpr wifi_report_focus kFocus{0, kSsidId, 0, 0, kSecurityId, kKeyId};

struct startwifi_state {
    bool edited = false;
    // Also the work record of a save: startwifi_save overwrites the name, key and security in
    // place, and whatever else the record holds goes back as it was read.
    wiped<wifi_config> record; // as the page opened
};

HWND g_page = HWND_INVALID;

void Forget(HWND) {
    g_page = HWND_INVALID;
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_small_dialog_background, Forget, true};
constexpr modal_dialog kDialog{kSection, "win_startwifi", startwifi_proc};

// The chosen row of the security list, or -1 when the page has no such control.
int Security(HWND page) {
    const HWND combo = GetDlgItem(page, kSecurityId);
    return IsWindow(combo) ? static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)) : -1;
}

void startwifi_load(HWND page, startwifi_state& s) {
    refresh_display_context(MainDisplayIndex);
    // A reference, so it shows what read_wifi fills in on the next line.
    const wifi_config& r = s.record.value;
    wireless().read_wifi(&s.record.value);
    SendDlgItemMessage(page, kSsidId, EDIT_LIMIT_TEXT, kWifiSsidChars, 0);
    // One buffer serves the name and then the key; it is wiped storage because of the key.
    wiped<char[SIM_WIFI_KEY_SIZE + 1]> text;
    // The precision stops the read at the end of the array, since a name of full length has no
    // terminating zero.
    snprintf(text.value, sizeof text.value, "%.*s", SIM_WIFI_SSID_SIZE, r.ssid);
    SetDlgItemText(page, kSsidId, text.value);
    SendDlgItemMessage(page, kKeyId, EDIT_LIMIT_TEXT, kWifiKeyChars, 0);
    snprintf(text.value, sizeof text.value, "%.*s", kWifiKeyChars, r.key);
    SetDlgItemText(page, kKeyId, text.value);
    // The list must be filled before a row can be selected in it; the record's security value is
    // used directly as the row index.
    wifiset_fill_security_types(page, kSecurityId);
    SendDlgItemMessage(page, kSecurityId, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(r.security), 0);
    // Only the case without security needs a step here, as the key field is created enabled.
    if (r.security == SIM_WIFI_SECURITY_NONE) enable_labelled_control(page, kKeyId, 0);
}

void startwifi_on_security(HWND page, startwifi_state& s) {
    // Only the field's enabling changes: its text is left alone, and a save reads it whether the
    // field is enabled or not.
    enable_labelled_control(page, kKeyId, Security(page) != SIM_WIFI_SECURITY_NONE ? 1 : 0);
    s.edited = true;
}

int startwifi_save(HWND page, startwifi_state& s) {
    wifi_config& r = s.record.value;
    char ssid[SIM_WIFI_SSID_SIZE + 1] = {};
    GetDlgItemText(page, kSsidId, ssid, sizeof ssid);
    // Clearing first keeps the old name's tail out: "shop" copied over "warehouse" would otherwise
    // leave "shophouse".
    memset(r.ssid, 0, sizeof r.ssid);
    // The local buffer limits the length to SIM_WIFI_SSID_SIZE; the terminator is not copied, so a
    // name of full length is stored without one.
    memcpy(r.ssid, ssid, strlen(ssid));
    wiped<char[SIM_WIFI_KEY_SIZE + 1]> key;
    GetDlgItemText(page, kKeyId, key.value, SIM_WIFI_KEY_SIZE + 1);
    memset(r.key, 0, sizeof r.key);
    // Capped one byte short of the array, so that the cleared last byte still ends the key.
    memcpy(r.key, key.value, std::min(strlen(key.value), sizeof r.key - 1));
    r.security = Security(page);
    refresh_display_context(MainDisplayIndex);
    return wifi_write(r);
}

void startwifi_report(HWND page, int code) {
    wifi_report(page, kFocus, code);
}

void startwifi_next(HWND page, startwifi_state& s) {
    // An untouched page skips the write and goes straight on. A refused save returns with the flag
    // still set, so the next Next writes again.
    if (s.edited) {
        if (const int code = startwifi_save(page, s); code != 0) {
            startwifi_report(page, code);
            return;
        }
        // Cleared before the next page opens, because wizard_next runs that page inside this call
        // and the operator may come back to this one.
        s.edited = false;
    }
    wizard_next(page, wizard_page::wifi);
}

void OnCommand(HWND page, intptr_t id, int code) {
    startwifi_state* s = window_state<startwifi_state>(page);
    if (!s) return;
    switch (id) {
        case kSecurityId:
            if (code == COMBO_NOTE_CHANGED) startwifi_on_security(page, *s);
            break;
        case kSsidId:
        case kKeyId:
            // Both fields are plain edits and share one typed code; the security list reports its
            // change through startwifi_on_security.
            if (code == EDIT_NOTE_TYPED) s->edited = true;
            break;
        case kNextId:
            startwifi_next(page, *s);
            break;
        default:
            break;
    }
}

void OnInit(HWND page) {
    g_page = page;
    create_rows(page, kTable, {.display = MainDisplayIndex});
    // Filling needs the controls, so it follows create_rows; without a state they stay unfilled.
    if (startwifi_state* s = window_state<startwifi_state>(page)) startwifi_load(page, *s);
    SetFocusChild(GetDlgItem(page, kNextId));
}

constexpr wizard_page_kind kPage{kTail, OnInit, OnCommand, kPreviousId};

} // namespace

HWND startwifi_window() {
    return g_page;
}

int startwifi_create(HWND host) {
    // Holds the key in wiped storage for as long as the page runs.
    startwifi_state state;
    return run_wizard_page(kDialog, wizard_page::wifi, host, state);
}

LRESULT startwifi_proc(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return wizard_page_proc(kPage, page, message, wParam, lParam);
}
