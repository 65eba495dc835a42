// What the add and modify dialogs share: the name checks, the level list and
// the rights a level starts with.
#include <cstring>
#include <iterator>

#include "app/common/formatting.h"
#include "app/common/layout.h"
#include "app/common/option_tables.h"
#include "app/core/password_change.h"
#include "app/system/user_dialogs.h"
#include "app/system/users.h"
#include "ov/ctrl/combobox.h"
#include "ov/dialog.h"
#include "ov/message.h"

namespace {

user_name_checker g_checker = sim_check_user_name;

// The MAC field's text is read up to 64 characters.
constexpr int kMacFieldText = 64;

// Level 2, "high", has a caption in the user list but is not offered here.
const option_entry kOfferedLevels[] = {{"low", 0}, {"middle", 1}};

} // namespace

void set_user_name_checker(user_name_checker checker) {
    // Keeps g_checker from being null, so check_user_name_entry can call it without a test.
    g_checker = checker ? checker : sim_check_user_name;
}

int32_t check_user_name_entry(const user_record* table, int slot, const char* name) {
    if (name[0] == '\0') return kUserNameEmpty;
    if (g_checker(name) != 0) return kUserNameRefused;
    // The user's own slot is left out, so modifying a user without renaming passes. Free slots
    // cannot match, because an empty name was refused above. With the terminator compared, "anna"
    // and "annab" differ at the fifth byte.
    for (int other = 0; other < SIM_USER_COUNT; ++other)
        if (other != slot && strncmp(table[other].name, name, kUserNameCompare) == 0)
            return kUserNameUsed;
    return 0;
}

void user_fill_levels(HWND dialog, intptr_t id) {
    SendDlgItemMessage(dialog, id, COMBO_RESET_ITEMS, 0, 0);
    fill_option_combo(dialog, id, kOfferedLevels, static_cast<int>(std::size(kOfferedLevels)),
                      "usermodify");
}

void apply_default_user_rights(user_record& user) {
    default_user_rights defaults{};
    sim_get_default_user_rights(&defaults);
    // Overwrites just the byte range that holds the rights. The name, password and other fields
    // outside it stay as the caller set them.
    memcpy(reinterpret_cast<uint8_t*>(&user) + SIM_DEFAULT_RIGHTS_FIRST, defaults.record_part,
           sizeof defaults.record_part);
}

uintptr_t user_dialog_row_data(const control_row& row, intptr_t password, intptr_t picture) {
    if (row.id == picture) return reinterpret_cast<uintptr_t>(load_password_rule_picture());
    return row.id == password ? 1 : 0;
}

void show_password_rule(HWND dialog, intptr_t id) {
    const ControlResource* rule = layout_record("commons", "passwd_rule");
    if (rule && rule->caption) SetDlgItemText(dialog, id, rule->caption);
}

void show_user_mac(HWND dialog, intptr_t id, const user_record* user) {
    // Without a user the field shows the all-zero address instead of staying blank.
    static const uint8_t kNone[sizeof(user_record::mac)] = {};
    char text[IPEDIT_MAC_TEXT_SIZE] = {};
    format_mac_address(user ? user->mac : kNone, text, sizeof text);
    SetDlgItemText(dialog, id, text);
}

void read_user_mac(HWND dialog, intptr_t id, uint8_t* mac) {
    char text[kMacFieldText + 1] = {};
    // Cleared before the parse, so no bytes of an earlier address stay in the caller's buffer.
    memset(mac, 0, sizeof(user_record::mac));
    GetDlgItemText(dialog, id, text, sizeof text);
    parse_mac_address(text, mac);
}

int user_combo_value(HWND dialog, intptr_t id) {
    const HWND h = GetDlgItem(dialog, id);
    const LRESULT v = IsWindow(h) ? SendMessage(h, COMBO_GET_CUR_INDEX, 0, 0) : 0;
    // A missing combo box or one without a selection counts as entry 0, which is "low" in the
    // level list.
    return v < 0 ? 0 : static_cast<int>(v);
}
