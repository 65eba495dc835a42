// The result pages' export buttons: nothing chosen, an empty selection, the
// plate-information-only export, and the backup right per channel (missing
// for some entries: the question; for all: the permission box).
#include <cstring>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/search/export_dialog.h"
#include "app/search/face_export.h"
#include "app/search/face_results.h"
#include "ov/ctrl/button.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "sim/device.h"
#include "support/menu_frame_fixture.h"

namespace frames_test {
namespace {

constexpr DWORD kCheckBox = WSTYLE_CHILD | WSTYLE_VISIBLE | 0x3;
constexpr int kBackupSet = 7; // the backup right's channel set

// What opened over the page: a box's text or the export dialog's title.
struct Shown {
    std::string text;
    bool exportDialog = false;
};

class FaceExportTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(Recorder{.analog = 4, .ip = 4});
        faceresult_exports() = faceresult_export_state{};
    }
    void TearDown() override {
        faceresult_exports() = faceresult_export_state{};
        export_kind = kExportKindResults;
        FrameTest::TearDown();
    }
    // The boxes of the page: 1 checked, 0 not, -1 absent.
    void Boxes(int pictures, int records, int plates) {
        const struct {
            intptr_t id;
            int state;
        } boxes[] = {{kFaceExportPicturesId, pictures},
                     {kFaceExportRecordsId, records},
                     {kFaceExportPlateInfoId, plates}};
        int x = 10;
        for (const auto& b : boxes) {
            if (const HWND old = GetDlgItem(live_, b.id); IsWindow(old)) DestroyWindow(old);
            if (b.state < 0) continue;
            const HWND box =
                CreateWindowEx(BUTTON_CLASS_NAME, "", kCheckBox, 0, b.id, x, 10, 20, 20, live_, 0);
            SendMessage(box, BUTTON_SET_CHECK, static_cast<WPARAM>(b.state), 0);
            x += 30;
        }
    }
    // A user whose backup right covers only the given channels.
    static void LogInWithBackupOn(const std::vector<int>& channels) {
        user_record user{};
        std::strcpy(user.name, "operator");
        user.rights = kRightLocalBackup;
        for (int c : channels)
            big_bit_set(&user.channel_rights[kBackupSet], c - 1);
        ASSERT_EQ(sim_set_user_record(kSlotUser, &user), 0);
        set_display_login(MainDisplayIndex, kSlotUser, 1);
    }
    static void Choose(int t, const std::vector<int>& channels) {
        int index = 0;
        for (int c : channels) {
            result_item item{};
            item.channel = static_cast<uint16_t>(c);
            selection_add(faceresult_exports().selections[t], index++, item);
        }
    }
    // Runs press; what opened over the page, closed again (a question is
    // answered no).
    Shown Press(const std::function<void()>& press) {
        Shown shown;
        Steps().push_back([&] {
            const HWND w = GetActiveWindow();
            if (!IsWindow(w) || w == live_) return;
            if (IsWindow(GetDlgItem(w, kExportBackupId))) {
                shown.exportDialog = true;
                SendMessage(w, WMSG_CLOSE, 0, 0);
                return;
            }
            HWND text = 0;
            for (HWND h = GetNextChild(w, 0); h && h != HWND_INVALID; h = GetNextChild(w, h))
                text = h;
            if (const char* c = text ? GetWindowCaption(text) : nullptr) shown.text = c;
            SendMessage(w, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        });
        PostNextStep(live_);
        press();
        Pump();
        Steps().clear();
        return shown;
    }
};

TEST_F(FaceExportTest, TheBoxesSayWhatIsExported) {
    const std::string none = find_caption("commons", "export_selectnone_hint");
    const std::string noFile = find_caption("faceresult", "export_err_nofile");
    struct Case {
        const char* name;
        int pictures, records, plates;
        bool all; // export all, else the list page's (empty) selection
        std::string box;
        int kind; // the export dialog's kind, -1 none opened
    } const cases[] = {
        {"nothing, all", 0, 0, -1, true, none, -1},
        {"nothing, selection", 0, 0, 0, false, none, -1},
        {"pictures, all", 1, 0, -1, true, "", kExportKindPictureResults},
        {"records, empty selection", 0, 1, -1, false, noFile, -1},
        {"plates only, empty selection", 0, 0, 1, false, "", kExportKindFaceResults},
    };
    LogIn(kAdmin);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        export_kind = -1;
        Boxes(c.pictures, c.records, c.plates);
        const Shown shown = Press([&] {
            if (c.all)
                faceresult_export_all(live_);
            else
                faceresult_export(live_, 1);
        });
        EXPECT_EQ(shown.exportDialog, c.kind >= 0);
        if (c.kind >= 0)
            EXPECT_EQ(export_kind, c.kind);
        else
            EXPECT_EQ(shown.text, c.box);
    }
}

TEST_F(FaceExportTest, ChannelsWithoutTheBackupRightLeaveTheSelection) {
    struct Case {
        const char* name;
        std::vector<int> allowed;
        std::vector<int> chosen;
        std::string box; // a box's text, "" when the export dialog opened
        int left;        // entries left in the selection
    } const cases[] = {
        {"all allowed", {1, 2}, {1, 2, 2}, "", 3},
        {"some without", {1}, {1, 2, 3}, "", 1},
        {"none allowed", {}, {2, 3}, find_caption("commons", "permission"), 0},
    };
    char question[480];
    snprintf(question, sizeof question, find_caption("faceresult", "part_chan_without_right_hint"),
             "A2 A3 ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faceresult_exports() = faceresult_export_state{};
        LogInWithBackupOn(c.allowed);
        Boxes(1, 1, -1);
        Choose(0, c.chosen);
        SetPowerKeyDownFlag(1);
        const Shown shown = Press([this] { faceresult_export(live_, 0); });
        // The permission box lowers the power-key flag a question raised.
        if (!c.box.empty()) EXPECT_EQ(GetPowerKeyDownFlag(), 0);
        SetPowerKeyDownFlag(0);
        const bool partial = c.left > 0 && c.left < static_cast<int>(c.chosen.size());
        // A partial right asks first; answered no, nothing is exported.
        EXPECT_EQ(shown.text, partial ? std::string(question) : c.box);
        EXPECT_EQ(shown.exportDialog, c.box.empty() && !partial);
        EXPECT_EQ(faceresult_exports().selections[0].count, c.left);
        EXPECT_EQ(faceresult_exports().page, 0);
        if (shown.exportDialog) EXPECT_EQ(export_kind, kExportKindFaceResults);
    }
}

} // namespace
} // namespace frames_test
