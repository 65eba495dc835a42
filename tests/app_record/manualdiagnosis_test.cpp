// The manual diagnosis page: the recorder's preselection, Diagnosis and
// the message of each refusal, the result list's place and height, and how
// it looks.
#include <string>

#include "app/common/channel_checks.h"
#include "app/record/manual_pages.h"
#include "encode_fixture.h"
#include "manual_double.h"
#include "ov/ctrl/listview.h"

namespace record_test {
namespace {

constexpr int kDiagnosisEntry = 3;
constexpr intptr_t kDiagnosisId = 20114;
constexpr intptr_t kResultListId = 20113;

// Opens the diagnosis page for a test. A ManualDouble must exist before that where a test looks at
// the requests, since opening already asks for the preselected channels.
class ManualDiagnosisTest : public RecordPageTest {
  protected:
    void WithDiagnosis(const std::function<void(settings_page&)>& body) {
        bool opened = false;
        ov_test::WithAreaPage(
            kManualArea, kDiagnosisEntry, live_,
            [&](HWND window) {
                settings_page* s = settings_page_of(window);
                ASSERT_NE(s, nullptr);
                body(*s);
            },
            &opened);
        EXPECT_TRUE(opened);
    }
};

TEST_F(ManualDiagnosisTest, ARefusedStartIsReportedByItsCode) {
    ManualDouble d;
    char code[128] = {};
    // A code without a message of its own falls back to a general text that holds the number; -7
    // stands for such a code.
    std::snprintf(code, sizeof code, find_caption("manualdiagnosis", "manualdiagnosis_err_default"),
                  -7);
    struct Case {
        int answer;
        std::string box;
    } const cases[] = {
        {-3, find_caption("manualdiagnosis", "manualdiagnosis_err_nochan")},
        {-2, find_caption("manualdiagnosis", "manualdiagnosis_err_already")},
        {-1, find_caption("manualdiagnosis", "manualdiagnosis_err_start")},
        {-7, code},
        {0, ""},
    };
    WithDiagnosis([&](settings_page& s) {
        // Opening reads the preselection exactly once and starts nothing.
        EXPECT_EQ(d.calls, std::vector<std::string>{"read diagnosis"});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.answer);
            // The answer changes while the page stays open, so each pass also shows that an
            // earlier refusal does not block the next start.
            d.diagnosis_code = c.answer;
            d.calls.clear();
            // No box is checked: the recorder is asked all the same.
            EXPECT_EQ(BoxOf([&] { Command(s, kDiagnosisId); }), c.box);
            // One click makes one request, even after a refusal: the page does not try again by
            // itself.
            EXPECT_EQ(d.calls, std::vector<std::string>{"start diagnosis"});
            // The double keeps the channels of refused starts too, so the empty selection can be
            // checked for every code.
            EXPECT_TRUE(big_bit_empty(&d.started));
        }
    });
}

// The list starts below the group and its caption and reaches down to the
// foot band; message 2062 empties it.
TEST_F(ManualDiagnosisTest, TheResultListFillsThePageBelowTheGroup) {
    ManualDouble d;
    WithDiagnosis([&](settings_page& s) {
        const HWND list = GetDlgItem(s.page, kResultListId);
        ASSERT_TRUE(IsWindow(list));
        RECT rc{}, client{};
        GetWindowRect(list, &rc);
        GetClientRect(s.page, &client);
        const ControlResource* group =
            layout_record("manualdiagnosis", "manualdiagnosis_chkbox_rect");
        const ControlResource* caption = layout_record("manualdiagnosis", "diagnosis_result");
        // With a group at y 40 and a caption 20 high, for instance, the list would start at 40 +
        // 20 + 20 = 80.
        const int top = group->y + 20 + caption->h; // a group without boxes ends at its y
        EXPECT_EQ(rc.top, top);
        // The height is what remains of the page under top once the foot band is taken off, so it
        // follows the page's size.
        EXPECT_EQ(rc.bottom - rc.top, client.bottom - top - kManualDiagnosisMainFoot);
        // A zeroed item is enough, because only the number of rows matters here.
        ListViewItemRecord item{};
        SendMessage(list, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 1);
        // Sent rather than posted, so the list is already empty when the count is read on the next
        // line.
        SendMessage(s.page, kManualDiagnosisClearMessage, 0, 0);
        EXPECT_EQ(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0), 0);
    });
}

TEST_F(ManualDiagnosisTest, LooksLikeARecordersDiagnosisPageInBothLanguages) {
    for (const auto& [language, suffix] : {std::pair{1, "en"}, std::pair{2, "zh"}}) {
        SCOPED_TRACE(suffix);
        // The view is dropped, the language restarted and the host made again in this order, and
        // the user is logged in before the page opens.
        DropLiveView();
        RestartIn(language);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        LogIn(frames_test::kAdmin);
        ov_test::RgbImage picture;
        WithDiagnosis([&](settings_page& s) {
            // Painted first, so that the picture shows the finished page; it is compared only
            // after the page has closed.
            ov_test::PaintPage(s.window);
            picture = ov_test::PagePicture(s.window);
        });
        ov_test::ExpectMatchesGolden(std::string("manualdiagnosis_") + suffix, picture);
    }
}

} // namespace
} // namespace record_test
