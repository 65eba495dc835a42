// The tabs of the network settings sheet: each a settings part of its own
// (app/core/settings_page.h), and the few routines they share.
#pragma once

#include <cstdint>

#include "app/common/control_rows.h"
#include "app/core/settings_page.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/paint.h"
#include "ov/window.h"

constexpr char kNetsetSection[] = "netset";

extern const settings_part netset_base_part;
extern const settings_part netset_platform_part;
extern const settings_part netset_pppoe_part;
extern const settings_part netset_ddns_part;
extern const settings_part netset_ntp_part;
extern const settings_part netset_host_part;
extern const settings_part upnpset_part;

// Styles of the tabs' controls.
constexpr DWORD kNetShown = WSTYLE_CHILD | WSTYLE_VISIBLE;
constexpr DWORD kNetCheckStyle = kNetShown | BUTTON_STYLE_EDIT_FRAME | BUTTON_TYPE_AUTO_CHECKBOX;
constexpr DWORD kNetComboStyle = kNetShown | COMBO_STYLE_NOTIFY | COMBO_MODE_DROPDOWN;
constexpr DWORD kNetEditStyle = kNetShown | EDIT_STYLE_NO_PINYIN;
constexpr DWORD kNetDigitsStyle = kNetShown | EDIT_STYLE_DIGITS;
constexpr DWORD kNetAddressStyle = kNetShown | EDIT_STYLE_NUMBER_KEYBOARD;
constexpr DWORD kNetPasswordStyle = kNetShown | EDIT_STYLE_PASSWORD;
constexpr DWORD kNetRowExStyle = WEXSTYLE_SCALE_X | WEXSTYLE_SCALE_W;

// A row with its label.
constexpr control_row net_row(const char* key, const char* cls, intptr_t id, DWORD style,
                              row_binding bind = {}, uint32_t groups = kAllRowGroups) {
    control_row r{key, cls, id, style, kNetRowExStyle, true};
    r.bind = bind;
    r.groups = groups;
    return r;
}

// The edits of a text field's own typing (not of a show).
bool net_text_edit(int code);
// Controls of a tab.
void net_enable(HWND page, intptr_t id, bool on);
void net_set_text(HWND page, intptr_t id, const char* text);
// The text of a control into size bytes, always terminated ("" without it).
void net_get_text(HWND page, intptr_t id, char* text, int size);
void net_limit(HWND page, intptr_t id, int chars);
// What an edit bound to a text field of size bytes takes: the field's full
// width (a text that fills it is kept without a terminator).
constexpr int net_field_chars(size_t size) {
    return static_cast<int>(size);
}
bool net_checked(HWND page, intptr_t id);
void net_set_check(HWND page, intptr_t id, bool on);
int net_combo_value(HWND page, intptr_t id);
void net_combo_select(HWND page, intptr_t id, int value);
// Moves a row's control and its label down by dy (up for a negative dy).
void net_move_row(HWND page, intptr_t id, int dy);
// Continent and country share the continent row: the continent takes the
// left half of its field, a country combo box the right half.
void net_split_region_row(HWND page, intptr_t continent, intptr_t country);
// The layout height of a key of the section; 0 without it.
int net_row_height(const char* section, const char* key);
// Zeroes a buffer that held a secret so that it leaves no copy behind.
void net_wipe(void* data, size_t size);
// A change the page makes itself is no edit; one of the user's is.
bool net_showing(const settings_page& page);
