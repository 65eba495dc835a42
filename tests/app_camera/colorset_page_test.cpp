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
#include "app/common/layout.h"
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

// Rows packed although the ability lists its entries in another order
// (hue 5th, sharpness 4th): contrast moves up by brightness, denoising by
// brightness, saturation, hue and sharpness; the first and last offered
// rows carry the block's corners.
TEST_F(ColorsetPageTest, OfferedRowsArePackedInThePagesOrder) {
    ov_test::ChannelRecordDouble recorder;
    image_ability& a = recorder.ability(1);
    a.adjust[IMAGE_ABILITY_CONTRAST] = image_ability_entry{1, 100, 0, 0, 1, {}};
    a.adjust[IMAGE_ABILITY_DENOISING] = image_ability_entry{1, 100, 0, 0, 1, {}};
    a.adjust[IMAGE_ABILITY_HUE] = image_ability_entry{1, 100, 0, 0, 1, {}};
    constexpr int kRow = 32, kFirstRow = 96;
    WithPage([&](settings_page& s) {
        // Page rows: brightness 0, contrast 1, saturation 2, hue 3, sharpness 4, denoising 5.
        struct Row {
            int row;
            bool shown;
            int top;
        } const rows[] = {{0, false, 0}, {1, true, kFirstRow},
                          {2, false, 0}, {3, true, kFirstRow + kRow},
                          {4, false, 0}, {5, true, kFirstRow + 2 * kRow}};
        for (const Row& r : rows) {
            SCOPED_TRACE(r.row);
            EXPECT_EQ(Shown(s, colorset_slider_id(r.row)), r.shown);
            EXPECT_EQ(Shown(s, colorset_spin_id(r.row)), r.shown);
            if (!r.shown) continue;
            EXPECT_EQ(Top(s, colorset_slider_id(r.row)), r.top);
            EXPECT_EQ(Top(s, colorset_slider_id(r.row) + kLabelIdOffset), r.top);
            EXPECT_EQ(Top(s, colorset_spin_id(r.row)), r.top);
        }
        const auto ex = [&](intptr_t id) { return GetWindowExStyle(s.item(id)); };
        EXPECT_TRUE(ex(colorset_slider_id(1) + kLabelIdOffset) & WEXSTYLE_CORNER_TOP_LEFT);
        EXPECT_FALSE(ex(colorset_slider_id(1) + kLabelIdOffset) & WEXSTYLE_CORNER_BOTTOM_LEFT);
        EXPECT_TRUE(ex(colorset_spin_id(1)) & WEXSTYLE_CORNER_TOP_RIGHT);
        EXPECT_FALSE(ex(colorset_slider_id(3) + kLabelIdOffset) &
                     (WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_BOTTOM_LEFT));
        EXPECT_TRUE(ex(colorset_slider_id(5) + kLabelIdOffset) & WEXSTYLE_CORNER_BOTTOM_LEFT);
        EXPECT_TRUE(ex(colorset_spin_id(5)) & WEXSTYLE_CORNER_BOTTOM_RIGHT);
        // Nothing of defogging, rotation or mirror is offered.
        EXPECT_FALSE(Shown(s, kColorsetDefogTitleId));
        EXPECT_FALSE(Shown(s, kColorsetDefogModeId));
        EXPECT_FALSE(Shown(s, kColorsetRotateId));
        EXPECT_FALSE(Shown(s, kColorsetMirrorId));
        EXPECT_TRUE(Shown(s, kColorsetModeId));
    });
}

// The page's rows start where every other page's do, at the left of the
// camera row of the OSD page: the camera, the colour mode, each adjustment's
// label, defogging, rotation and mirror.
TEST_F(ColorsetPageTest, TheRowsStartWhereTheOtherPagesRowsDo) {
    ov_test::ChannelRecordDouble recorder;
    image_ability& a = recorder.ability(1);
    for (int k : {IMAGE_ABILITY_BRIGHTNESS, IMAGE_ABILITY_DEFOG_LEVEL})
        a.adjust[k] = image_ability_entry{1, 100, 0, 0, 1, {}};
    const ControlResource* osd = layout_record("osdset", "camsel");
    ASSERT_NE(osd, nullptr);
    WithPage([&](settings_page& s) {
        for (const intptr_t id : std::vector<intptr_t>{
                 kColorsetChannelId + kLabelIdOffset, kColorsetModeId + kLabelIdOffset,
                 colorset_slider_id(0) + kLabelIdOffset, kColorsetDefogTitleId,
                 colorset_slider_id(kColorsetAdjustments) + kLabelIdOffset,
                 kColorsetRotateId + kLabelIdOffset, kColorsetMirrorId + kLabelIdOffset}) {
            SCOPED_TRACE(id);
            const HWND h = s.item(id);
            if (!IsWindow(h)) continue; // a row this recorder leaves out
            RECT rc{};
            GetWindowRect(h, &rc);
            EXPECT_EQ(rc.left, osd->x);
        }
    });
}

