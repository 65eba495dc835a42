// The fixture of the live-view settings and system information pages: the
// system and maintenance frames over a full-screen owner with the
// administrator logged in, a capability record the case may change, and the
// helpers that drive a tab and read the boxes it opens.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/system/system.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/listbox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "support/box_reader.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "support/save_failed_text.h"

namespace liveinfo_test {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

constexpr int kPreviewEntry = 5;
constexpr int kSysinfoEntry = 0;

inline std::string Caption(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

inline std::string TextOf(HWND w, intptr_t id) {
    char text[300] = {};
    GetDlgItemText(w, id, text, sizeof text);
    return text;
}

// The text of a refused save's box for a code.
inline std::string SaveFailed(int code) {
    return ov_test::SaveFailedText(code);
}

class LiveinfoTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Use(frames_test::Recorder{});
        LogIn(frames_test::kAdmin);
        SetPowerKeyDownFlag(0);
    }
    // The capability record of the case: a copy it may change.
    dev_ability& Ability() { return custom_; }

    static HWND Sheet(HWND page) { return GetDlgItem(page, kPageSheetId); }
    static HWND TabAt(HWND page, int index) {
        return static_cast<HWND>(
            SendMessage(Sheet(page), SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
    }
    static int TabCount(HWND page) {
        return static_cast<int>(SendMessage(Sheet(page), SHEET_GET_PAGE_COUNT, 0, 0));
    }
    static std::vector<std::string> Titles(HWND page) {
        std::vector<std::string> titles;
        for (int i = 0; i < TabCount(page); ++i) {
            char text[64] = {};
            SendMessage(Sheet(page), SHEET_GET_TITLE, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            titles.emplace_back(text);
        }
        return titles;
    }
    // Runs body on the area's page, on its tab of index (made active).
    void WithTab(const menu_area& area, int entry, int index,
                 const std::function<void(HWND page, HWND tab)>& body) {
        bool seen = false;
        ov_test::WithAreaPage(area, entry, live_, [&](HWND page) {
            SendMessage(Sheet(page), SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
            Pump();
            const HWND tab = TabAt(page, index);
            ASSERT_TRUE(IsWindow(tab));
            seen = true;
            body(page, tab);
        });
        EXPECT_TRUE(seen);
    }
    // The topmost dialog over the owner (a box), or 0.
    HWND TopDialog() const {
        HWND top = 0;
        for (HWND h = LastHosted(GetMainWindowHandle(live_)); h && IsWindow(h); h = LastHosted(h))
            top = h;
        return top && IsDialog(top) ? top : 0;
    }
    // Runs fn; the boxes it opens are read and closed with Esc in turn.
    // What they said.
    std::vector<std::string> Boxes(const std::function<void()>& fn, int count = 3) {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i)
            Steps().push_back([this, &texts] {
                const HWND top = TopDialog();
                if (!top) return;
                texts.push_back(ov_test::BoxText(top));
                SendMessage(top, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
            });
        PostNextStep(live_);
        fn();
        ov_test::Settle();
        Steps().clear();
        return texts;
    }
    static void Command(HWND w, intptr_t id, int code = 0) {
        SendMessage(w, WMSG_COMMAND, MAKEWPARAM(id, code), static_cast<LPARAM>(GetDlgItem(w, id)));
    }
    // A choice, and what it queued (a record shown anew) handled.
    void Choose(HWND w, intptr_t id, int value) {
        SendDlgItemMessage(w, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
        Command(w, id, COMBO_NOTE_CHANGED);
        Pump();
    }
    static void Click(HWND w, intptr_t id) {
        const LRESULT on = SendDlgItemMessage(w, id, BUTTON_GET_CHECK, 0, 0);
        SendDlgItemMessage(w, id, BUTTON_SET_CHECK, on == BUTTON_STATE_CHECKED ? 0 : 1, 0);
        Command(w, id, BUTTON_NOTE_CLICKED);
    }
    static bool Enabled(HWND w, intptr_t id) { return IsWindowEnabled(GetDlgItem(w, id)) != 0; }
    static bool Shown(HWND w, intptr_t id) { return IsWindowVisible(GetDlgItem(w, id)) != 0; }
    static bool Exists(HWND w, intptr_t id) { return IsWindow(GetDlgItem(w, id)) != 0; }
    static int Value(HWND w, intptr_t id) {
        return static_cast<int>(SendDlgItemMessage(w, id, COMBO_GET_CUR_INDEX, 0, 0));
    }
    // (value, text) of a combo box's items, in list order (read from its
    // list: items may share a text).
    static std::vector<std::pair<int, std::string>> ItemsOf(HWND w, intptr_t id) {
        const HWND combo = GetDlgItem(w, id);
        HWND edit = 0, list = 0;
        SendMessage(combo, COMBO_GET_CHILDREN, reinterpret_cast<WPARAM>(&edit),
                    reinterpret_cast<LPARAM>(&list));
        std::vector<std::pair<int, std::string>> items;
        const int count = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
        const int keep = Value(w, id);
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            SendMessage(list, LISTBOX_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
            items.emplace_back(static_cast<int>(SendMessage(list, LISTBOX_GET_CUR_VALUE, 0, 0)),
                               text);
        }
        SendMessage(combo, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(keep), 0);
        return items;
    }
    // A list view's rows as texts, cells joined by "|".
    static std::vector<std::string> Rows(HWND w, intptr_t id) {
        const HWND list = GetDlgItem(w, id);
        std::vector<std::string> rows;
        const int count = static_cast<int>(SendMessage(list, LISTVIEW_GET_ITEM_COUNT, 0, 0));
        const int columns = static_cast<int>(SendMessage(list, LISTVIEW_GET_COLUMN_COUNT, 0, 0));
        for (int r = 0; r < count; ++r) {
            const LRESULT row = SendMessage(list, LISTVIEW_FIND_ITEM, static_cast<WPARAM>(r), 0);
            std::string line;
            for (int c = 0; c < columns; ++c) {
                char text[256] = {};
                ListViewSubItemRecord cell{};
                cell.column = c;
                cell.text = text;
                cell.textLength = sizeof text;
                SendMessage(list, LISTVIEW_GET_SUBITEM_TEXT, static_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(&cell));
                line += (c ? "|" : "") + std::string(text);
            }
            rows.push_back(line);
        }
        return rows;
    }
    // The page of the area's entry on its tab of index, as the screen shows
    // it, against the golden pictures <name>_en and <name>_zh; prepare sets
    // the recorder of each language's run.
    void ExpectTabGoldens(const menu_area& area, int entry, int index, const std::string& name,
                          const std::function<void()>& prepare,
                          const std::function<void(HWND tab)>& before = nullptr) {
        for (const auto& [language, suffix] : {std::pair{1, "_en"}, std::pair{2, "_zh"}}) {
            SCOPED_TRACE(name + suffix);
            DropLiveView();
            RestartIn(language);
            live_ = MakeHost(RECT{0, 0, 1024, 768});
            Use(frames_test::Recorder{});
            LogIn(frames_test::kAdmin);
            prepare();
            ov_test::RgbImage picture;
            WithTab(area, entry, index, [&](HWND page, HWND tab) {
                if (before) before(tab);
                ov_test::PaintPage(page);
                Pump();
                picture = ov_test::PagePicture(page);
            });
            SaveScreenshot(name + suffix, picture);
            ov_test::ExpectMatchesGolden(name + suffix, picture);
        }
    }
};

} // namespace liveinfo_test
