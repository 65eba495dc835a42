// The live-view settings page on a real window under Xvfb, once in each
// language: the live view runs in a child of this test with the
// administrator logged in, on a recorder that also merges its extra HDMI
// outputs; the X server's pointer opens the main menu, the system frame and
// its live-view entry, ticks live audio and presses Apply, which the
// simulated recorder refuses (a box, closed with Esc); the view tab puts a
// channel into a pane and is refused the same way; the merge tab switches
// merge and is refused too.
#include "app/system/previewset.h"
#include "page_walk_xvfb.h"

namespace {

using namespace page_walk_xvfb;

constexpr const char* kChildTest = "PreviewsetXvfbChild.ShowsTheLiveView";
constexpr const char* kChildMark = "OV_PREVIEWSET_XVFB_CHILD";
constexpr const char* kLanguageVar = "OV_PREVIEWSET_XVFB_LANGUAGE";
// The main menu's System button and the frame's live-view entry.
constexpr int kSystemX = 511, kSystemY = 440;
constexpr int kPreviewEntryX = 142, kPreviewEntryY = 325;
// In the page: the live-audio box, Apply, a pane with its field, the number
// of a channel in the list (A3) and the merge box; the tab titles' line.
constexpr int kAudioX = 466, kAudioY = 260;
constexpr int kApplyX = 806, kApplyY = 692;
constexpr int kPaneX = 840, kPaneY = 250;
constexpr RECT kPaneField{650, 365, 790, 415};
constexpr int kRowX = 304, kRowY = 305;
constexpr int kMergeX = 466, kMergeY = 188;
constexpr int kTitleY = 100;
// An edit enables Apply: its caption brightens (the pointer is elsewhere).
constexpr RECT kApplyButton{756, 677, 856, 707};
constexpr int kTextPixels = 20;

class PreviewsetXvfbChild : public WalkChild {
  protected:
    PreviewsetXvfbChild() : WalkChild(kChildMark, kLanguageVar) {}
    void Widen(dev_ability& ability) override { ability.features3 |= kFeatureMerge; }
};

// Run only as the child of the tests below.
TEST_F(PreviewsetXvfbChild, ShowsTheLiveView) {
    ShowLiveView();
}

// The tab titles' centres: English and Chinese differ in width.
void Walk(const char* language, const std::string& suffix, int viewX, int mergeX) {
    if (!ToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    XvfbLiveView v;
    ASSERT_TRUE(v.Start(kChildTest, kChildMark, kLanguageVar, language));
    const Walker w{v, testing::TempDir() + "previewset.xwd"};
    const std::string name = "previewset_";
    Screenshot general, page, ticked, closed;
    ASSERT_TRUE(w.OpenMenuItem(kSystemX, kSystemY, &general));
    ASSERT_EQ(v.Click(kPreviewEntryX, kPreviewEntryY, 1), 0);
    ASSERT_TRUE(w.Differs(general, kPageArea, &page)) << "no live-view settings page";
    Keep(page, name + "base" + suffix);
    ASSERT_EQ(v.Click(kAudioX, kAudioY, 1), 0);
    ASSERT_TRUE(w.Differs(page, kApplyButton, &ticked, kTextPixels)) << "Apply stayed disabled";
    ASSERT_TRUE(w.Refused(kApplyX, kApplyY, ticked, name + "base_refused" + suffix, &closed));
    // The view tab: a pane, a channel into it.
    Screenshot view, assigned, viewClosed;
    ASSERT_EQ(v.Click(viewX, kTitleY, 1), 0);
    ASSERT_TRUE(w.Differs(closed, kPageArea, &view)) << "no view tab";
    Keep(view, name + "view" + suffix);
    ASSERT_EQ(v.Click(kPaneX, kPaneY, 1), 0);
    // A click on a channel's number puts it into the pane.
    ASSERT_EQ(v.Click(kRowX, kRowY, 1), 0);
    ASSERT_TRUE(w.Differs(view, kPaneField, &assigned, kTextPixels)) << "the pane kept its channel";
    ASSERT_TRUE(w.Refused(kApplyX, kApplyY, assigned, name + "view_refused" + suffix, &viewClosed));
    // The merge tab: merge switched.
    Screenshot merge, switched, mergeClosed;
    ASSERT_EQ(v.Click(mergeX, kTitleY, 1), 0);
    ASSERT_TRUE(w.Differs(viewClosed, kPageArea, &merge)) << "no merge tab";
    Keep(merge, name + "merge" + suffix);
    ASSERT_EQ(v.Click(kMergeX, kMergeY, 1), 0);
    ASSERT_TRUE(w.Differs(merge, kApplyButton, &switched, kTextPixels)) << "Apply stayed disabled";
    ASSERT_TRUE(
        w.Refused(kApplyX, kApplyY, switched, name + "merge_refused" + suffix, &mergeClosed));
}

TEST(PreviewsetXvfbEnglish, EachTabIsEditedAppliedAndTheRefusalClosedWithEsc) {
    if (getenv(kChildMark)) GTEST_SKIP();
    Walk("1", "_en", 361, 410);
}

TEST(PreviewsetXvfbChinese, EachTabIsEditedAppliedAndTheRefusalClosedWithEsc) {
    if (getenv(kChildMark)) GTEST_SKIP();
    Walk("2", "_zh", 336, 394);
}

} // namespace
