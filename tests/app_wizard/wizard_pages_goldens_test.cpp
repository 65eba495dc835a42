// The wizard's pages after the date page as a user sees them, in English and
// in Chinese: each opened on a recorder that offers it, pictured, and left
// with Previous.
#include <string>
#include <vector>

#include "support/shown_texts.h"
#include "tests/app_wizard/wizard_page_fixture.h"

namespace dialogs_test {
namespace {

struct page_picture {
    const char* name;
    int (*open)(HWND);
    HWND (*window)();
    intptr_t previous;
};

const page_picture kPages[] = {
    {"startwan", startwan_create, startwan_window, 28348},
    {"startwifi", startwifi_create, startwifi_window, 28341},
    {"startnetset", startnetset_create, startnetset_window, 4113},
    {"startplatformset", startplatformset_create, startplatformset_window, 4113},
    {"startdiskmode", startdiskmode_create, startdiskmode_window, 20065},
    {"startdisk", startdisk_create, startdisk_window, 4113},
    {"startcamera", startcamera_create, startcamera_window, 4113},
    {"startrecord", startrecord_create, startrecord_window, 4113},
};

class WizardPagesGoldenTest : public WizardPageTest {};

TEST_F(WizardPagesGoldenTest, EveryPageLooksLikeARecorderWizardPageInBothLanguages) {
    for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
        RestartIn(language);
        set_display_login(MainDisplayIndex, 0, 1);
        for (const page_picture& p : kPages) {
            const std::string name = std::string(p.name) + suffix;
            SCOPED_TRACE(name);
            // The platform page's fields show on a recorder with platform access.
            UseBits(saved_->net_features | kWizardPlatformFlag, saved_->features1,
                    saved_->ip_channels);
            ov_test::RgbImage picture;
            std::vector<std::string> cut;
            EXPECT_EQ(Run(p.open, {[] {}, [] {},
                                   [&] {
                                       picture = Picture(p.window());
                                       // Texts cut short where they have room.
                                       cut = ov_test::CutLabelsShown(p.window());
                                       for (const std::string& head :
                                            ov_test::CutColumnHeadsShown(p.window()))
                                           cut.push_back(head);
                                   },
                                   Post(p.window, p.previous)}),
                      0);
            ov_test::ExpectMatchesGolden(name, picture);
            EXPECT_EQ(cut, std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace dialogs_test