// Every field of the page goes to the recorder with Apply (the image fields
// only: the camera name stays) and comes back when the page opens again.
TEST_F(ColorsetPageTest, EveryFieldGoesToTheRecorderAndBack) {
    ov_test::ChannelRecordDouble recorder;
    OfferEverything(recorder, 1);
    std::strcpy(recorder.record(1).camera_name, "Gate");
    recorder.record(1).defog_mode = 1;
    const auto slider = [](settings_page& s, int row, int value) {
        SendMessage(s.item(colorset_slider_id(row)), TRACKBAR_SET_POS, value, 0);
        Command(s, colorset_slider_id(row), TRACKBAR_NOTE_RELEASED);
    };
    const auto spin = [](settings_page& s, int row, int value) {
        SendMessage(s.item(colorset_spin_id(row)), COMBO_SPIN_SET_VALUE, value, 0);
        Command(s, colorset_spin_id(row), COMBO_NOTE_CLICKED);
    };
    const auto choose = [](settings_page& s, intptr_t id, int value) {
        SendMessage(s.item(id), COMBO_SET_CUR_INDEX, value, 0);
        Command(s, id, COMBO_NOTE_CHANGED);
    };
    WithPage([&](settings_page& s) {
        choose(s, kColorsetModeId, 3); // outdoor: a preset resets the adjustments
        slider(s, 0, 11);
        spin(s, 1, 12);
        slider(s, 2, 13);
        spin(s, 3, 14);
        slider(s, 4, 15);
        spin(s, 5, 16);
        spin(s, 6, 17); // the defogging level
        choose(s, kColorsetRotateId, 4);
        choose(s, kColorsetMirrorId, 8);
        // The slider and the spin field of a row move together.
        EXPECT_EQ(SendMessage(s.item(colorset_spin_id(0)), COMBO_SPIN_GET_VALUE, 0, 0), 11);
        EXPECT_EQ(SendMessage(s.item(colorset_slider_id(1)), TRACKBAR_GET_POS, 0, 0), 12);
        EXPECT_TRUE(IsWindowEnabled(s.item(kPageApplyId)));
        Command(s, kPageApplyId, 0);
        EXPECT_FALSE(IsWindowEnabled(s.item(kPageApplyId)));
    });
    const channel_config& r = recorder.record(1);
    EXPECT_EQ(r.colour_mode, 3);
    EXPECT_EQ(std::vector<int>({r.brightness, r.contrast, r.saturation, r.hue, r.sharpness,
                                r.denoising, r.defog_level}),
              std::vector<int>({11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(r.defog_mode, 1);
    EXPECT_EQ(r.rotate_mode, 4);
    EXPECT_EQ(r.mirror_mode, 8);
    EXPECT_STREQ(r.camera_name, "Gate");
    EXPECT_EQ(recorder.Written("image"), std::vector<int>{1});
    EXPECT_EQ(recorder.Written("modes"), std::vector<int>{1});
    WithPage([&](settings_page& s) {
        EXPECT_EQ(SendMessage(s.item(colorset_slider_id(3)), TRACKBAR_GET_POS, 0, 0), 14);
        EXPECT_EQ(SendMessage(s.item(colorset_spin_id(6)), COMBO_SPIN_GET_VALUE, 0, 0), 17);
        EXPECT_EQ(SendMessage(s.item(kColorsetMirrorId), COMBO_GET_CUR_INDEX, 0, 0), 8);
        EXPECT_EQ(SendMessage(s.item(kColorsetModeId), COMBO_GET_CUR_INDEX, 0, 0), 3);
    });
}

// Every notification of the rotate list is an edit that takes its item; the
// mirror list edits only on a change.
TEST_F(ColorsetPageTest, TheRotateListEditsOnEveryNotificationTheMirrorOnAChange) {
    ov_test::ChannelRecordDouble recorder;
    OfferEverything(recorder, 1);
    struct Case {
        intptr_t id;
        int code;
        bool edit;
    } const cases[] = {
        {kColorsetRotateId, COMBO_NOTE_CHANGED, true},
        {kColorsetRotateId, COMBO_NOTE_SET_FOCUS, true},
        {kColorsetRotateId, COMBO_NOTE_CLOSEUP, true},
        {kColorsetMirrorId, COMBO_NOTE_CHANGED, true},
        {kColorsetMirrorId, COMBO_NOTE_SET_FOCUS, false},
        {kColorsetMirrorId, COMBO_NOTE_CLOSEUP, false},
    };
    WithPage([&](settings_page& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.code));
            Command(s, kPageApplyId, 0); // nothing left to write: Apply off
            ASSERT_FALSE(IsWindowEnabled(s.item(kPageApplyId)));
            SendMessage(s.item(c.id), COMBO_SET_CUR_INDEX, 2, 0);
            Command(s, c.id, c.code);
            EXPECT_EQ(IsWindowEnabled(s.item(kPageApplyId)) != 0, c.edit);
            const auto& r = s.record_as<channel_config>();
            EXPECT_EQ((c.id == kColorsetRotateId ? r.rotate_mode : r.mirror_mode) == 2, c.edit);
            SendMessage(s.item(c.id), COMBO_SET_CUR_INDEX, 1, 0);
            Command(s, c.id, COMBO_NOTE_CHANGED);
        }
    });
}

