// The port mapping dialog: the external port of one port type, submitted to
// the recorder; the dialog stays open until it is cancelled.
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iterator>

#include "app/common/dialog_background.h"
#include "app/common/foot_buttons.h"
#include "app/common/message_box.h"
#include "app/common/modal_dialog.h"
#include "app/common/network_source.h"
#include "app/common/result_rows.h"
#include "app/common/window_state.h"
#include "app/common/window_tail.h"
#include "app/network/netset_tabs.h"
#include "app/network/upnpset.h"
#include "ov/ctrl/static.h"
#include "ov/dialog.h"
#include "ov/message.h"

namespace {

// Lets the user change the external port of one UPnP port type. upnpportset_create keeps the state
// on its own stack and hands the port type to the dialog as the init parameter. The init message
// stores the type, builds the rows and fills them from the recorder's record. OK sends the typed
// number straight to the recorder and shows the answer as a message box, without going through the
// UPnP tab's record, so the tab has to read the ports again afterwards.
constexpr char kSection[] = "upnpportset";
constexpr intptr_t kTypeId = 20656;
constexpr intptr_t kPortId = 20657;
// Five digits hold 65535 but also let 99999 through, so the length alone does not keep the port in
// range; the 0x200259 answer covers that.
constexpr int kPortChars = 5;
constexpr int kTextSize = 64;

struct upnpportset_state {
    int port_type = 0;
};

const control_row kRows[] = {
    net_row("porttype", STATIC_CLASS_NAME, kTypeId, kNetShown | STATIC_TYPE_EDIT_FRAMED_TEXT),
    net_row("port_ex", EDIT_CLASS_NAME, kPortId, kNetDigitsStyle),
    foot_button("ok", DIALOG_ID_OK),
    foot_button("cancel", DIALOG_ID_CANCEL),
};
constexpr row_table kTable = row_table_of(kSection, kRows);

// The two port answers carry the id of the port field, and the range row also carries the bounds
// its text needs. The kAnyOtherResult row takes the codes that have no row of their own.
const save_result_row kResults[] = {
    {0x200258, "upnpset", "upnp_err_port_conflict", save_box::information, kPortId},
    {0x200259, kSection, "port_ex", save_box::range, kPortId, 1, 65535},
    {kAnyOtherResult, "upnpset", "upnp_err", save_box::error},
};

void Load(HWND dialog, const upnpportset_state& s) {
    char text[kTextSize];
    upnp_port_caption(s.port_type, text, sizeof text);
    net_set_text(dialog, kTypeId, text);
    net_limit(dialog, kPortId, kPortChars);
    upnp_config config{};
    unsigned char raw[SIM_UPNP_RECORD_SIZE] = {};
    network().read_upnp(raw);
    // The config starts SIM_UPNP_RECORD_SKIP bytes into the raw record, so it is copied out from
    // there and not read in place.
    memcpy(&config, raw + SIM_UPNP_RECORD_SKIP, sizeof config);
    // Types 1 to 4 index ports[0] to ports[3]. Another type leaves the port field unfilled and
    // never reaches the array.
    if (s.port_type < kUpnpPortWeb || s.port_type > kUpnpPortHttps) return;
    // The external port is the upper half of the entry: 0x1F900000 >> 16 is 0x1F90, shown as 8080.
    snprintf(text, sizeof text, "%d", static_cast<int>(config.ports[s.port_type - 1] >> 16));
    net_set_text(dialog, kPortId, text);
}

void Ok(HWND dialog, const upnpportset_state& s) {
    char text[kTextSize];
    net_get_text(dialog, kPortId, text, sizeof text);
    // An empty field gives 0 from atoi and is sent like any other number; the recorder's answer
    // decides which box appears.
    upnpportset_report_result(dialog, network().write_upnp_port(s.port_type, atoi(text)));
}

constexpr window_tail kTail{window_kind::modal_dialog, paint_dialog_background};

LRESULT upnpportset_proc(HWND dialog, int message, WPARAM wParam, LPARAM lParam) {
    upnpportset_state* s = window_state<upnpportset_state>(dialog);
    switch (message) {
        case WMSG_INIT_DIALOG:
            if (!s) break;
            s->port_type = static_cast<int>(lParam);
            create_rows(dialog, kTable);
            Load(dialog, *s);
            // Focus can go to Cancel only now, because create_rows has just made the buttons.
            SetFocusChild(GetDlgItem(dialog, DIALOG_ID_CANCEL));
            return 0;
        case WMSG_COMMAND:
            if (LOWORD(wParam) == DIALOG_ID_CANCEL) {
                // Cancel only asks for the close: WMSG_CLOSE comes back to this procedure, has no
                // case here and so reaches window_tail_proc.
                SendNotifyMessage(dialog, WMSG_CLOSE, 0, 0);
            } else if (LOWORD(wParam) == DIALOG_ID_OK && s) {
                Ok(dialog, *s);
            }
            return 0;
        default:
            break;
    }
    return window_tail_proc(kTail, dialog, message, wParam, lParam);
}

constexpr modal_dialog kDialog{kSection, "win_upnpportset", upnpportset_proc};

} // namespace

// Every answer of the port write has its box, 0 too: the recorder answers
// its own success code.
void upnpportset_report_result(HWND page, int code) {
    if (const save_result_row* row = find_result_row(kResults, std::size(kResults), code))
        show_result_row(page, *row);
}

int upnpportset_create(HWND page, int port_type) {
    upnpportset_state state{};
    run_modal_dialog(kDialog, page, state, -1, port_type);
    return 0;
}
