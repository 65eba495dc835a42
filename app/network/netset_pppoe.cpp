// The PPPoE tab of the network settings: dial-up on or off with its user
// name and password. A change asks for the restart first; the password is
// kept in a masked field and never shown or logged.
#include <cstddef>
#include <cstring>
#include <string>

#include "app/common/captions.h"
#include "app/common/formatting.h"
#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/network_source.h"
#include "app/network/netset_tabs.h"
#include "ov/input.h"
#include "sim/network.h"

namespace {

// Edits the PPPoE switch, user name and password in a net_config_record and saves them, with a
// question first if they differ from the stored ones. The rows bind all three to the record, so
// Show only sets which edits are enabled. Save compares the record with the stored configuration
// to decide whether to ask, and its codes lead to messages through kResults. Leave wipes the
// record's password, so nothing may need it after that.
constexpr intptr_t kEnableId = 20302;
constexpr intptr_t kUserId = 20303;
constexpr intptr_t kPasswordId = 20304;
constexpr int kUserChars = 32;
constexpr int kPasswordChars = 16;
constexpr int kQuestionMax = 256;
constexpr int kNoUser = 0x2000DF;
// Keeps a refusal apart from a successful save; its row in kResults shows no box, as the user has
// just answered one.
constexpr int kDeclined = 0x200001;
constexpr int kYes = 6;

const control_row kRows[] = {
    settings_apply_button("pppoe_apply"),
    settings_exit_button("pppoe_close"),
    net_row("pppoeenable", BUTTON_CLASS_NAME, kEnableId, kNetCheckStyle,
            ROW_FIELD(net_config_record, pppoe_on, row_value::check)),
    net_row("username", EDIT_CLASS_NAME, kUserId, kNetEditStyle | WSTYLE_DISABLED,
            ROW_FIELD(net_config_record, pppoe_user, row_value::text)),
    net_row("passwd", EDIT_CLASS_NAME, kPasswordId, kNetPasswordStyle | WSTYLE_DISABLED,
            ROW_FIELD(net_config_record, pppoe_password, row_value::text)),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

void EnableFields(HWND page, bool on) {
    enable_labelled_control(page, kUserId, on ? 1 : 0);
    enable_labelled_control(page, kPasswordId, on ? 1 : 0);
}

void Create(settings_page& s) {
    net_limit(s.page, kUserId, kUserChars);
    net_limit(s.page, kPasswordId, kPasswordChars);
}

int Load(settings_page&, int, void* record) {
    return network().read_config(static_cast<net_config_record*>(record));
}

void Show(settings_page& s) {
    EnableFields(s.page, s.record_as<net_config_record>().pppoe_on != 0);
}

bool Unchanged(const net_config_record& now, const net_config_record& stored, bool on) {
    if (on != (stored.pppoe_on != 0)) return false;
    // While PPPoE is off on both sides, edits to the name or password do not count, so Save writes
    // without asking. While it is on, at most 32 and 16 characters are compared, which also works
    // for a field filled to its limit with no terminator.
    return !on || (strncmp(now.pppoe_user, stored.pppoe_user, kUserChars) == 0 &&
                   strncmp(now.pppoe_password, stored.pppoe_password, kPasswordChars) == 0);
}

// The restart question, with the bonded interface's hint first when PPPoE
// comes on while the bond takes its address by DHCP.
std::string Question(bool on) {
    std::string text;
    char bond[kBondNameSize] = {};
    const char* hint = find_caption(kNetsetSection, "enablepppoehint");
    // The hint goes in only if bond_name returns 1 and the caption exists. A missing caption is
    // left out, so with neither text found the question is empty.
    if (network().bond_name(bond, on ? 1 : 0) == 1 && hint) text.append(hint).append(" ");
    if (const char* reboot = find_caption(kNetsetSection, "param_reboot")) text.append(reboot);
    // Caps the joined text at 256 bytes: a 200-byte hint, the space and a 100-byte restart text
    // make 301, and the last 45 are dropped.
    if (text.size() > kQuestionMax) text.resize(kQuestionMax);
    return text;
}

int Save(settings_page& s, int, const void* record, bool) {
    const auto& now = *static_cast<const net_config_record*>(record);
    const fresh_config fresh;
    const net_config_record& stored = fresh.value;
    const bool on = now.pppoe_on == 1;
    int result = 0;
    // Comes before the comparison, so an empty name with PPPoE on is refused even when the stored
    // name is empty too. With PPPoE off an empty name is accepted.
    if (on && now.pppoe_user[0] == '\0') {
        result = kNoUser;
    } else if (Unchanged(now, stored, on)) {
        result = network().write_config(&now);
    } else {
        SetPowerKeyDownFlag(1);
        // Any answer but kYes skips the write, so the stored configuration stays as it was.
        if (ask_yes_no_text(s.page, Question(on).c_str()) != kYes) {
            SetPowerKeyDownFlag(0);
            result = kDeclined;
        } else {
            result = network().write_config(&now);
        }
    }
    return result;
}

void OnCommand(settings_page& s, intptr_t id, int code) {
    if (net_showing(s)) return;
    if (id == kEnableId) {
        EnableFields(s.page, net_checked(s.page, kEnableId));
        settings_page_edited(s);
    } else if ((id == kUserId || id == kPasswordId) && net_text_edit(code)) {
        settings_page_edited(s);
    }
}

// The working record's password goes with the page.
void Leave(settings_page& s) {
    auto& r = s.record_as<net_config_record>();
    // The size is that of the whole array, so bytes beyond the end of the current text are wiped
    // too.
    net_wipe(r.pppoe_password, sizeof r.pppoe_password);
}

// The PPPoE switch, user name and password; the TCP/IP tab writes the rest
// of the configuration.
constexpr record_bytes kOwned[] = {
    {offsetof(net_config_record, pppoe_on),
     offsetof(net_config_record, pad380) - offsetof(net_config_record, pppoe_on)}};

const save_result_row kResults[] = {
    {kDeclined, kNetsetSection, nullptr, save_box::none},
    {0x20000C, kNetsetSection, "deviceip_conflict", save_box::information},
    {kNoUser, kNetsetSection, "username", save_box::valid_wanted, kUserId},
    {0x200104, kNetsetSection, "eth0_poe_ip_conflict", save_box::information},
};

} // namespace

const settings_part netset_pppoe_part{
    .record_size = sizeof(net_config_record),
    .tab_key = "tab_netset_pppoe",
    .rows = kTable,
    .owned_fields = kOwned,
    .owned_field_count = std::size(kOwned),
    .create = Create,
    .load = Load,
    .show = Show,
    .save = Save,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
    .leave = Leave,
};
