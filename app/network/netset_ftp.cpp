// The FTP tab of the network settings: the servers pictures go to (main and
// secondary), one shown at a time: used or not, protocol, address, port and
// account, and the directory structure on the server with a predefined or
// custom name per level. A server is read from the recorder the first time
// it is shown; its edits stay while the other is shown, and Apply writes the
// shown server, then the other one when it was edited. Custom level names
// survive a change of level and come back with "custom".
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/common/labelled_controls.h"
#include "app/network/netset_tabs.h"
#include "app/network/netsvc_fields.h"
#include "app/network/netsvc_source.h"
#include "app/network/netsvc_tabs.h"

namespace {

constexpr intptr_t kServerChoiceId = 20368;
constexpr intptr_t kEnableId = 20369;
constexpr intptr_t kProtocolId = 20370;
constexpr intptr_t kAddressId = 20371;
constexpr intptr_t kPortId = 20372;
constexpr intptr_t kUserId = 20373;
constexpr intptr_t kPasswordId = 20374;
constexpr intptr_t kStructureId = 20375;
constexpr intptr_t kFirstId = 20376;
constexpr intptr_t kFirstNameId = 20377;
constexpr intptr_t kSecondId = 20378;
constexpr intptr_t kSecondNameId = 20379;
constexpr int kPortChars = 5;
constexpr int kDirNameChars = 64;

constexpr int kRootDir = 0;
constexpr int kOneLevel = 1;
constexpr int kTwoLevels = 2;
constexpr int kFirstCustom = 4;
constexpr int kSecondCustom = 3;
constexpr int kFirstNamed = 1;
constexpr int kSecondNamed = 1;
// A protocol or mode combo that is missing reads as this.
constexpr int kNoProtocol = 255;

const option_entry kServers[] = {{"ftp_no_main", 0}, {"ftp_no_sec", 1}};
const option_entry kProtocols[] = {{"ftp_protocol_ftp", 1}, {"ftp_protocol_sftp", 2}};
const option_entry kStructures[] = {
    {"use_rootdir", kRootDir}, {"use_firstdir", kOneLevel}, {"use_seconddir", kTwoLevels}};
const option_entry kFirstLevels[] = {{"firstdir_name1", 1},
                                     {"firstdir_name2", 2},
                                     {"firstdir_name3", 3},
                                     {"firstdir_custom", kFirstCustom}};
const option_entry kSecondLevels[] = {
    {"seconddir_name1", 1}, {"seconddir_name2", 2}, {"seconddir_custom", kSecondCustom}};

const control_row kRows[] = {
    settings_apply_button("ftp_apply"),
    settings_exit_button("ftp_close"),
    net_row("ftp_no", COMBOBOX_CLASS_NAME, kServerChoiceId, kNetComboStyle),
    net_row("ftp_enable", BUTTON_CLASS_NAME, kEnableId, kNetCheckStyle,
            ROW_FIELD(ftp_config, enabled, row_value::check)),
    [] {
        control_row r = net_row("ftp_protocol", COMBOBOX_CLASS_NAME, kProtocolId, kNetComboStyle,
                                ROW_FIELD(ftp_config, protocol, row_value::choice));
        r.options = {kProtocols, static_cast<int>(std::size(kProtocols))};
        return r;
    }(),
    net_row("ftpserver", EDIT_CLASS_NAME, kAddressId, kNetEditStyle | WSTYLE_DISABLED,
            ROW_FIELD(ftp_config, server, row_value::text)),
    net_row("ftpport", EDIT_CLASS_NAME, kPortId, kNetDigitsStyle | WSTYLE_DISABLED),
    net_row("ftpuser", EDIT_CLASS_NAME, kUserId, kNetEditStyle | WSTYLE_DISABLED,
            ROW_FIELD(ftp_config, user, row_value::text)),
    net_row("ftppasswd", EDIT_CLASS_NAME, kPasswordId, kNetPasswordStyle | WSTYLE_DISABLED,
            ROW_FIELD(ftp_config, password, row_value::text)),
    [] {
        control_row r = net_row("dirstruct", COMBOBOX_CLASS_NAME, kStructureId, kNetComboStyle,
                                ROW_FIELD(ftp_config, dir_structure, row_value::choice));
        r.options = {kStructures, static_cast<int>(std::size(kStructures))};
        return r;
    }(),
    net_row("firstdir", COMBOBOX_CLASS_NAME, kFirstId, kNetComboStyle),
    net_row("fstdir_name", EDIT_CLASS_NAME, kFirstNameId, kNetEditStyle | WSTYLE_DISABLED),
    net_row("seconddir", COMBOBOX_CLASS_NAME, kSecondId, kNetComboStyle),
    net_row("secdir_name", EDIT_CLASS_NAME, kSecondNameId, kNetEditStyle | WSTYLE_DISABLED),
};
constexpr row_table kTable = row_table_of(kNetsetSection, kRows);

const save_result_row kResults[] = {
    {0x2000EA, kNetsetSection, "ftpport", save_box::range, kPortId, 1, kPortMax},
    {0x300075, kNetsetSection, "fstdir_name", save_box::name_hint, kFirstNameId},
    {0x300076, kNetsetSection, "secdir_name", save_box::name_hint, kSecondNameId},
    {0x300077, kNetsetSection, "fstdir_name", save_box::valid_wanted, kFirstNameId},
    {0x300078, kNetsetSection, "secdir_name", save_box::valid_wanted, kSecondNameId},
    {-1, "commons", "savefailed", save_box::error},
};

// What a server shows of its directories: the structure and each level's
// mode, and the custom names, kept while another level is chosen.
struct ftp_dirs {
    int structure = kRootDir;
    int first = kFirstNamed;
    int second = kSecondNamed;
    char first_name[sizeof(ftp_config::first_dir_name)] = {};
    char second_name[sizeof(ftp_config::second_dir_name)] = {};
};

struct ftp_server {
    bool loaded = false;      // read from the recorder
    wiped<ftp_config> stored; // as read, or as last written
    ftp_dirs dirs;
};

struct ftp_state : settings_page {
    int shown = 0;
    ftp_server servers[SIM_FTP_SERVERS];
    // The edits of the server not shown (slot server + 1).
    channel_edit_cache edits{sizeof(ftp_config)};

