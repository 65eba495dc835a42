// The fixture of the service tabs, the custom-protocol dialog and the
// hot-spare page: the system frame over a full-screen owner with the
// administrator logged in, a recorder offering every tab, the service double
// installed, and the helpers that drive a tab and read its boxes.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/app_ids.h"
#include "app/system/system.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "ov/input.h"
#include "ov/keyboard.h"
#include "sim/network.h"
#include "support/box_reader.h"
#include "support/menu_frame_fixture.h"
#include "support/page_check.h"
#include "tests/app_network/netsvc_double.h"
#include "support/save_failed_text.h"

namespace netsvc_test {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;
using frames_test::LastHosted;

constexpr int kNetsetEntry = 1;
constexpr int kSpareEntry = 8;
constexpr uint32_t kServiceTabs = SIM_NET_FEATURE_PLATFORM | SIM_NET_FEATURE_FTP_PICTURE |
                                  SIM_NET_FEATURE_SNMP | SIM_NET_FEATURE_EMAIL_PICTURE;
constexpr uint8_t kTwoFtpServers = 2;

inline std::string Caption(const char* section, const char* key) {
    ControlResource* r = nullptr;
    return GetControlResource(section, key, &r) == 1 && r->caption ? r->caption : "";
}

inline std::string TextOf(HWND w, intptr_t id) {
    char text[300] = {};
    GetDlgItemText(w, id, text, sizeof text);
    return text;
}

class NetsvcTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
        Install();
        Recorder(kServiceTabs);
        // What a test before this one left raised.
        SetPowerKeyDownFlag(0);
    }
    void TearDown() override {
        Remove();
        FrameTest::TearDown();
    }
    void Recorder(uint32_t netFeatures, uint32_t features = SIM_FEATURE_HOT_SPARE) {
        frames_test::Recorder r;
        r.net_features = netFeatures;
        r.features = features;
        Use(r);
        custom_.ethernet_flags = kTwoFtpServers;
    }
    static HWND Sheet(HWND page) { return GetDlgItem(page, kPageSheetId); }
    // The tab titled by the caption of ("netset", key).
    static HWND Tab(HWND page, const char* key) {
        const std::string title = Caption("netset", key);
        const int count = static_cast<int>(SendMessage(Sheet(page), SHEET_GET_PAGE_COUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            SendMessage(Sheet(page), SHEET_GET_TITLE, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            if (title == text)
                return static_cast<HWND>(
                    SendMessage(Sheet(page), SHEET_GET_PAGE, static_cast<WPARAM>(i), 0));
        }
        return HWND_INVALID;
    }
    // Runs body on the network page's tab of key.
    void WithTab(const char* key, const std::function<void(HWND tab)>& body) {
        bool seen = false;
        ov_test::WithAreaPage(kSystemArea, kNetsetEntry, live_, [&](HWND page) {
            const HWND tab = Tab(page, key);
            ASSERT_TRUE(IsWindow(tab)) << key;
            seen = true;
            body(tab);
        });
        EXPECT_TRUE(seen);
    }
    // Runs body on the hot-spare page's tab.
    void WithSparePage(const std::function<void(HWND tab)>& body) {
        bool seen = false;
        ov_test::WithAreaPage(kSystemArea, kSpareEntry, live_, [&](HWND page) {
            const HWND tab = static_cast<HWND>(SendMessage(Sheet(page), SHEET_GET_PAGE, 0, 0));
            ASSERT_TRUE(IsWindow(tab));
            seen = true;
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
    // Runs fn; the boxes it opens are read and answered with letters (0:
    // Esc) in turn. What they said.
    std::vector<std::string> Boxes(const std::function<void()>& fn,
                                   std::vector<int> letters = {0, 0, 0}) {
        std::vector<std::string> texts;
        for (int letter : letters)
            Steps().push_back([this, &texts, letter] {
                const HWND top = TopDialog();
                if (!top) return;
                texts.push_back(ov_test::BoxText(top));
                ov_test::AnswerBox(top, letter);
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
    static void Click(HWND w, intptr_t id, bool on) {
        SendDlgItemMessage(w, id, BUTTON_SET_CHECK, on ? 1 : 0, 0);
        Command(w, id, BUTTON_NOTE_CLICKED);
    }
    static void Choose(HWND w, intptr_t id, int value) {
        SendDlgItemMessage(w, id, COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
        Command(w, id, COMBO_NOTE_CHANGED);
    }
    static void Type(HWND w, intptr_t id, const char* text) {
        SetWindowText(GetDlgItem(w, id), text);
        Command(w, id, EDIT_NOTE_TYPED);
    }
    static bool Enabled(HWND w, intptr_t id) { return IsWindowEnabled(GetDlgItem(w, id)); }
    static bool Shown(HWND w, intptr_t id) { return IsWindowVisible(GetDlgItem(w, id)); }
    static bool Ticked(HWND w, intptr_t id) {
        return SendDlgItemMessage(w, id, BUTTON_GET_CHECK, 0, 0) == 1;
    }
    static int Value(HWND w, intptr_t id) {
        return static_cast<int>(SendDlgItemMessage(w, id, COMBO_GET_CUR_INDEX, 0, 0));
    }
    static bool ApplyEnabled(HWND w) { return Enabled(w, kPageApplyId); }
    // (value, text) of a combo box's items, in list order.
    static std::vector<std::pair<int, std::string>> ItemsOf(HWND combo) {
        std::vector<std::pair<int, std::string>> items;
        const int count = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            SendMessage(combo, COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
            items.emplace_back(static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)),
                               text);
        }
        return items;
    }
    static int Focused(HWND w) { return GetDlgCtrlID(GetFocusChild(w)); }
};

// The text of a refused save's box for a code.
inline std::string SaveFailed(int code) {
    return ov_test::SaveFailedText(code);
}

} // namespace netsvc_test
