// The wizard's one-touch array page, which the chain itself never opens:
// Next with a name hands it to the storage area's one-touch set-up and goes
// on towards the disk page only once the arrays are made; without a name it
// goes on at once; and how the page looks in both languages.
#include "app/wizard/onetouch_page.h"

#include <string>
#include <vector>

#include "app/core/display_state.h"
#include "app/core/storage_hooks.h"
#include "app/wizard/wizard.h"
#include "base/display_model.h"
#include "support/dialog_steps.h"
#include "support/golden.h"

namespace dialogs_test {
namespace {

using P = wizard_page;

struct OneTouchRun {
    std::vector<std::string> names;
    int answer = 0;
    std::vector<P> opened;
};
OneTouchRun g_run;

// Called through the storage hooks when Next is pressed with a name. The name is copied into a
// string, so the record does not depend on the page's buffer.
int RunOneTouch(HWND, const char* name) {
    g_run.names.push_back(name);
    return g_run.answer;
}

// Opens no window: it only notes that the wizard asked for the disk page.
int DiskPage(HWND) {
    g_run.opened.push_back(P::disk);
    return 0;
}

HWND g_host = HWND_INVALID;

// Looked up afresh on each call, because the steps are built before the page exists.
HWND Page() {
    const HWND page = LastBox(g_host);
    return page ? page : HWND_INVALID;
}

class OneTouchPageTest : public BoxScriptTest {
  protected:
    void SetUp() override {
        BoxScriptTest::SetUp();
        g_host = host_;
        g_run = OneTouchRun{};
        // Starts from a copy of the current hooks, so only the one-touch entry is replaced.
        hooks_ = area_storage();
        hooks_.run_onetouch = RunOneTouch;
        set_storage_hooks(&hooks_);
        set_wizard_page_creator(P::disk, DiskPage);
    }
    void TearDown() override {
        set_wizard_page_creator(P::disk, nullptr);
        set_storage_hooks(nullptr);
        g_host = HWND_INVALID;
        BoxScriptTest::TearDown();
    }
    // Runs the page with the steps inside its loop; it is closed after them.
    void Run(std::vector<Step> steps) {
        // Next may already have closed the page, hence the check before closing it.
        steps.push_back([] {
            if (IsOpenDialog(Page())) SendMessage(Page(), WMSG_CLOSE, 0, 0);
        });
        Steps().clear();
        for (auto& s : steps)
            Steps().push_back(std::move(s));
        // The first step is posted before the page is created, so that it runs once the page is
        // up.
        PostNextStep(host_);
        startoneconfig_create(host_);
        Pump();
        Steps().clear();
    }
    static Step Next() {
        // Posted rather than sent, so the step returns before the page handles Next and a later
        // step can answer the box that Next brings up.
        return [] { PostMessage(Page(), WMSG_COMMAND, kStartOneTouchNextId, 0); };
    }
    static Step Name(const char* text) {
        return [text] { SetDlgItemText(Page(), kStartOneTouchNameId, text); };
    }
    static Step Answer(std::string* text) {
        // The box's text is written when the step runs, so the string must outlive Run.
        return [text] { AnswerBoxOver(Page(), 0, text); };
    }
    storage_hooks hooks_{};
};

TEST_F(OneTouchPageTest, ANameRunsTheSetUpAndOnlyItsSuccessGoesOn) {
    struct Case {
        int answer;
        std::string box;
        std::vector<P> opened;
    } const cases[] = {
        {0, "The arrays have been created.", {P::disk}},
        {108, "The number of physical disks does not suit this RAID type.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Clears the previous case's record; otherwise the disk page opened for answer 0 would
        // still be listed when 108 expects none.
        g_run = OneTouchRun{};
        g_run.answer = c.answer;
        std::string box;
        Run({Name("Courtyard"), Next(), Answer(&box)});
        EXPECT_EQ(g_run.names, std::vector<std::string>{"Courtyard"});
        EXPECT_EQ(box, c.box);
        EXPECT_EQ(g_run.opened, c.opened);
    }
}

TEST_F(OneTouchPageTest, WithoutANameTheWizardGoesOnAtOnce) {
    Run({Next()});
    EXPECT_TRUE(g_run.names.empty());
    EXPECT_EQ(g_run.opened, std::vector<P>{P::disk});
}

TEST_F(OneTouchPageTest, LooksLikeARecorderWizardPageInBothLanguages) {
    for (const auto& [language, name] :
         {std::pair{1, "startoneconfig_en"}, std::pair{2, "startoneconfig_zh"}}) {
        SCOPED_TRACE(name);
        RestartIn(language);
        // Page() searches from g_host, so it has to follow the host after the restart.
        g_host = host_;
        ov_test::RgbImage picture;
        // The picture is taken inside a step because the page is closed after the last one.
        Run({[&] { UpdateTree(Page()); },
             [&] {
                 UpdateTree(Page());
                 RECT rc{};
                 GetWindowRect(Page(), &rc);
                 picture = CaptureScreen(rc);
             }});
        ov_test::ExpectMatchesGolden(name, picture);
    }
}

} // namespace
} // namespace dialogs_test
