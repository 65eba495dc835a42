// The e-mail tab of the network settings: the SMTP account of alarm mails
// (server, port and SSL, authentication, sender), three receivers edited one
// at a time, the attached picture and its interval where the recorder has
// them. Test sends a mail with what is on screen after checking every field;
// Apply checks only the port. The password stays in a masked field and is
// wiped from every copy when it is done with.
#include <cstring>

#include "app/common/labelled_controls.h"
#include "app/common/message_box.h"
#include "app/common/netset_base.h"
#include "app/common/text_checks.h"
#include "app/network/netset_tabs.h"
#include "app/network/netsvc_fields.h"
#include "app/network/netsvc_source.h"
#include "app/network/netsvc_tabs.h"
#include "ov/input.h"

namespace {

constexpr intptr_t kAuthId = 20346;
constexpr intptr_t kUserId = 20347;
constexpr intptr_t kPasswordId = 20348;
constexpr intptr_t kServerId = 20349;
constexpr intptr_t kPortId = 20350;
constexpr intptr_t kSslId = 20351;
constexpr intptr_t kSenderNameId = 20352;
constexpr intptr_t kSenderAddressId = 20353;
constexpr intptr_t kReceiverId = kNetReceiverId;
constexpr intptr_t kReceiverNameId = 20355;
constexpr intptr_t kReceiverAddressId = 20356;
constexpr intptr_t kAttachId = 20357;
constexpr intptr_t kIntervalId = kNetCaptureIntervalId;
constexpr intptr_t kTestId = 20359;
constexpr int kPortChars = 5;
constexpr int kSslPort = 465;
constexpr int kPlainPort = 25;

// Answers of the checks (the recorder's codes where it has them).
constexpr int kBadSender = 0x2000E7;
constexpr int kBadReceiver = 0x2000E8;
constexpr int kBadPort = 0x2000E9;
constexpr int kNoUser = -20;
constexpr int kNoServer = -21;
// A test that stopped at a field: its box has been shown.
constexpr int kTestStopped = -2;

constexpr uint32_t kPictureRows = 2;
constexpr uint32_t kAccountRows = 1;

const control_row kRows[] = {
    settings_apply_button("email_apply"),
    settings_exit_button("email_close"),
    foot_button("email_test", kTestId, kFootButtonStyle, kFootScaleExStyle),
    net_row("encomfirm", BUTTON_CLASS_NAME, kAuthId, kNetCheckStyle,
            ROW_FIELD(email_config, auth_on, row_value::check), kAccountRows),
    net_row("emailuser", EDIT_CLASS_NAME, kUserId, kNetEditStyle | WSTYLE_DISABLED,
            ROW_FIELD(email_config, user, row_value::text), kAccountRows),
    net_row("emailpasswd", EDIT_CLASS_NAME, kPasswordId, kNetPasswordStyle | WSTYLE_DISABLED,
            ROW_FIELD(email_config, password, row_value::text), kAccountRows),
    net_row("smtpserver", EDIT_CLASS_NAME, kServerId, kNetEditStyle,
            ROW_FIELD(email_config, server, row_value::text), kAccountRows),
    net_row("smtpport", EDIT_CLASS_NAME, kPortId, kNetDigitsStyle, {}, kAccountRows),
    net_row("ssl", BUTTON_CLASS_NAME, kSslId, kNetCheckStyle,
            ROW_FIELD(email_config, ssl_on, row_value::check), kAccountRows),
    net_row("senduser", EDIT_CLASS_NAME, kSenderNameId, kNetEditStyle,
            ROW_FIELD(email_config, sender_name, row_value::text), kAccountRows),
    net_row("sendaddr", EDIT_CLASS_NAME, kSenderAddressId, kNetEditStyle,
            ROW_FIELD(email_config, sender_address, row_value::text), kAccountRows),
    net_row("recselect", COMBOBOX_CLASS_NAME, kReceiverId, kNetComboStyle, {}, kAccountRows),
    net_row("recuser", EDIT_CLASS_NAME, kReceiverNameId, kNetEditStyle, {}, kAccountRows),
    net_row("recaddr", EDIT_CLASS_NAME, kReceiverAddressId, kNetEditStyle, {}, kAccountRows),
    net_row("attach", BUTTON_CLASS_NAME, kAttachId, kNetCheckStyle,
            ROW_FIELD(email_config, attach_picture, row_value::check), kPictureRows),
    net_row("imageinterval", COMBOBOX_CLASS_NAME, kIntervalId, kNetComboStyle | WSTYLE_DISABLED,
            ROW_FIELD(email_config, picture_interval, row_value::choice), kPictureRows),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

const save_result_row kResults[] = {
    {kBadSender, kNetsetSection, "sendaddr", save_box::valid_wanted, kSenderAddressId},
    {kBadReceiver, kNetsetSection, "recaddr", save_box::valid_wanted, kReceiverAddressId},
    {kBadPort, kNetsetSection, "smtpport", save_box::range, kPortId, 1, kPortMax},
    {kNoUser, kNetsetSection, "emailuser", save_box::valid_wanted, kUserId},
    {kNoServer, kNetsetSection, "smtpserver", save_box::valid_wanted, kServerId},
};

struct email_state : settings_page {
    int receiver = 0; // the receiver shown (0-2)
};

email_state& State(settings_page& page) {
    return static_cast<email_state&>(page);
}

bool HasPicture() {
    return g_dev_ability && (g_dev_ability->net_features & SIM_NET_FEATURE_EMAIL_PICTURE) != 0;
}

uint32_t Groups(const settings_page&) {
    return HasPicture() ? kAllRowGroups : kAccountRows;
}

void Create(settings_page& s) {
    net_limit(s.page, kUserId, net_field_chars(sizeof(email_config::user)));
    net_limit(s.page, kPasswordId, net_field_chars(sizeof(email_config::password)));
    net_limit(s.page, kServerId, net_field_chars(sizeof(email_config::server)));
    net_limit(s.page, kPortId, kPortChars);
    net_limit(s.page, kSenderNameId, net_field_chars(sizeof(email_config::sender_name)));
    net_limit(s.page, kSenderAddressId, net_field_chars(sizeof(email_config::sender_address)));
    net_limit(s.page, kReceiverNameId, net_field_chars(sizeof(email_receiver::name)));
    net_limit(s.page, kReceiverAddressId, net_field_chars(sizeof(email_receiver::address)));
    netset_fill_receiver_combo(s.page);
    if (HasPicture()) netset_fill_capture_intervals(s.page);
}

int Load(settings_page&, int, void* record) {
    if (!netsvc_login()) return -1;
    return netsvc().read_email(static_cast<email_config*>(record));
}

void ShowReceiver(email_state& s) {
    const email_receiver& r = s.record_as<email_config>().receivers[s.receiver];
    char text[sizeof r.address + 1] = {};
    memcpy(text, r.name, sizeof r.name);
    net_set_text(s.page, kReceiverNameId, text);
    memcpy(text, r.address, sizeof r.address);
    net_set_text(s.page, kReceiverAddressId, text);
}

// The receiver shown back into the table.
void StoreReceiver(email_state& s) {
    email_receiver& r = s.record_as<email_config>().receivers[s.receiver];
    char text[sizeof r.address] = {};
    net_get_text(s.page, kReceiverNameId, text, sizeof r.name);
    net_copy_text(r.name, sizeof r.name, text);
    net_get_text(s.page, kReceiverAddressId, text, sizeof text);
    net_copy_text(r.address, sizeof r.address, text);
}

void EnableAccount(HWND page, bool on) {
    enable_labelled_control(page, kUserId, on ? 1 : 0);
    enable_labelled_control(page, kPasswordId, on ? 1 : 0);
}

void Show(settings_page& page) {
    email_state& s = State(page);
    const auto& r = s.record_as<email_config>();
    net_show_number(s.page, kPortId, r.port);
    EnableAccount(s.page, r.auth_on == 1);
    s.receiver = 0;
    net_combo_select(s.page, kReceiverId, s.receiver);
    ShowReceiver(s);
    if (HasPicture()) net_enable(s.page, kIntervalId, r.attach_picture == 1);
}

void Collect(settings_page& page) {
    email_state& s = State(page);
    s.record_as<email_config>().port = net_read_number(s.page, kPortId);
    StoreReceiver(s);
}

int Check(settings_page& s, bool) {
    const int port = s.record_as<email_config>().port;
    return port < 1 || port > kPortMax ? kBadPort : 0;
}

} // namespace

bool email_ssl_switch(const char* old_server, char* new_server, uint8_t* ssl, int32_t* port) {
    char old_name[kHostNameSize] = {};
    net_copy_text(old_name, sizeof old_name, old_server);
    const bool was = is_special_smtp_host(old_name) == 1;
    const bool is = is_special_smtp_host(new_server) == 1;
    if (strcmp(old_name, new_server) == 0 || was == is) return false;
    const uint8_t wanted_ssl = is ? 1 : 0;
    const int32_t wanted_port = is ? kSslPort : kPlainPort;
    if (*ssl == wanted_ssl && *port == wanted_port) return false;
    *ssl = wanted_ssl;
    *port = wanted_port;
    return true;
}

namespace {

// The server as stored (lower-cased) and, for a server that is now the
// well-known host or no longer is, the port and SSL it needs: in the page's
// record and its fields, then told with the box.
void SwitchSsl(email_state& s, const char* old_server, email_config& out) {
    email_config& r = s.record_as<email_config>();
    const bool changed = email_ssl_switch(old_server, out.server, &out.ssl_on, &out.port);
    const bool lowered = strncmp(r.server, out.server, sizeof r.server) != 0;
    net_copy_text(r.server, sizeof r.server, out.server);
    if (changed) {
        r.ssl_on = out.ssl_on;
        r.port = out.port;
        net_show_number(s.page, kPortId, out.port);
    }
    if (changed || lowered) settings_page_refresh(s);
    if (!changed) return;
    show_msg_box(s.page, kNetsetSection, "smtp_port_ssl", kMsgBoxWarning);
    // Values the recorder does not hold until they are saved.
    settings_page_edited(s);
}

// The stored record and its server's name: 0, or the recorder's code.
int ReadFresh(email_config& out, char (&old_server)[kHostNameSize]) {
    if (!netsvc_login()) return -1;
    if (const int code = netsvc().read_email(&out); code != 0) return code;
    net_copy_text(old_server, sizeof old_server, out.server);
    return 0;
}

// The user's changes over a fresh read (the model's), with the port and SSL
// a change of server to or from the well-known host needs.
int Save(settings_page& page, int, const void* record, bool) {
    email_state& s = State(page);
    wiped<email_config> out, fresh;
    out.value = *static_cast<const email_config*>(record);
    char old_server[kHostNameSize] = {};
    int code = ReadFresh(fresh.value, old_server);
    if (code == 0) {
        // A server the user left alone is written back as read.
        const auto& asRead = *reinterpret_cast<const email_config*>(s.as_read.data());
        if (memcmp(asRead.server, s.record_as<email_config>().server, sizeof asRead.server) != 0)
            SwitchSsl(s, old_server, out.value);
        code = netsvc_login() ? netsvc().write_email(&out.value) : -1;
    }
    return code;
}

// The checks of a test, in the order a user reads the fields: 0, or the
// first field's answer.
int CheckForTest(email_state& s) {
    const auto& r = s.record_as<email_config>();
    if (r.auth_on == 1 && r.user[0] == '\0') return kNoUser;
    if (r.server[0] == '\0') return kNoServer;
    if (r.port < 1 || r.port > kPortMax) return kBadPort;
    if (r.sender_address[0] == '\0' || !is_valid_email_address(r.sender_address)) return kBadSender;
    if (!is_valid_email_address(r.receivers[s.receiver].address)) return kBadReceiver;
    for (const email_receiver& each : r.receivers)
        if (each.address[0] != '\0') return 0;
    return kBadReceiver;
}

} // namespace

int netset_email_test(settings_page& page) {
    email_state& s = State(page);
    collect_rows(s.page, kTable, s.record.data());
    Collect(s);
    if (const int code = CheckForTest(s); code != 0) {
        settings_page_report(s, code);
        return kTestStopped;
    }
    // What the screen holds: the user's changes over a fresh read.
    wiped<email_config> out;
    char old_server[kHostNameSize] = {};
    int code = ReadFresh(out.value, old_server);
    if (code == 0) {
        overlay_changes(&out.value, s.record.data(), s.as_read.data(), sizeof out.value,
                        settings_page_layout(s));
        SwitchSsl(s, old_server, out.value);
        net_busy_cursor busy;
        code = netsvc_login() ? netsvc().send_test_email(&out.value) : -1;
    }
    return code;
}

namespace {

void OnTest(email_state& s) {
    SetPowerKeyDownFlag(1);
    const int code = netset_email_test(s);
    // Either answer is news about the test mail, not a fault of the page.
    if (code != kTestStopped)
        show_msg_box(s.page, kNetsetSection, code == 0 ? "sendsuccess" : "sendfail", kMsgBoxInfo);
    SetPowerKeyDownFlag(0);
}

// Another receiver: the one shown goes back into the table; a bad address
// keeps it on screen.
void OnReceiver(email_state& s) {
    StoreReceiver(s);
    const char* address = s.record_as<email_config>().receivers[s.receiver].address;
    if (address[0] != '\0' && !is_valid_email_address(address)) {
        settings_page_report(s, kBadReceiver);
        net_combo_select(s.page, kReceiverId, s.receiver);
        return;
    }
    const int chosen = net_combo_value(s.page, kReceiverId);
    if (chosen >= 0 && chosen < SIM_EMAIL_RECEIVERS) s.receiver = chosen;
    ShowReceiver(s);
    settings_page_edited(s);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    email_state& s = State(page);
    if (id == kTestId) {
        OnTest(s);
        return;
    }
    if (net_showing(s)) return;
    if (id == kAuthId) {
        EnableAccount(s.page, net_checked(s.page, kAuthId));
        settings_page_edited(s);
    } else if (id == kAttachId) {
        net_enable(s.page, kIntervalId, net_checked(s.page, kAttachId));
        settings_page_edited(s);
    } else if (id == kReceiverId && code == COMBO_NOTE_CHANGED) {
        OnReceiver(s);
    } else if ((id == kPortId || id == kReceiverNameId || id == kReceiverAddressId) &&
               net_text_edit(code)) {
        settings_page_edited(s);
    }
}

} // namespace

const settings_part netset_email_part{
    .record_size = sizeof(email_config),
    .tab_key = "tab_netset_email",
    .rows = kTable,
    .groups = Groups,
    .make_state = make_settings_state<email_state>,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .check = Check,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
};
