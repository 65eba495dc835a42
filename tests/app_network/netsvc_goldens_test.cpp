// The service tabs of the network page, the custom stream protocol dialog
// and the hot-spare page as a user sees them, in English and in Chinese, on
// a recorder that offers every one of them (FTP, SIP and the hot spare are
// absent from the simulated model).
#include <functional>
#include <string>

#include "app/core/network_hooks.h"
#include "support/golden.h"
#include "tests/app_network/netsvc_fixture.h"

namespace netsvc_test {
namespace {

// Paints a window and then, recursively, its visible children. Only the outermost call erases by
// default; children pass FALSE. A hidden child is skipped with its whole subtree.
void PaintShown(HWND window, BOOL erase = TRUE) {
    UpdateWindow(window, erase);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        if (GetWindowStyle(h) & WSTYLE_VISIBLE) PaintShown(h, FALSE);
}

class NetsvcGoldensTest : public NetsvcTest {
  protected:
    void SetUp() override {
        NetsvcTest::SetUp();
        // Has to follow the base SetUp, whose Install replaces the double with fresh values.
        StoreRecords();
    }
    // Records that fill the fields as a configured recorder would.
    static void StoreRecords() {
        email_config& e = Double().email;
        // With authentication and the picture attachment on, the account and interval boxes are
        // shown enabled rather than greyed.
        e.auth_on = 1;
        strcpy(e.user, "alarm");
        strcpy(e.password, "secret");
        strcpy(e.server, "mail.example.org");
        e.port = 25;
        strcpy(e.sender_name, "Recorder");
        strcpy(e.sender_address, "recorder@example.org");
        strcpy(e.receivers[0].name, "Guard");
        strcpy(e.receivers[0].address, "guard@example.org");
        e.attach_picture = 1;
        e.picture_interval = 2;
        ftp_config& f = Double().ftp[0];
        f.enabled = 1;
        f.protocol = 1;
        strcpy(f.server, "ftp.example.org");
        f.port = 21;
        strcpy(f.user, "pictures");
        strcpy(f.password, "secret");
        f.dir_structure = 2;
        // First level 4 is the custom choice that displays first_dir_name; second level 1 is not
        // custom, so the picture shows one filled and one empty name box.
        f.first_dir = 4;
        strcpy(f.first_dir_name, "site-a");
        f.second_dir = 1;
        snmp_config& n = Double().snmp;
        n.enabled = 1;
        n.version = 2;
        n.port = 161;
        strcpy(n.read_community, "public");
        strcpy(n.write_community, "private");
        strcpy(n.trap_address, "192.0.2.20");
        n.trap_port = 162;
        sip_config& p = Double().sip;
        strcpy(p.server_id, "34020000002000000001");
        p.port = 5060;
        strcpy(p.password, "secret");
        p.heartbeat_cycle = 60;
        p.heartbeat_count = 3;
        p.auto_add = 1;
        custom_protocol_entry& c = Double().protocols[0];
        strcpy(c.name, "Cam");
        c.main_type = 1;
        c.main_transfer = 1;
        c.main_port = 554;
        strcpy(c.main_path, "/ch1/main/av_stream");
        hot_spare_record& h = Double().spare;
        h.enabled = 1;
        strcpy(h.address, "192.0.2.30");
        strcpy(h.password, "secret");
    }
    // Takes a function rather than a finished image because each picture must be made after the
    // restart in its language. The golden's name gets the suffix, so "netset_ftp" is compared as
    // "netset_ftp_en" and then "netset_ftp_zh".
    void Expect(const std::string& name, const std::function<ov_test::RgbImage()>& shot) {
        for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
            SCOPED_TRACE(suffix);
            DropLiveView();
            RestartIn(language);
            LogIn(frames_test::kAdmin);
            // The earlier live view was dropped above, so a new host is needed before shot runs,
            // as the shots open their windows over live_.
            live_ = MakeHost(RECT{0, 0, 1024, 768});
            Recorder(kServiceTabs);
            ov_test::ExpectMatchesGolden(name + suffix, shot());
        }
    }
    // The page of the system frame's entry, on its tab.
    ov_test::RgbImage Page(int entry, int tab) {
        ov_test::RgbImage image;
        // Looked up anew in each step, because the page does not exist until OpenFrame below has
        // created it.
        const auto page = [] { return kSystemArea.state->page; };
        Steps().push_back([] {});
        // Switching the tab, painting and taking the picture are separate steps, queued before the
        // frame opens.
        Steps().push_back([&] {
            SendDlgItemMessage(page(), kPageSheetId, SHEET_SET_ACTIVE_INDEX,
                               static_cast<WPARAM>(tab), 0);
        });
        Steps().push_back([&] {
            UpdateWindow(kSystemArea.state->frame, TRUE);
            PaintShown(page());
        });
        Steps().push_back([&] {
            image = ov_test::PagePicture(page());
            // The last step closes the frame once the picture is taken.
            SendMessage(kSystemArea.state->frame, WMSG_CLOSE, 0, 0);
        });
        OpenFrame(kSystemArea, entry);
        // The steps refer to locals of this function, so none may stay queued after it returns.
        Steps().clear();
        return image;
    }
};

TEST_F(NetsvcGoldensTest, TheServiceTabs) {
    // Tabs of this recorder: TCP/IP, platform, DDNS, NTP, e-mail, FTP, SNMP, SIP, more.
    const std::pair<int, const char*> tabs[] = {
        {4, "netset_email"}, {5, "netset_ftp"}, {6, "netset_snmp"}, {7, "netset_sip"}};
    for (const auto& [index, name] : tabs) {
        SCOPED_TRACE(name);
        // The index is copied into a capture of its own because a structured binding cannot be
        // captured by name in every language version.
        Expect(name, [&, index = index] { return Page(kNetsetEntry, index); });
    }
}

TEST_F(NetsvcGoldensTest, TheCustomProtocolDialogAndTheHotSparePage) {
    Expect("managefac", [&] {
        ov_test::RgbImage image;
        // Queued before the dialog is opened; it finds the dialog as the last window hosted by
        // live_, then cancels it after the picture.
        Steps().push_back([&] {
            const HWND dialog = LastHosted(live_);
            PaintShown(dialog);
            image = ov_test::PagePicture(dialog);
            SendMessage(dialog, WMSG_COMMAND, DIALOG_ID_CANCEL, 0);
        });
        PostNextStep(live_);
        area_network().open_custom_protocols(live_);
        ov_test::Settle();
        Steps().clear();
        return image;
    });
    Expect("clientspareset", [&] { return Page(kSpareEntry, 0); });
}

} // namespace
} // namespace netsvc_test