// Default resets the defogging mode with the adjustments; a colour mode
// leaves it, and hides or shows the level row with it.
TEST_F(ColorsetPageTest, DefaultAlsoResetsDefoggingAColourModeDoesNot) {
    ov_test::ChannelRecordDouble recorder;
    OfferEverything(recorder, 1);
    recorder.record(1).brightness = 60;
    recorder.record(1).defog_mode = 1;
    WithPage([&](settings_page& s) {
        auto& r = s.record_as<channel_config>();
        EXPECT_TRUE(Shown(s, kColorsetDefogSliderId));
        SendMessage(s.item(kColorsetModeId), COMBO_SET_CUR_INDEX, 2, 0);
        Command(s, kColorsetModeId, COMBO_NOTE_CHANGED);
        EXPECT_EQ(r.colour_mode, 2);
        EXPECT_EQ(r.brightness, 0);
        EXPECT_EQ(r.defog_mode, 1);
        EXPECT_EQ(SendMessage(s.item(colorset_slider_id(0)), TRACKBAR_GET_POS, 0, 0), 0);
        Command(s, kColorsetDefaultId, 0);
        EXPECT_EQ(r.defog_mode, 0);
        EXPECT_EQ(r.colour_mode, 2);
        EXPECT_FALSE(Shown(s, kColorsetDefogSliderId));
        EXPECT_EQ(SendMessage(s.item(kColorsetDefogModeId), COMBO_GET_CUR_INDEX, 0, 0), 0);
        EXPECT_TRUE(IsWindowEnabled(s.item(kPageApplyId)));
    });
}

// Leaving without Apply tells the recorder the current channel's and every
// other edited channel's adjustments are dropped, and writes nothing.
TEST_F(ColorsetPageTest, LeavingTellsTheRecorderWhatIsDropped) {
    ov_test::ChannelRecordDouble recorder;
    for (int c = 1; c <= 4; ++c)
        OfferEverything(recorder, c);
    WithPage([&](settings_page& s) {
        SendMessage(s.item(kColorsetChannelId), COMBO_SET_CUR_INDEX, 3, 0);
        Command(s, kColorsetChannelId, COMBO_NOTE_CHANGED);
        SendMessage(s.item(kColorsetChannelId), COMBO_SET_CUR_INDEX, 2, 0);
        Command(s, kColorsetChannelId, COMBO_NOTE_CHANGED);
        recorder.calls.clear();
    });
    EXPECT_EQ(recorder.Written("restore"), (std::vector<int>{2, 1, 3}));
    EXPECT_TRUE(recorder.Written("image").empty());
}

// On the simulated recorder the image writes are taken: Apply goes off.
// The simulated recorder cannot tell a channel's image settings: an edit
// waits for a read to go over, and nothing is written.
TEST_F(ColorsetPageTest, OnTheSimulatedRecorderNothingIsWrittenOverAnUnreadChannel) {
    WithPage([&](settings_page& s) {
        SendMessage(s.item(colorset_slider_id(0)), TRACKBAR_SET_POS, 9, 0);
        Command(s, colorset_slider_id(0), TRACKBAR_NOTE_STEPPED);
        EXPECT_TRUE(IsWindowEnabled(s.item(kPageApplyId)));
        EXPECT_EQ(BoxOf([&] { Command(s, kPageApplyId, 0); }),
                  find_caption("commons", "getcamerahint"));
        EXPECT_TRUE(IsWindowEnabled(s.item(kPageApplyId)));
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
            ov_test::PaintPage(window);
            picture = ov_test::PagePicture(window);
        });
        SaveScreenshot(name, picture);
        ov_test::ExpectMatchesGolden(name, picture);
    }
}

} // namespace
} // namespace dialogs_test
