// The service tabs, the custom protocol dialog and the hot-spare page on a
// real window under Xvfb, once in each language: System -> Network opens the
// page on a recorder that offers every tab; on each service tab a field is
// edited and Apply pressed, the simulated recorder refuses the save, its box
// shows and Esc on the X keyboard closes it. The protocol dialog and the
// hot-spare page (System -> Hot Spare) go the same way. Screenshots are kept
// in <build>/test-artifacts/screens.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/network_hooks.h"
#include "support/image_files.h"
#include "support/wait.h"
#include "tests/app_network/netsvc_fixture.h"
#include "tests/host/xvfb_support.h"

namespace netsvc_test {
namespace {

constexpr const char* kChildMark = "OV_NETSVC_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_NETSVC_XVFB_LANGUAGE";
constexpr const char* kChildTest = "NetsvcXvfbChild.WalksTheServicePages";
constexpr int kReadMs = 60000;

// Where the walk stops for a box: the page's tab index and what it edits
// (the SIP tab its heartbeat, which the zeroed record holds out of range).
struct Edit {
    intptr_t field;
    const char* text;
};
struct Stop {
    const char* name;
    int tab;
    Edit edits[2];
};
constexpr Stop kTabStops[] = {{"email", 4, {{20349, "mail.example.org"}, {20350, "25"}}},
                              {"ftp", 5, {{20371, "ftp.example.org"}, {20373, "pictures"}}},
                              {"snmp", 6, {{20387, "public"}, {20389, "192.0.2.20"}}},
                              {"sip", 7, {{20403, "60"}, {20404, "3"}}}};

class NetsvcXvfbChild : public NetsvcTest {
  protected:
    void SetUp() override {
        if (!getenv(kChildMark)) GTEST_SKIP() << "started by NetsvcXvfb";
        NetsvcTest::SetUp();
        Remove(); // the simulated recorder answers
        const char* language = getenv(kLanguageVar);
        DropLiveView();
        RestartIn(language ? atoi(language) : 1);
        LogIn(frames_test::kAdmin);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Recorder(kServiceTabs);
    }
    // A message box over the owner, its frame or its dialog; 0 when none.
    HWND Box() const {
        const HWND top = TopDialog();
        if (!top || top == LastHosted(live_) || top == kSystemArea.state->frame) return 0;
        return top;
    }
    // A step that waits (coming back) for the box, paints it and tells the
    // parent.
    std::function<void()> AtBox(const std::string& name) {
        return [this, name] {
            const HWND box = Box();
            if (!box) {
                Steps().push_front(AtBox(name));
                return;
            }
            ov_test::PaintPage(GetMainWindowHandle(live_));
            ov_test::PaintPage(box);
            xvfb_test::ReportToParent(("box " + name).c_str());
        };
    }
    // A step that waits (coming back) until the box is gone; then tells the
    // parent.
    std::function<void()> AfterBox(const std::string& name) {
        return [this, name] {
            if (Box()) {
                Steps().push_front(AfterBox(name));
                return;
            }
            xvfb_test::ReportToParent(("closed " + name).c_str());
        };
    }
};

// Run only as the child of the tests below.
TEST_F(NetsvcXvfbChild, WalksTheServicePages) {
    const auto page = [] { return kSystemArea.state->page; };
    const auto tab = [page](int index) {
        return static_cast<HWND>(SendDlgItemMessage(page(), kPageSheetId, SHEET_GET_PAGE,
                                                    static_cast<WPARAM>(index), 0));
    };
    Steps().push_back([] { xvfb_test::ReportToParent(); });
    for (const Stop& s : kTabStops) {
        Steps().push_back([&, s] {
            SendDlgItemMessage(page(), kPageSheetId, SHEET_SET_ACTIVE_INDEX,
                               static_cast<WPARAM>(s.tab), 0);
            for (const Edit& e : s.edits)
                Type(tab(s.tab), e.field, e.text);
            ov_test::PaintPage(page());
            PostMessage(tab(s.tab), WMSG_COMMAND, kPageApplyId, 0);
        });
        Steps().push_back(AtBox(s.name));
        Steps().push_back(AfterBox(s.name));
    }
    Steps().push_back([] { SendMessage(kSystemArea.state->frame, WMSG_CLOSE, 0, 0); });
    OpenFrame(kSystemArea, kNetsetEntry);
    Steps().clear();

    // The hot spare: the spare set without its password.
    Steps().push_back([&] {
        const HWND spare = tab(0);
        Click(spare, 24579, true);
        ov_test::PaintPage(page());
        PostMessage(spare, WMSG_COMMAND, kPageApplyId, 0);
    });
    Steps().push_back(AtBox("spare"));
    Steps().push_back(AfterBox("spare"));
    Steps().push_back([] { SendMessage(kSystemArea.state->frame, WMSG_CLOSE, 0, 0); });
    OpenFrame(kSystemArea, kSpareEntry);
    Steps().clear();

    // The protocol dialog over the owner: Apply refused, then Cancel.
    Steps().push_back([this] {
        const HWND dialog = LastHosted(live_);
        Type(dialog, 20497, "Cam");
        ov_test::PaintPage(dialog);
        PostMessage(dialog, WMSG_COMMAND, kPageApplyId, 0);
    });
    Steps().push_back(AtBox("managefac"));
    Steps().push_back(AfterBox("managefac"));
    Steps().push_back(
        [this] { SendMessage(LastHosted(live_), WMSG_COMMAND, DIALOG_ID_CANCEL, 0); });
    PostNextStep(live_);
    area_network().open_custom_protocols(live_);
    Steps().clear();
    ov_test::WaitToBeEnded(xvfb_test::kChildLifeBound);
}

void Walk(const char* language, const char* suffix) {
    using namespace xvfb_test;
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    Child server;
    const std::string display = StartXvfb(&server);
    ASSERT_FALSE(display.empty()) << "Xvfb did not report its display";
    Child app;
    setenv(kLanguageVar, language, 1);
    const bool started = StartChildOf(kChildTest, display, kChildMark, &app);
    unsetenv(kLanguageVar);
    ASSERT_TRUE(started) << "the child did not start";
    const std::string id = HostWindowId(display);
    ASSERT_FALSE(id.empty()) << "no window titled VorGUI";
    const auto shoot = [&](const std::string& name) {
        Screenshot shot;
        ASSERT_TRUE(ShootWindow(display, id, testing::TempDir() + name + ".xwd", &shot));
        ov_test::RgbImage image(shot.width, shot.height);
        image.pixels = shot.rgb;
        const std::string png = ov_test::ArtifactDir("screens") + "/" + name + ".png";
        ASSERT_TRUE(ov_test::WriteFileBytes(png, ov_test::Png(image)));
        printf("screenshot: %s\n", png.c_str());
    };
    const std::string escape =
        "DISPLAY=" + display + " xdotool mousemove --window " + id + " 5 5 key Escape";
    for (const char* stop : {"email", "ftp", "snmp", "sip", "spare", "managefac"}) {
        SCOPED_TRACE(stop);
        ASSERT_EQ(ReadLine(app.out, kReadMs), std::string("box ") + stop);
        shoot(std::string("netsvc_") + stop + suffix);
        ASSERT_EQ(system(escape.c_str()), 0);
        ASSERT_EQ(ReadLine(app.out, kReadMs), std::string("closed ") + stop);
    }
}

TEST(NetsvcXvfbEnglish, EachServicePageTellsTheRecordersAnswerAndEscClosesIt) {
    if (getenv(kChildMark)) GTEST_SKIP();
    Walk("1", "_en");
}

TEST(NetsvcXvfbChinese, EachServicePageTellsTheRecordersAnswerAndEscClosesIt) {
    if (getenv(kChildMark)) GTEST_SKIP();
    Walk("2", "_zh");
}

} // namespace
} // namespace netsvc_test
