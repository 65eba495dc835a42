// The result windows as the simulated recorder opens them after a search
// that found nothing: every tab fills its page text (no worker runs here to
// do it later), and no text on the screen keeps a format's place-holder.
#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/result_paging.h"
#include "app/common/selection_state.h"
#include "app/search/searching_window.h"
#include "ov/ctrl/propsheet.h"
#include "ov/window.h"
#include "support/menu_frame_fixture.h"
#include "support/shown_texts.h"

namespace frames_test {
namespace {

// The result windows, by the search kind that opens each.
struct Kind {
    int kind;
    const char* what;
};
constexpr Kind kKinds[] = {
    {kSearchKindRecordFiles, "record files"},
    {kSearchKindEventResults, "events"},
    {kSearchKindPictures, "pictures"},
    {kSearchKindBehaviour, "behaviour"},
    {kSearchKindFaces, "faces"},
    {kSearchKindPlates, "plates"},
};

class ResultWindowsTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(Recorder{.analog = 4, .ip = 4});
    }
    void TearDown() override {
        search_kind_of(MainDisplayIndex) = 0;
        search_state_of(MainDisplayIndex).file_count = 0;
        search_state_of(MainDisplayIndex).event_count = 0;
        FrameTest::TearDown();
    }
    // Opens the window of kind as a search that found nothing does, runs
    // body with it from its loop and closes it.
    void WithEmptyWindow(int kind, const std::function<void(HWND window)>& body) {
        search_kind_of(MainDisplayIndex) = kind;
        Steps().push_back([&] {
            const HWND window = LastHosted(host_);
            ASSERT_TRUE(IsDialog(window));
            body(window);
            SendMessage(window, WMSG_CLOSE, 0, 0);
        });
        PostNextStep(host_);
        searching_show_result(MainDisplayIndex, host_);
        Steps().clear();
    }
    static std::string PageText(HWND page) {
        char text[256] = {};
        SendDlgItemMessage(page, kPageTextId, WMSG_GET_TEXT, sizeof text - 1,
                           reinterpret_cast<LPARAM>(text));
        return text;
    }
};

TEST_F(ResultWindowsTest, EveryTabFillsItsPageTextWithNoResultsInBothLanguages) {
    const struct {
        int id;
        const char* empty; // the page text of no results
    } languages[] = {{1, "Total: 0  Page: 1/1"},
                     {2, "\xB9\xB2"
                         "0"
                         "\xCC\xF5  \xB5\xDA"
                         "1/1"
                         "\xD2\xB3"}};
    for (const auto& language : languages) {
        DropLiveView();
        RestartIn(language.id);
        live_ = MakeHost(RECT{0, 0, 1024, 768});
        Use(Recorder{.analog = 4, .ip = 4});
        for (const Kind& k : kKinds) {
            SCOPED_TRACE(std::string(k.what) + (language.id == 1 ? " en" : " zh"));
            int pages = 0;
            WithEmptyWindow(k.kind, [&](HWND window) {
                const HWND sheet = GetDlgItem(window, kPageSheetId);
                const int count = static_cast<int>(SendMessage(sheet, SHEET_GET_PAGE_COUNT, 0, 0));
                for (int i = 0; i < count; ++i) {
                    const HWND page = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, i, 0));
                    if (!IsWindow(GetDlgItem(page, kPageTextId))) continue;
                    ++pages;
                    EXPECT_EQ(PageText(page), language.empty) << "tab " << i;
                }
                for (const std::string& text : ov_test::PlaceHoldersShown(window))
                    ADD_FAILURE() << "a place-holder shown: " << text;
            });
            EXPECT_EQ(pages, 2);
        }
    }
}

// One size and one place for all of them on the main output, below the live
// view's camera name in the top left corner of the screen.
TEST_F(ResultWindowsTest, EveryWindowTakesThePlaceOfTheRecordFileResults) {
    RECT first{};
    WithEmptyWindow(kSearchKindRecordFiles, [&](HWND window) { GetWindowRect(window, &first); });
    EXPECT_GE(first.top, 40) << "over the live view's camera name";
    EXPECT_LE(first.bottom, 768);
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.what);
        RECT rc{};
        WithEmptyWindow(k.kind, [&](HWND window) { GetWindowRect(window, &rc); });
        EXPECT_EQ(rc.left, first.left);
        EXPECT_EQ(rc.top, first.top);
        EXPECT_EQ(rc.right, first.right);
        EXPECT_EQ(rc.bottom, first.bottom);
    }
}

} // namespace
} // namespace frames_test
