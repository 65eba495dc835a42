// A wizard page's Next as the screen shows it: the page hides itself and
// the next page opens; where the next page does not cover the one before,
// what lies beneath shows again, not the hidden page's title bar or foot
// band (the password page is taller than the date page).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/live_view.h"
#include "app/core/login.h"
#include "app/core/login_lock.h"
#include "app/wizard/wizard.h"
#include "app_core/login_script.h"
#include "support/dialog_steps.h"

namespace dialogs_test {
namespace {

constexpr int kOperatorSlot = 1;

class WizardNextTest : public DialogScriptTest<startpasswd_window> {
  protected:
    void SetUp() override {
        DialogScriptTest::SetUp();
        settings_ = std::make_unique<login_test::TestSettings>();
        reset_display_states();
        reset_live_view_state();
        reset_login_locks();
        user_record user{};
        std::strcpy(user.name, "operator");
        ASSERT_EQ(sim_set_user_record(kOperatorSlot, &user), 0);
        set_display_login(MainDisplayIndex, kOperatorSlot, 1);
    }
    void TearDown() override {
        sim_set_user_record(kOperatorSlot, nullptr);
        reset_login_locks();
        reset_display_states();
        reset_live_view_state();
        settings_.reset();
        DialogScriptTest::TearDown();
    }
    int Open(std::vector<Step> steps) { return Run(std::move(steps), startpasswd_create); }
    static Step Next() { return Command(kStartPasswordNextId); }

    std::unique_ptr<login_test::TestSettings> settings_;
};

TEST_F(WizardNextTest, TheDatePageLeavesNothingOfThePasswordPageAroundIt) {
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language == 1 ? "en" : "zh");
        RestartIn(language);
        set_display_login(MainDisplayIndex, kOperatorSlot, 1);
        const ov_test::RgbImage before = CaptureScreen(RECT{0, 0, 1024, 768});
        RECT password{}, date{};
        int differing = -1;
        Open({Type(kStartPasswordOldId, login_test::kTestPassword),
              [&] { GetWindowRect(startpasswd_window(), &password); }, Next(),
              [] { AnswerBoxOver(startpasswd_window(), 'n', nullptr); },
              // The date page, opened from inside the password page's Next.
              [&] {
                  ASSERT_TRUE(IsOpenDialog(starttime_window()));
                  GetWindowRect(starttime_window(), &date);
                  UpdateTree(host_);
                  UpdateTree(starttime_window());
              },
              [&] {
                  const ov_test::RgbImage now = CaptureScreen(RECT{0, 0, 1024, 768});
                  differing = 0;
                  for (int y = password.top; y < password.bottom; ++y)
                      for (int x = password.left; x < password.right; ++x) {
                          const bool covered =
                              x >= date.left && x < date.right && y >= date.top && y < date.bottom;
                          if (!covered && now.At(x, y) != before.At(x, y)) ++differing;
                      }
              },
              [] { PostMessage(starttime_window(), WMSG_COMMAND, DIALOG_ID_CANCEL, 0); },
              [] { AnswerBoxOver(starttime_window(), 'y', nullptr); }});
        EXPECT_LT(date.bottom - date.top, password.bottom - password.top)
            << "the date page no longer lies inside the password page";
        EXPECT_EQ(differing, 0) << "pixels of the password page around the date page";
    }
}

} // namespace
} // namespace dialogs_test