    ftp_dirs& dirs() { return servers[shown].dirs; }
};

ftp_state& State(settings_page& page) {
    return static_cast<ftp_state&>(page);
}

int ServerCount() {
    // The byte at 244: the number of FTP servers.
    const int count = g_dev_ability ? (g_dev_ability->ethernet_flags & 0xFF) : 0;
    return std::min(count, SIM_FTP_SERVERS);
}

void TakeDirs(ftp_dirs& d, const ftp_config& r) {
    d = ftp_dirs{};
    d.structure = r.dir_structure;
    if (r.dir_structure == kOneLevel || r.dir_structure == kTwoLevels) {
        d.first = r.first_dir;
        if (d.first == kFirstCustom) memcpy(d.first_name, r.first_dir_name, sizeof d.first_name);
    }
    if (r.dir_structure == kTwoLevels) {
        d.second = r.second_dir;
        if (d.second == kSecondCustom)
            memcpy(d.second_name, r.second_dir_name, sizeof d.second_name);
    }
}

// The server's record as the recorder holds it now.
int ReadServer(int server, ftp_config* out) {
    *out = ftp_config{};
    if (server < 0 || server >= SIM_FTP_SERVERS || !netsvc_login()) return -1;
    return netsvc().read_ftp(server, out);
}

// The server's record: its edits (and its record as read into as_read, when
// given), else as read, else a read (which sets its directories). from_slot:
// whether the edits gave it.
int LoadServer(ftp_state& s, int server, void* record, void* as_read = nullptr,
               bool* from_slot = nullptr) {
    if (from_slot) *from_slot = false;
    if (server < 0 || server >= SIM_FTP_SERVERS) return -1;
    if (s.edits.load(server + 1, record, nullptr, as_read)) {
        if (from_slot) *from_slot = true;
        return 0;
    }
    ftp_server& f = s.servers[server];
    if (!f.loaded) {
        if (!netsvc_login()) return -1;
        if (const int code = netsvc().read_ftp(server, &f.stored.value); code != 0) return code;
        f.loaded = true;
        TakeDirs(f.dirs, f.stored.value);
    }
    memcpy(record, &f.stored.value, sizeof f.stored.value);
    return 0;
}

void Create(settings_page& s) {
    net_limit(s.page, kAddressId, net_field_chars(sizeof(ftp_config::server)));
    net_limit(s.page, kPortId, kPortChars);
    net_limit(s.page, kUserId, net_field_chars(sizeof(ftp_config::user)));
    net_limit(s.page, kPasswordId, net_field_chars(sizeof(ftp_config::password)));
    net_limit(s.page, kFirstNameId, kDirNameChars);
    net_limit(s.page, kSecondNameId, kDirNameChars);
    fill_option_combo(s.page, kServerChoiceId, kServers, ServerCount(), kNetsetSection);
}

int Load(settings_page& page, int, void* record) {
    ftp_state& s = State(page);
    return LoadServer(s, s.shown, record);
}

// A save's fresh read of the shown server.
int Reread(settings_page& page, int, void* record) {
    return ReadServer(State(page).shown, static_cast<ftp_config*>(record));
}

void ShowName(HWND page, intptr_t id, bool custom, const char* name) {
    if (custom) {
        net_enable(page, id, true);
        char text[sizeof(ftp_config::first_dir_name) + 1] = {};
        memcpy(text, name, sizeof(ftp_config::first_dir_name));
        net_set_text(page, id, text);
    } else {
        net_set_text(page, id, "");
        net_enable(page, id, false);
    }
}

void ShowFirstName(ftp_state& s) {
    ShowName(s.page, kFirstNameId, s.dirs().first == kFirstCustom, s.dirs().first_name);
}

void ShowSecondName(ftp_state& s) {
    ShowName(s.page, kSecondNameId, s.dirs().second == kSecondCustom, s.dirs().second_name);
}

void ShowLevel(HWND page, intptr_t id, const option_entry* rows, int count, int mode) {
    SendDlgItemMessage(page, id, COMBO_RESET_ITEMS, 0, 0);
    net_enable(page, id, true);
    fill_option_combo(page, id, rows, count, kNetsetSection);
    net_combo_select(page, id, mode);
}

void HideLevel(HWND page, intptr_t combo, intptr_t name) {
    SendDlgItemMessage(page, combo, COMBO_RESET_ITEMS, 0, 0);
    net_enable(page, combo, false);
    net_set_text(page, name, "");
    net_enable(page, name, false);
}

void ShowDirStruct(ftp_state& s, int structure) {
    if (structure != kOneLevel && structure != kTwoLevels) {
        HideLevel(s.page, kFirstId, kFirstNameId);
        HideLevel(s.page, kSecondId, kSecondNameId);
        return;
    }
    ShowLevel(s.page, kFirstId, kFirstLevels, static_cast<int>(std::size(kFirstLevels)),
              s.dirs().first);
    ShowFirstName(s);
    if (structure == kTwoLevels) {
        ShowLevel(s.page, kSecondId, kSecondLevels, static_cast<int>(std::size(kSecondLevels)),
                  s.dirs().second);
        ShowSecondName(s);
    } else {
        HideLevel(s.page, kSecondId, kSecondNameId);
    }
}

void EnableFields(ftp_state& s, bool on) {
    for (intptr_t id = kProtocolId; id <= kSecondNameId; ++id)
        enable_labelled_control(s.page, id, on ? 1 : 0);
}

// The fields a used server offers by its structure.
void EnableUsed(ftp_state& s) {
    for (intptr_t id = kProtocolId; id <= kStructureId; ++id)
        enable_labelled_control(s.page, id, 1);
    const ftp_dirs& d = s.dirs();
    if (d.structure == kOneLevel || d.structure == kTwoLevels) {
        enable_labelled_control(s.page, kFirstId, 1);
        if (d.first == kFirstCustom) enable_labelled_control(s.page, kFirstNameId, 1);
    }
    if (d.structure == kTwoLevels) {
        enable_labelled_control(s.page, kSecondId, 1);
        if (d.second == kSecondCustom) enable_labelled_control(s.page, kSecondNameId, 1);
    }
}

void Show(settings_page& page) {
    ftp_state& s = State(page);
    const auto& r = s.record_as<ftp_config>();
    net_combo_select(s.page, kServerChoiceId, s.shown);
    EnableFields(s, true);
    net_show_number(s.page, kPortId, r.port);
    ShowDirStruct(s, s.dirs().structure);
    if (r.enabled == 0) EnableFields(s, false);
}

// The shown text of a name field into the server's kept name.
void KeepName(HWND page, intptr_t id, char* name, size_t size) {
    net_get_text(page, id, name, static_cast<int>(size));
}

void Collect(settings_page& page) {
    ftp_state& s = State(page);
    auto& r = s.record_as<ftp_config>();
    ftp_dirs& d = s.dirs();
    r.port = net_read_number(s.page, kPortId);
    if (SendDlgItemMessage(s.page, kProtocolId, COMBO_GET_CUR_INDEX, 0, 0) < 0)
        r.protocol = kNoProtocol;
    d.structure = r.dir_structure;
    r.first_dir = 0;
    r.second_dir = 0;
    memset(r.first_dir_name, 0, sizeof r.first_dir_name);
    memset(r.second_dir_name, 0, sizeof r.second_dir_name);
    if (d.structure == kOneLevel || d.structure == kTwoLevels) {
        d.first = net_combo_value(s.page, kFirstId);
        r.first_dir = static_cast<uint16_t>(d.first);
        if (d.first == kFirstCustom) {
            KeepName(s.page, kFirstNameId, d.first_name, sizeof d.first_name);
            memcpy(r.first_dir_name, d.first_name, sizeof r.first_dir_name);
        }
    }
    if (d.structure == kTwoLevels) {
        d.second = net_combo_value(s.page, kSecondId);
        r.second_dir = static_cast<uint16_t>(d.second);
        if (d.second == kSecondCustom) {
            KeepName(s.page, kSecondNameId, d.second_name, sizeof d.second_name);
            memcpy(r.second_dir_name, d.second_name, sizeof r.second_dir_name);
        }
    }
}

int WriteServer(ftp_state& s, int server, const ftp_config& config) {
    if (!netsvc_login()) return -1;
    const int code = netsvc().write_ftp(server, &config);
    if (code == 0) {
        s.servers[server].stored.value = config;
        s.servers[server].loaded = true;
    }
    return code;
}

// Writes the shown server (the model laid its edits over a fresh read),
// then the other one when it holds edits, its edits over a fresh read of
// it; a written server is what a later showing starts from.
int Save(settings_page& page, int, const void* record, bool) {
    ftp_state& s = State(page);
    int first = WriteServer(s, s.shown, *static_cast<const ftp_config*>(record));
    for (int server = 0; server < SIM_FTP_SERVERS; ++server) {
        const int slot = server + 1;
        if (server == s.shown || !s.edits.modified(slot)) continue;
        const int code = write_changes(
            sizeof(ftp_config), s.edits.record(slot), s.edits.as_read(slot),
            settings_page_layout(s),
            [server](void* out) { return ReadServer(server, static_cast<ftp_config*>(out)); },
            [&s, server](const void* merged) {
                return WriteServer(s, server, *static_cast<const ftp_config*>(merged));
            });
        if (code == 0) s.edits.clear(slot);
        if (first == 0) first = code;
    }
    if (first == 0) s.edits.clear(s.shown + 1);
    return first;
}

// The shown server's fields go into its slot when they differ from what it
// showed (nothing is written); a server whose edits have no slot cannot be
// left.
int KeepShown(ftp_state& s) {
    collect_rows(s.page, kTable, s.record.data());
    Collect(s);
    if (memcmp(s.as_read.data(), s.record.data(), s.record.size()) == 0) return 0;
    return s.edits.store(s.shown + 1, s.record.data(), s.as_read.data(), true) ? 0 : -1;
}

void OnServer(ftp_state& s) {
    const int chosen = net_combo_value(s.page, kServerChoiceId);
    if (chosen == s.shown || chosen < 0 || chosen >= SIM_FTP_SERVERS) return;
    int code = KeepShown(s);
    wiped_bytes loaded(s.record.size()), as_read(s.record.size());
    bool fromSlot = false;
    if (code == 0) code = LoadServer(s, chosen, loaded.data(), as_read.data(), &fromSlot);
    if (code != 0) {
        net_combo_select(s.page, kServerChoiceId, s.shown);
        settings_page_report(s, code);
        return;
    }
    s.record.swap(loaded);
    s.shown = chosen;
    s.edited = false;
    // A show, no edit: its notifications arrive while the refresh's marker
    // is pending.
    ++s.shows_pending;
    Show(s);
    --s.shows_pending;
    settings_page_refresh(s);
    // What its edits are told from: as the slot kept it, else as shown now.
    if (fromSlot)
        s.as_read.swap(as_read);
    else
        settings_page_take_as_read(s);
    // The other server's edits are still to be applied.
    net_enable(s.page, kPageApplyId, true);
}

void OnStructure(ftp_state& s) {
    ftp_dirs& d = s.dirs();
    if (d.structure != kRootDir && d.first == kFirstCustom)
        KeepName(s.page, kFirstNameId, d.first_name, sizeof d.first_name);
    if (d.structure == kTwoLevels && d.second == kSecondCustom)
        KeepName(s.page, kSecondNameId, d.second_name, sizeof d.second_name);
    d.structure = net_combo_value(s.page, kStructureId);
    ShowDirStruct(s, d.structure);
}

void OnFirst(ftp_state& s) {
    ftp_dirs& d = s.dirs();
    if (d.first == kFirstCustom) KeepName(s.page, kFirstNameId, d.first_name, sizeof d.first_name);
    d.first = net_combo_value(s.page, kFirstId);
    ShowFirstName(s);
}

void OnSecond(ftp_state& s) {
    ftp_dirs& d = s.dirs();
    if (d.second == kSecondCustom)
        KeepName(s.page, kSecondNameId, d.second_name, sizeof d.second_name);
    d.second = net_combo_value(s.page, kSecondId);
    ShowSecondName(s);
}

void OnCommand(settings_page& page, intptr_t id, int code) {
    ftp_state& s = State(page);
    if (net_showing(s)) return;
    const bool changed = code == COMBO_NOTE_CHANGED;
    if (id == kServerChoiceId && changed) {
        OnServer(s);
        return;
    }
    if (id == kEnableId) {
        if (net_checked(s.page, kEnableId))
            EnableUsed(s);
        else
            EnableFields(s, false);
    } else if (id == kProtocolId && changed) {
        net_show_number(s.page, kPortId,
                        netsvc().ftp_default_port(net_combo_value(s.page, kProtocolId)));
    } else if (id == kStructureId && changed) {
        OnStructure(s);
    } else if (id == kFirstId && changed) {
        OnFirst(s);
    } else if (id == kSecondId && changed) {
        OnSecond(s);
    } else if (!((id == kPortId || id == kFirstNameId || id == kSecondNameId) &&
                 net_text_edit(code))) {
        return;
    }
    settings_page_edited(s);
}

} // namespace

const settings_part netset_ftp_part{
    .record_size = sizeof(ftp_config),
    .tab_key = "tab_netset_ftp",
    .rows = kTable,
    .reread = Reread,
    .make_state = make_settings_state<ftp_state>,
    .create = Create,
    .load = Load,
    .show = Show,
    .collect = Collect,
    .save = Save,
    .results = kResults,
    .result_count = std::size(kResults),
    .on_command = OnCommand,
};
