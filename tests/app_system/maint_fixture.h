// The fixture of the maintenance pages and the RS-232 page: a frame over a
// full-screen owner with the administrator logged in, the maintenance
// double in place (tests/app_system/maint_double.h), and helpers that reach
// a page's tab and read, answer and close what the page opens over it
// (boxes, questions, the reboot window).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/app_ids.h"
#include "app/common/captions.h"
#include "app/common/disks.h"
#include "app/core/shutdown_hint.h"
#include "app/system/system.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/propsheet.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "support/box_reader.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "tests/app_system/maint_double.h"
#include "support/save_failed_text.h"

namespace maint_test {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

// The maintenance frame's entries, and the system frame's RS-232 entry.
constexpr int kConfigEntry = 2;
constexpr int kUpgradeEntry = 3;
constexpr int kDefaultEntry = 4;
constexpr int kNetdaEntry = 5;
constexpr int kRs232Entry = 4;
// What Boxes reports for the reboot window.
constexpr const char* kRebootWindow = "<reboot window>";

inline std::string Caption(const char* section, const char* key) {
    const char* c = find_caption(section, key);
    return c ? c : "";
}

inline std::string TextOf(HWND w, intptr_t id) {
    char text[300] = {};
    GetDlgItemText(w, id, text, sizeof text);
    return text;
}

class MaintTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        Install();
        Use(frames_test::Recorder{.serial_ports = 1});
        LogIn(frames_test::kAdmin);
        SetPowerKeyDownFlag(0);
        optical_device_flag = 0;
    }
    void TearDown() override {
        optical_device_flag = 0;
        Remove();
        FrameTest::TearDown();
    }
    // Runs body on tab index of the page of the area's entry.
    void WithTab(const menu_area& area, int entry, int index,
                 const std::function<void(HWND tab)>& body) {
        bool seen = false;
        ov_test::WithAreaPage(area, entry, live_, [&](HWND page) {
            const HWND sheet = GetDlgItem(page, kPageSheetId);
            SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
            const auto tab = static_cast<HWND>(
                SendMessage(sheet, SHEET_GET_PAGE, static_cast<WPARAM>(index), 0));
            ASSERT_TRUE(frames_test::Exists(tab));
            seen = true;
            Pump();
            body(tab);
        });
        EXPECT_TRUE(seen);
    }
    // The topmost dialog over the owner (a box, or a dialog and its boxes).
    HWND TopDialog() const {
        HWND top = 0;
        for (HWND h = LastHosted(GetMainWindowHandle(live_)); h && IsWindow(h); h = LastHosted(h))
            top = h;
        return top && IsDialog(top) ? top : 0;
    }
    // Runs fn; what it opens in turn is read and answered with letters ('y',
    // 'n'; 0: Esc): a box's text, or kRebootWindow for the reboot window,
    // which the test closes from outside. What opened, in order.
    std::vector<std::string> Boxes(const std::function<void()>& fn,
                                   std::vector<int> letters = {0, 0, 0}) {
        std::vector<std::string> seen;
        for (int letter : letters)
            Steps().push_back([this, &seen, letter] {
                if (const HWND reboot = shutdownhint_window(); frames_test::Exists(reboot)) {
                    seen.push_back(kRebootWindow);
                    SendMessage(reboot, WMSG_CLOSE, 0, 0);
                    return;
                }
                const HWND top = TopDialog();
                if (!top) return;
                seen.push_back(ov_test::BoxText(top));
                ov_test::AnswerBox(top, letter);
            });
        PostNextStep(live_);
        fn();
        ov_test::Settle();
        Steps().clear();
        return seen;
    }
    static void Command(HWND w, intptr_t id, int code = 0) {
        SendMessage(w, WMSG_COMMAND, MAKEWPARAM(id, code), static_cast<LPARAM>(GetDlgItem(w, id)));
    }
    static void Choose(HWND w, intptr_t id, int position) {
        SendDlgItemMessage(w, id, COMBO_SET_CUR_SEL, static_cast<WPARAM>(position), 0);
        Command(w, id, COMBO_NOTE_CHANGED);
    }
    static bool Shown(HWND w, intptr_t id) { return IsWindowVisible(GetDlgItem(w, id)) != 0; }
    static bool Enabled(HWND w, intptr_t id) { return IsWindowEnabled(GetDlgItem(w, id)) != 0; }
    // The list's row of value (the index of its file) selected.
    static void SelectRow(HWND w, intptr_t list, int value) {
        const LRESULT row =
            SendDlgItemMessage(w, list, LISTVIEW_FIND_BY_VALUE, static_cast<WPARAM>(value), 0);
        SendDlgItemMessage(w, list, LISTVIEW_SELECT_ITEM, 0, row);
    }
    // (value, text) of a combo box's items, in list order.
    static std::vector<std::pair<int, std::string>> ItemsOf(HWND w, intptr_t id) {
        const HWND combo = GetDlgItem(w, id);
        std::vector<std::pair<int, std::string>> items;
        const int count = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
        const LRESULT kept = SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
            items.emplace_back(static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)),
                               text);
        }
        SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(kept), 0);
        return items;
    }
    static int Position(HWND w, intptr_t id) {
        return static_cast<int>(SendDlgItemMessage(w, id, COMBO_GET_CUR_SEL, 0, 0));
    }
};

// The text of a refused save's box for a code.
inline std::string SaveFailed(int code) {
    return ov_test::SaveFailedText(code);
}

} // namespace maint_test
