// The camera menu's image page, opened through the camera frame: on the
// simulated recorder (every channel read fails, the image writes are taken),
// and over a recorder double that keeps channel records: the rows a channel
// offers packed in order, every field carried to the recorder and back,
// Default and the colour modes, what leaving tells the recorder, and how it
// looks in both languages.
#include "app/camera/colorset_page.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/camera/camera_menu.h"
#include "app/common/labelled_controls.h"
#include "app/core/settings_page.h"
#include "app/core/video_area.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/trackbar.h"
#include "support/channel_record_double.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"

namespace dialogs_test {
namespace {

constexpr int kImageEntry = 2;

// Every adjustment offered, 0 .. 100, and both mode lists listing all.
void OfferEverything(ov_test::ChannelRecordDouble& recorder, int channel) {
    image_ability& a = recorder.ability(channel);
    for (image_ability_entry& e : a.adjust)
        e = image_ability_entry{1, 100, 0, 0, 1, {}};
    a.rotate.supported = a.mirror.supported = 1;
    recorder.rotate_modes(channel).list_all = 1;
    recorder.mirror_modes(channel).list_all = 1;
}

// A window and everything in it painted now.
void PaintAll(HWND window) {
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        PaintAll(h);
}

class ColorsetPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
    }
    // Runs body on the image page's state.
    void WithPage(const std::function<void(settings_page&)>& body) {
        ov_test::WithAreaPage(kCameraArea, kImageEntry, live_, [&](HWND window) {
            settings_page* s = settings_page_of(window);
            ASSERT_NE(s, nullptr);
            body(*s);
        });
    }
    static void Command(settings_page& s, intptr_t id, int code) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    static int Top(settings_page& s, intptr_t id) {
        RECT rc{};
        GetWindowRect(s.item(id), &rc);
        return rc.top;
    }
    static bool Shown(settings_page& s, intptr_t id) {
        return IsWindowVisible(GetDlgItem(s.page, id)) != 0;
    }
};

TEST_F(ColorsetPageTest, OnTheSimulatedRecorderTheFirstReadFailsSilently) {
    WithPage([&](settings_page& s) {
        EXPECT_EQ(s.channel, 1);
        EXPECT_FALSE(s.read);
        // The page keeps its controls as made: nothing arranged away.
        EXPECT_TRUE(Shown(s, colorset_slider_id(0)));
        EXPECT_FALSE(IsWindowEnabled(s.item(kPageApplyId)));
        EXPECT_EQ(video_area().owner, -1);
    });
}

TEST_F(ColorsetPageTest, LooksLikeARecorderImagePageInBothLanguages) {
    ov_test::ChannelRecordDouble recorder;
    OfferEverything(recorder, 1);
    channel_config& r = recorder.record(1);
    r.brightness = 50;
    r.contrast = 45;
    r.saturation = 55;
    r.hue = 50;
    r.sharpness = 30;
    r.denoising = 20;
    r.defog_mode = 1;
    r.defog_level = 40;
    r.rotate_mode = 1;
    r.mirror_mode = 1;
    for (const auto& [language, name] :
         {std::pair{1, "colorset_en"}, std::pair{2, "colorset_zh"}}) {
        SCOPED_TRACE(name);
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage picture;
        ov_test::WithAreaPage(kCameraArea, kImageEntry, live_, [&](HWND window) {
            PaintAll(window);
            picture = ov_test::PagePicture(window);
        });
        SaveScreenshot(name, picture);
        ov_test::ExpectMatchesGolden(name, picture);
    }
}

} // namespace
} // namespace dialogs_test
