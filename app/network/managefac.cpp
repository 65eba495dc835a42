// The custom stream protocol dialog of the camera pages: the recorder's 16
// custom protocols, one shown at a time, each a name and how the main and
// the sub stream are fetched (stream type, transfer protocol, port, resource
// path). Choosing another entry keeps the shown one in the dialog's table and
// writes nothing; OK and Apply send the whole table, then the shown entry.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/common/captions.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/page_background.h"
#include "app/common/result_rows.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/core/camera_hooks.h"
#include "app/network/managefac.h"
#include "app/network/netset_tabs.h"
#include "app/network/netsvc_fields.h"
#include "app/network/netsvc_source.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/etcfile.h"
#include "ov/message.h"

namespace {

constexpr char kSection[] = "managefac";
constexpr intptr_t kEntryId = 20496;
constexpr intptr_t kNameId = 20497;
constexpr intptr_t kFirstTitleId = 20498;
constexpr intptr_t kMainTitleId = 20504;
constexpr intptr_t kMainOnId = 20505;
constexpr intptr_t kMainTypeId = 20506;
constexpr intptr_t kMainTransferId = 20507;
constexpr intptr_t kMainPortId = 20508;
constexpr intptr_t kMainPathId = 20509;
constexpr intptr_t kSubTitleId = 20510;
constexpr intptr_t kSubOnId = 20511;
constexpr intptr_t kSubTypeId = 20512;
constexpr intptr_t kSubTransferId = 20513;
constexpr intptr_t kSubPortId = 20514;
constexpr intptr_t kSubPathId = 20515;
constexpr intptr_t kExampleId = 20516;
// Enough for 65535.
constexpr int kPortChars = 5;
constexpr int kPortTextSize = 9; // atoi reads at most 8 characters
constexpr int kTitleSize = 64;
constexpr int kExampleSize = 256;
constexpr int kHostSize = 64;
constexpr int kStreamListRows = 32;
constexpr int kMainStream = 0;
constexpr int kSubStream = 1;
// What a missing combo reads as.
constexpr int kNoType = -1;
// Fits the record's one-byte transfer field, so the cast in TakeStream leaves it at 255.
constexpr int kNoTransfer = 255;
constexpr int kExamplePort = 554;
constexpr char kExamplePath[] = "/ch1/main/av_stream";
constexpr char kExampleHostKey[] = "example_url_host";
constexpr char kExampleHostDefault[] = "192.0.2.64";

// Returned by managefac_save itself, before the table is changed or anything is sent.
constexpr int kNameConflict = 0x200264;

constexpr DWORD kTitleStyle = kNetShown | STATIC_TYPE_LEFT;
constexpr DWORD kFootRowStyle = kFootButtonStyle;

const option_entry kTransfers[] = {
    {"transfer_prot_auto", 0}, {"transfer_prot_udp", 1}, {"transfer_prot_over_rtsp", 2}};

constexpr control_row Static(const char* key, intptr_t id) {
    return control_row{key, STATIC_CLASS_NAME, id, kTitleStyle};
}

constexpr control_row Field(const char* key, const char* cls, intptr_t id, DWORD style) {
    return control_row{key, cls, id, style};
}

// The six column titles take the ids 20498 to 20503, directly below kMainTitleId. The main stream
// has plain text where the sub stream has a check box, since managefac_save writes it as on each
// time. Apply starts disabled and is enabled by the first change.
const control_row kRows[] = {
    net_row("no", COMBOBOX_CLASS_NAME, kEntryId, kNetComboStyle),
    net_row("name", EDIT_CLASS_NAME, kNameId, kNetEditStyle),
    Static("stream_title", kFirstTitleId),
    Static("enable_title", kFirstTitleId + 1),
    Static("type_title", kFirstTitleId + 2),
    Static("protocol_title", kFirstTitleId + 3),
    Static("port_title", kFirstTitleId + 4),
    Static("path_title", kFirstTitleId + 5),
    Static("stream_main", kMainTitleId),
    Static("enable_main", kMainOnId),
    Field("type_main", COMBOBOX_CLASS_NAME, kMainTypeId, kNetComboStyle),
    Field("protocol_main", COMBOBOX_CLASS_NAME, kMainTransferId, kNetComboStyle),
    Field("port_main", EDIT_CLASS_NAME, kMainPortId, kNetDigitsStyle),
    Field("path_main", EDIT_CLASS_NAME, kMainPathId, kNetEditStyle),
    Static("stream_sub", kSubTitleId),
    Field("enable_sub", BUTTON_CLASS_NAME, kSubOnId, kNetCheckStyle),
    Field("type_sub", COMBOBOX_CLASS_NAME, kSubTypeId, kNetComboStyle),
    Field("protocol_sub", COMBOBOX_CLASS_NAME, kSubTransferId, kNetComboStyle),
    Field("port_sub", EDIT_CLASS_NAME, kSubPortId, kNetDigitsStyle),
    Field("path_sub", EDIT_CLASS_NAME, kSubPathId, kNetEditStyle),
    Static("example", kExampleId),
    foot_button("apply", kPageApplyId, kFootRowStyle | WSTYLE_DISABLED),
    foot_button("ok", DIALOG_ID_OK, kFootRowStyle),
    foot_button("cancel", DIALOG_ID_CANCEL, kFootRowStyle),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// Codes of a refused save and where each is reported. The port rows also carry the range to name,
// 1 to kPortMax.
const save_result_row kResults[] = {
    {0x200262, kSection, "name", save_box::valid_wanted, kNameId},
    {0x200263, kSection, "name", save_box::name_hint, kNameId},
    {kNameConflict, kSection, "err_name_confict", save_box::information, kNameId},
    {0x200265, kSection, "port_main", save_box::range, kMainPortId, 1, kPortMax},
    {0x200266, kSection, "err_path", save_box::information, kMainPathId},
    {0x200267, kSection, "err_type", save_box::information, kMainTypeId},
    {0x200268, kSection, "port_sub", save_box::range, kSubPortId, 1, kPortMax},
    {0x200269, kSection, "err_path", save_box::information, kSubPathId},
    {0x20026A, kSection, "err_type", save_box::information, kSubTypeId},
};

// The fields of one stream in the dialog.
struct stream_ids {
    // One set per stream lets ShowStream and TakeStream serve both.
    intptr_t type, transfer, port, path;
};
constexpr stream_ids kMain{kMainTypeId, kMainTransferId, kMainPortId, kMainPathId};
constexpr stream_ids kSub{kSubTypeId, kSubTransferId, kSubPortId, kSubPathId};

// Turns a control that does not exist into HWND_INVALID, so callers have one value to test.
HWND Item(HWND dialog, intptr_t id) {
    const HWND h = GetDlgItem(dialog, id);
    return IsWindow(h) ? h : HWND_INVALID;
}

// Item values run from 0 and index the table, while the text counts from 1: entry 0 reads as the
// caption followed by 1. Without a caption the items are blank but can still be chosen.
void FillEntries(HWND dialog) {
    SendDlgItemMessage(dialog, kEntryId, COMBO_RESET_ITEMS, 0, 0);
    const char* caption = find_caption(kSection, "custom_fac_title");
    for (int i = 0; i < SIM_CUSTOM_PROTOCOLS; ++i) {
        char text[kTitleSize] = "";
        if (caption) snprintf(text, sizeof text, "%s %d", caption, i + 1);
        SendDlgItemMessage(dialog, kEntryId, COMBO_ADD_STRING, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
    }
}

void FillTypes(HWND dialog, intptr_t id, int kind) {
    SendDlgItemMessage(dialog, id, COMBO_RESET_ITEMS, 0, 0);
    mode_list_entry list[kStreamListRows]{};
    // The list was emptied first, so a refusal leaves no choices from an earlier fill.
    if (netsvc().stream_protocols(list, kind) != 0) return;
    for (const mode_list_entry& e : list) {
        // Rows with id -1 hold no protocol.
        if (e.id == -1) continue;
        // The recorder's text may fill its field, so the copy has one more byte for the
        // terminator.
        char text[sizeof e.text + 1] = {};
        memcpy(text, e.text, sizeof e.text);
        SendDlgItemMessage(dialog, id, COMBO_ADD_STRING, static_cast<WPARAM>(e.id),
                           reinterpret_cast<LPARAM>(text));
    }
}

void FillTransfers(HWND dialog, intptr_t id) {
    SendDlgItemMessage(dialog, id, COMBO_RESET_ITEMS, 0, 0);
    fill_option_combo(dialog, id, kTransfers, static_cast<int>(std::size(kTransfers)), "typecfg");
}

void ShowExample(HWND dialog) {
    const char* caption = find_caption(kSection, "example");
    if (!caption) return;
    char host[kHostSize] = "";
    // A setting that is present but empty falls back to the default host as well.
    if (sim_get_setting(kExampleHostKey, host, sizeof host) != ETC_OK || host[0] == '\0')
        snprintf(host, sizeof host, "%s", kExampleHostDefault);
    char text[kExampleSize];
    snprintf(text, sizeof text, "%s\nrtsp://%s:%d%s", caption, host, kExamplePort, kExamplePath);
    net_set_text(dialog, kExampleId, text);
}

void EnableSub(HWND dialog, bool on) {
    // Relies on the four sub stream ids, 20512 to 20515, being consecutive.
    for (intptr_t id = kSubTypeId; id <= kSubPathId; ++id)
        net_enable(dialog, id, on);
}

// path is passed as a reference to the array, so sizeof gives 256 here; as a pointer it would give
// the pointer's size and cut the copy short. The local buffer adds a byte for a path without a
// terminator.
void ShowStream(HWND dialog, const stream_ids& ids, int32_t type, uint8_t transfer, uint32_t port,
                const char (&path)[256]) {
    net_combo_select(dialog, ids.type, type);
    net_combo_select(dialog, ids.transfer, transfer);
    net_show_unsigned(dialog, ids.port, port);
    char text[sizeof path + 1] = {};
    memcpy(text, path, sizeof path);
    net_set_text(dialog, ids.path, text);
}

// Tells a missing combo apart from one that is there, whose own value is returned unchanged.
int ComboOr(HWND dialog, intptr_t id, int missing) {
    return Item(dialog, id) == HWND_INVALID ? missing : net_combo_value(dialog, id);
}

// The reverse of ShowStream, writing straight into the entry's members. An empty port box reads as
// 0, and no range is checked here: the recorder refuses the port and kResults names the range.
void TakeStream(HWND dialog, const stream_ids& ids, int32_t* type, uint8_t* transfer,
                uint32_t* port, char (&path)[256]) {
    *type = ComboOr(dialog, ids.type, kNoType);
    *transfer = static_cast<uint8_t>(ComboOr(dialog, ids.transfer, kNoTransfer));
    char text[kPortTextSize];
    net_get_text(dialog, ids.port, text, sizeof text);
    *port = static_cast<uint32_t>(atoi(text));
    net_get_text(dialog, ids.path, path, sizeof path);
}

} // namespace

// Shows entry s.shown, reading it from the recorder the first time. Once loaded is set, the table
// is the source, so edits that managefac_save kept there are not overwritten when the user comes
// back to the entry.
void managefac_show_entry(HWND dialog, managefac_state& s) {
    const int i = s.shown;
    if (!s.loaded[i]) {
        // Read into a local first, so a failed read cannot leave half an entry in the table.
        // loaded then stays 0, and the next showing asks again.
        custom_protocol_entry read{};
        if (netsvc_login() && netsvc().read_protocol(i, &read) == 0) {
            s.table[i] = read;
            s.loaded[i] = 1;
        }
        // An entry the recorder did not give shows as the table holds it,
        // never with the fields of the entry shown before.
    }
    const custom_protocol_entry& e = s.table[i];
    char name[sizeof e.name + 1] = {};
    memcpy(name, e.name, sizeof e.name);
    net_set_text(dialog, kNameId, name);
    ShowStream(dialog, kMain, e.main_type, e.main_transfer, e.main_port, e.main_path);
    net_set_check(dialog, kSubOnId, e.sub_on == 1);
    // The sub fields are enabled while they are filled and disabled afterwards if the stream is
    // off; their values stay visible in either case.
    EnableSub(dialog, true);
    ShowStream(dialog, kSub, e.sub_type, e.sub_transfer, e.sub_port, e.sub_path);
    if (e.sub_on != 1) EnableSub(dialog, false);
}

// Takes the shown fields into the table and, unless switch_only is set, sends them. Returns 0, -1
// without a login, kNameConflict, or the recorder's code. When the login or the name check fails,
// the table is unchanged; when sending fails, it already holds the new values, so a second Apply
// sends them again.
int managefac_save(HWND dialog, managefac_state& s, bool switch_only) {
    // Needed for a mere switch too: without a login the user cannot leave the entry.
    if (!netsvc_login()) return -1;
    // The entry's bytes that the dialog does not show stay as they are.
    custom_protocol_entry e = s.table[s.shown];
    net_get_text(dialog, kNameId, e.name, sizeof e.name);
    // The hook may be unset; the name is then not checked. Its length is passed along because the
    // name is counted with a bound.
    const auto used = area_camera().is_protocol_name_used;
    if (used && used(e.name, static_cast<int>(strnlen(e.name, sizeof e.name)), s.shown))
        return kNameConflict;
    e.main_on = 1;
    TakeStream(dialog, kMain, &e.main_type, &e.main_transfer, &e.main_port, e.main_path);
    e.sub_on = net_checked(dialog, kSubOnId) ? 1 : 0;
    // With the sub stream off its fields are not read, so the entry keeps its earlier sub settings
    // for when it is switched on again.
    if (e.sub_on) TakeStream(dialog, kSub, &e.sub_type, &e.sub_transfer, &e.sub_port, e.sub_path);
    // Kept before anything is sent, so that the table holds what is shown.
    s.table[s.shown] = e;
    // Without this mark, coming back to an entry whose first read had failed would read it again
    // over the kept edits.
    s.loaded[s.shown] = 1;
    if (switch_only) return 0;
    // A refusal of the table ends the save before the single entry is sent.
    if (const int code = netsvc().write_protocols(s.table); code != 0) return code;
    return netsvc_login() ? netsvc().write_protocol(s.shown, &e) : -1;
}

namespace {

void Report(HWND dialog, int code) {
    if (code != 0) report_result(dialog, kResults, code);
}

// The order matters: the rows must exist before limits and lists are set on them, and the combos
// must be filled before managefac_show_entry selects values in them.
void Init(HWND dialog, managefac_state& s) {
    s.shown = 0;
    memset(s.table, 0, sizeof s.table);
    memset(s.loaded, 0, sizeof s.loaded);
    // The first entry as the recorder has it; it counts as loaded only once
    // it is shown.
    if (netsvc_login()) netsvc().read_protocol(0, &s.table[0]);
    create_rows(dialog, kTable);
    // One less than the field's size, which leaves room for the terminator; the path limit below
    // is made the same way.
    net_limit(dialog, kNameId, static_cast<int>(sizeof s.table[0].name) - 1);
    for (const stream_ids& ids : {kMain, kSub}) {
        net_limit(dialog, ids.port, kPortChars);
        net_limit(dialog, ids.path, static_cast<int>(sizeof s.table[0].main_path) - 1);
    }
    FillEntries(dialog);
    net_combo_select(dialog, kEntryId, s.shown);
    FillTypes(dialog, kMainTypeId, kMainStream);
    FillTypes(dialog, kSubTypeId, kSubStream);
    FillTransfers(dialog, kMainTransferId);
    FillTransfers(dialog, kSubTransferId);
    managefac_show_entry(dialog, s);
    ShowExample(dialog);
    SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
}

// Keeps the entry on show before turning to the chosen one. Going from entry 0 to entry 3, the
// fields are saved into table[0] while shown is still 0; then shown becomes 3 and that entry is
// read or taken from the table.
void OnEntry(HWND dialog, managefac_state& s) {
    const int chosen = net_combo_value(dialog, kEntryId);
    // A value outside the table would index past it, and choosing the same entry again needs no
    // work.
    if (chosen < 0 || chosen >= SIM_CUSTOM_PROTOCOLS || chosen == s.shown) return;
    if (const int code = managefac_save(dialog, s, true); code != 0) {
        Report(dialog, code);
        // The combo has already moved, so it is set back to the entry whose fields are still on
        // show.
        net_combo_select(dialog, kEntryId, s.shown);
        return;
    }
    // Changed after the save, which stores by s.shown; set earlier, the old fields would land in
    // the new entry.
    s.shown = chosen;
    managefac_show_entry(dialog, s);
    // The kept entry has not been sent yet, so Apply has to be available even if nothing was
    // typed.
    net_enable(dialog, kPageApplyId, true);
}

void OnCommand(HWND dialog, managefac_state& s, intptr_t id, int code) {
    switch (id) {
        case DIALOG_ID_CANCEL:
            // Closes without saving: entries kept in the table by switching are dropped with the
            // state.
            SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
            return;
        case DIALOG_ID_OK:
            // A failed save is reported and leaves the dialog open with its fields, so the input
            // can be corrected.
            if (const int result = managefac_save(dialog, s, false); result != 0)
                Report(dialog, result);
            else
                SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
            return;
        case kPageApplyId:
            if (const int result = managefac_save(dialog, s, false); result != 0)
                Report(dialog, result);
            else
                net_enable(dialog, kPageApplyId, false);
            return;
        case kEntryId:
            if (code == COMBO_NOTE_CHANGED) OnEntry(dialog, s);
            return;
        case kSubOnId:
            // The sub fields follow the box at once; their contents are kept when it is cleared.
            EnableSub(dialog, net_checked(dialog, kSubOnId));
            net_enable(dialog, kPageApplyId, true);
            return;
        default:
            break;
    }
    // Edit boxes count when typed in and combos when their choice changes; other notifications,
    // such as focus moves, do not enable Apply. The entry combo is dealt with above.
    const bool typed =
        code == EDIT_NOTE_TYPED && (id == kNameId || id == kMainPortId || id == kMainPathId ||
                                    id == kSubPortId || id == kSubPathId);
    const bool chosen = code == COMBO_NOTE_CHANGED && (id == kMainTypeId || id == kMainTransferId ||
                                                       id == kSubTypeId || id == kSubTransferId);
    if (typed || chosen) net_enable(dialog, kPageApplyId, true);
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_page_background};

LRESULT managefac_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    // May be null when no state is attached to the window, hence the test before each use.
    managefac_state* s = window_state<managefac_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (s) Init(dialog, *s);
            return 0;
        case WMSG_COMMAND:
            // The low word holds the control's id, the high word its notification code.
            if (s) OnCommand(dialog, *s, LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            break;
    }
    // Everything not returned above goes on to the shared modal dialog handling, including the
    // WMSG_CLOSE that OnCommand sends.
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_managefac", managefac_proc};

} // namespace

extern "C" int managefac_create(HWND parent) {
    // Kept on the heap because of its size: the table has 16 entries with two 256-byte paths each,
    // 8192 bytes for the paths alone. It must outlive the dialog, which works on it by reference,
    // and is freed when run_modal_dialog returns.
    auto state = std::make_unique<managefac_state>();
    run_modal_dialog(kDialog, parent, *state);
    // The result does not tell whether anything was saved.
    return 0;
}
