// The small preview window: its video hole published while it shows and the
// shared video area given back when it closes, and its look.
#include "app/camera/preview_small.h"

#include <string>
#include <vector>

#include "app/core/video_area.h"
#include "ipc_dialog_script.h"

namespace dialogs_test {
namespace {

class PreviewSmallTest : public IpcDialogTest<preview_small_window> {
  protected:
    int Run(std::vector<Step> steps) {
        return DialogScriptTest::Run(std::move(steps), [](HWND host) {
            preview_small_create(host, 1);
            return 0;
        });
    }
    static Step CloseIt() {
        return [] { PostMessage(preview_small_window(), WMSG_CLOSE, 0, 0); };
    }
};

// Without the live view owning the video area the window resets it when it
// opens and closes, and publishes its hole (the page video size) while it
// paints; the handle is there only while the window is.
TEST_F(PreviewSmallTest, TheVideoAreaIsPublishedWhileOpenAndResetAfter) {
    video_area() = video_area_record{7, 1, 2, 3, 4, 1};
    video_area_record during{};
    bool open = false;
    Run({[&] {
             open = IsWindow(preview_small_window()) != 0;
             UpdateWindow(preview_small_window(), TRUE);
             during = video_area();
         },
         CloseIt()});
    EXPECT_TRUE(open);
    EXPECT_EQ(during.width, 264); // the tests' display is a main output
    EXPECT_EQ(during.height, 200);
    EXPECT_EQ(video_area().owner, -1);
    EXPECT_EQ(video_area().shown, 0);
    EXPECT_EQ(preview_small_window(), HWND_INVALID);
}

TEST_F(PreviewSmallTest, LooksLikeARecorderPreviewInBothLanguages) {
    struct Case {
        int language;
        const char* name;
    } const cases[] = {{1, "preview_small_en"}, {2, "preview_small_zh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartIn(c.language);
        UseChannels(4, 16);
        ov_test::RgbImage image;
        Run({Picture(c.name, &image), CloseIt()});
        ov_test::ExpectMatchesGolden(c.name, image);
    }
}

} // namespace
} // namespace dialogs_test
