// The face detection view: its geometry by display height and font, the real
// view over the main display (its place, its cells and captions, the exit
// button, output switching and the idle time-out barred while it is open),
// the keys that close it in any preview mode, and its look in both
// languages.
#include <string>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/face_view.h"
#include "app/core/live_view.h"
#include "base/display_model.h"
#include "ov/keyboard.h"
#include "ov/preview.h"
#include "support/popup_steps.h"

namespace dialogs_test {
namespace {

TEST(FaceViewGeometryTest, CellsFollowTheDisplayHeightAndFont) {
    struct Case {
        const char* what;
        int width, height, font, faceWidth;
        int step, visible, cellLeft;
        RECT video;
    } const cases[] = {
        {"720 lines", 1280, 720, 16, 160, 118, 5, 1155, {0, 0, 1120, 720}},
        {"768 lines", 1024, 768, 16, 160, 118, 6, 899, {0, 0, 864, 768}},
        {"1080 lines", 1920, 1080, 24, 240, 126, 8, 1755, {0, 0, 1680, 1080}},
        {"no face record", 1024, 768, 16, -1, 118, 6, 467, {0, 0, 0, 0}},
        {"2160 lines: ten at most", 3840, 2160, 16, 160, 118, kFaceCells, 3715, {0, 0, 3680, 2160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const face_view_layout l = compute_face_view_layout(
            RECT{0, 0, c.width, c.height}, POINT{0, 0}, c.faceWidth, c.font, c.height);
        EXPECT_EQ(l.step, c.step);
        EXPECT_EQ(l.visible, c.visible);
        EXPECT_EQ(l.video.left, c.video.left);
        EXPECT_EQ(l.video.right, c.video.right);
        EXPECT_EQ(l.video.bottom, c.video.bottom);
        EXPECT_EQ(l.column.left, c.video.right);
        EXPECT_EQ(l.column.right, c.width);
        for (int i = 0; i < kFaceCells; ++i) {
            const face_cell& cell = l.cells[i];
            EXPECT_EQ(cell.rect.left, c.cellLeft) << i;
            EXPECT_EQ(cell.rect.top, 50 + i * c.step) << i;
            EXPECT_EQ(cell.rect.right - cell.rect.left, kFaceCellSize) << i;
            EXPECT_EQ(cell.rect.bottom - cell.rect.top, kFaceCellSize) << i;
            EXPECT_EQ(cell.capture, -1);
            EXPECT_EQ(cell.bitmap, nullptr);
        }
    }
    // A view reaching past the screen's top-left corner: the video area is clamped to it.
    const face_view_layout l =
        compute_face_view_layout(RECT{0, 0, 1024, 768}, POINT{-10, -6}, 160, 16, 768);
    EXPECT_EQ(l.video.left, 0);
    EXPECT_EQ(l.video.top, 0);
    EXPECT_EQ(l.video.right, 854);
    EXPECT_EQ(l.video.bottom, 762);
}

class FaceViewTest : public PopupScriptTest<facedetect_window> {
  protected:
    void SetUp() override {
        PopupScriptTest::SetUp();
        reset_display_states();
        reset_live_view_state();
        main_ = MainDisplayIndex;
        current_ = CurrentDisplayIndex;
        MainDisplayIndex = CurrentDisplayIndex = 2;
    }
    void TearDown() override {
        MainDisplayIndex = main_;
        CurrentDisplayIndex = current_;
        OutputSwitchAllowed = 1;
        reset_live_view_state();
        reset_display_states();
        PopupScriptTest::TearDown();
    }
    int main_ = 2;
    int current_ = 2;
};

// The cells step by the display's font height + 102 and as many are painted
// as fit 768 lines; all ten captions exist below their cells; the view covers
// the display and bars output switching and the idle time-out until it
// closes.
TEST_F(FaceViewTest, CoversTheMainDisplayWithItsCellsAndExit) {
    live_view_state_of(2).quick_menu_shown = 1;
    RECT view{}, exit{};
    face_view_layout layout{};
    std::vector<RECT> captions;
    bool exitFocused = false;
    int switching = -1, idleClose = -1;
    EXPECT_EQ(Run({[&] {
                       const HWND v = facedetect_window();
                       GetWindowRect(v, &view);
                       layout = facedetect_layout();
                       GetWindowRect(GetDlgItem(v, kFaceViewExitId), &exit);
                       exitFocused = GetFocusChild(v) == GetDlgItem(v, kFaceViewExitId);
                       for (int i = 0; i < kFaceCells; ++i) {
                           RECT r{-1, -1, -1, -1};
                           const HWND h = GetDlgItem(v, kFaceViewCaptionFirstId + i);
                           if (IsWindow(h)) GetWindowRect(h, &r);
                           captions.push_back(r);
                       }
                       switching = OutputSwitchAllowed.load();
                       idleClose = get_idle_close_flag(2);
                   },
                   Command(kFaceViewExitId)},
                  facedetect_create),
              0);
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.right, 1024);
    EXPECT_EQ(view.bottom, 768);
    const int step = get_display_font_height(2) + 102;
    EXPECT_EQ(layout.step, step);
    EXPECT_EQ(layout.visible, (768 - 60) / step);
    ASSERT_EQ(captions.size(), static_cast<size_t>(kFaceCells));
    for (int i = 0; i < kFaceCells; ++i) {
        EXPECT_EQ(captions[i].left, layout.cells[i].rect.left) << i;
        EXPECT_EQ(captions[i].top, layout.column.top + 144 + i * step) << i;
        EXPECT_EQ(captions[i].right - captions[i].left, kFaceCellSize) << i;
    }
    EXPECT_EQ(exit.right, layout.column.right);
    EXPECT_EQ(exit.top, layout.column.top);
    EXPECT_GT(exit.right - exit.left, 0) << "the exit picture gives the button its size";
    EXPECT_TRUE(exitFocused);
    EXPECT_EQ(switching, 0);
    EXPECT_EQ(idleClose, 0);
    EXPECT_EQ(OutputSwitchAllowed.load(), 1);
    EXPECT_EQ(get_idle_close_flag(2), 1);
    EXPECT_EQ(live_view_state_of(2).quick_menu_shown, 0);
    EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
}

// Esc and a right click (Esc through the default procedure) close the view
// in any preview mode; other keys do not.
TEST_F(FaceViewTest, EscAndRightClickCloseInAnyMode) {
    struct Case {
        const char* what;
        int mode;
        int message;
        WPARAM key;
        bool closes;
    } const cases[] = {
        {"Esc in live mode", PREVIEW_MODE_LIVE, WMSG_KEY_DOWN, SCANCODE_ESCAPE, true},
        {"Esc in strategy mode", PREVIEW_MODE_STRATEGY, WMSG_KEY_DOWN, SCANCODE_ESCAPE, true},
        {"Esc in output-mode mode", PREVIEW_MODE_OUTPUT_MODE, WMSG_KEY_DOWN, SCANCODE_ESCAPE, true},
        {"right click", PREVIEW_MODE_LIVE, WMSG_RBUTTON_UP, 0, true},
        {"Enter", PREVIEW_MODE_LIVE, WMSG_KEY_DOWN, SCANCODE_ENTER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool open = true;
        Run({[&] {
                 set_preview_mode(2, c.mode);
                 SendMessage(facedetect_window(), c.message, c.key, 0);
             },
             [&] {
                 open = IsOpenDialog(facedetect_window());
                 if (open) PostMessage(facedetect_window(), WMSG_COMMAND, kFaceViewExitId, 0);
             }},
            facedetect_create);
        EXPECT_EQ(open, !c.closes);
        EXPECT_EQ(get_preview_mode(2), PREVIEW_MODE_LIVE);
    }
}

TEST_F(FaceViewTest, LooksLikeARecordersViewInBothLanguages) {
    ExpectGoldenInBothLanguages("facedetect", facedetect_create, {Command(kFaceViewExitId)});
}

} // namespace
} // namespace dialogs_test
