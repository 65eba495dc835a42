// The record area's page tests: the record frame opened on a page over a
// live view, with helpers that drive the page's controls as a user would
// and read the boxes they open.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/common/captions.h"
#include "app/core/settings_page.h"
#include "app/record/record.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/propsheet.h"
#include "support/menu_frame_fixture.h"
#include "support/golden.h"
#include "support/page_check.h"

namespace record_test {

using dialogs_test::PostNextStep;
using dialogs_test::Steps;

constexpr int kEncodeEntry = 1;
constexpr int kAdvancedEntry = 2;

class RecordPageTest : public frames_test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn(frames_test::kAdmin);
    }
    // Opens the entry's page and runs body with its first settings tab.
    void WithPage(int entry, const std::function<void(settings_page&)>& body) {
        // Set by WithAreaPage, so a page that never opened fails the test instead of passing with
        // body not run.
        bool opened = false;
        ov_test::WithAreaPage(
            kRecordArea, entry, live_,
            [&](HWND window) {
                settings_page* s = settings_page_of(window);
                // A failed assertion leaves only this lambda, not the test that called WithPage.
                ASSERT_NE(s, nullptr);
                body(*s);
            },
            &opened);
        EXPECT_TRUE(opened);
    }
    // The state of the settings tab at index of the page's sheet, made active.
    static settings_page* Tab(settings_page& first, int index) {
        const HWND sheet = GetDlgItem(first.window, kPageSheetId);
        SendMessage(sheet, SHEET_SET_ACTIVE_INDEX, static_cast<WPARAM>(index), 0);
        const HWND tab = static_cast<HWND>(SendMessage(sheet, SHEET_GET_PAGE, index, 0));
        return settings_page_of(tab);
    }
    static int TabCount(settings_page& s) {
        return static_cast<int>(
            SendMessage(GetDlgItem(s.window, kPageSheetId), SHEET_GET_PAGE_COUNT, 0, 0));
    }
    // Sends a command without touching a control. SendMessage returns after the page has handled
    // it, so results can be checked on the next line.
    static void Command(settings_page& s, intptr_t id, int code = 0) {
        SendMessage(s.page, WMSG_COMMAND, MAKEWPARAM(id, code), 0);
    }
    // Picks an item by its value, not its position, then sends the change notification a user's
    // choice would bring, since the page reacts to that command. It notifies even if the value was
    // already current.
    static void Choose(HWND parent, intptr_t id, int value) {
        SendMessage(GetDlgItem(parent, id), COMBO_SET_CUR_INDEX, static_cast<WPARAM>(value), 0);
        SendMessage(parent, WMSG_COMMAND, MAKEWPARAM(id, COMBO_NOTE_CHANGED), 0);
    }
    static void Choose(settings_page& s, intptr_t id, int value) { Choose(s.page, id, value); }
    static void Click(HWND parent, intptr_t id) {
        const HWND box = GetDlgItem(parent, id);
        // Flips the check before the notification, so the page reads the new state when it handles
        // the click.
        SendMessage(box, BUTTON_SET_CHECK, SendMessage(box, BUTTON_GET_CHECK, 0, 0) ? 0 : 1, 0);
        SendMessage(parent, WMSG_COMMAND, MAKEWPARAM(id, BUTTON_NOTE_CLICKED), 0);
    }
    static void Type(HWND parent, intptr_t id, const char* text) {
        SetWindowText(GetDlgItem(parent, id), text);
        SendMessage(parent, WMSG_COMMAND, MAKEWPARAM(id, EDIT_NOTE_TYPED), 0);
    }
    static std::string Text(HWND parent, intptr_t id) {
        char text[256] = {};
        GetWindowText(GetDlgItem(parent, id), text, sizeof text);
        return text;
    }
    static bool Enabled(HWND parent, intptr_t id) {
        return IsWindowEnabled(GetDlgItem(parent, id)) != 0;
    }
    static bool Visible(HWND parent, intptr_t id) {
        return IsWindowVisible(GetDlgItem(parent, id)) != 0;
    }
    static bool Checked(HWND parent, intptr_t id) {
        return SendMessage(GetDlgItem(parent, id), BUTTON_GET_CHECK, 0, 0) == 1;
    }
    static int Value(HWND parent, intptr_t id) {
        return static_cast<int>(SendMessage(GetDlgItem(parent, id), COMBO_GET_CUR_INDEX, 0, 0));
    }
    // Collects the items' values in list order by selecting each position in turn and reading its
    // value. The helper sends no change command, and puts the old selection back at the end.
    static std::vector<int> Items(HWND parent, intptr_t id) {
        const HWND combo = GetDlgItem(parent, id);
        std::vector<int> values;
        const int n = static_cast<int>(SendMessage(combo, COMBO_GET_COUNT, 0, 0));
        const LRESULT kept = SendMessage(combo, COMBO_GET_CUR_SEL, 0, 0);
        for (int i = 0; i < n; ++i) {
            SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(i), 0);
            values.push_back(static_cast<int>(SendMessage(combo, COMBO_GET_CUR_INDEX, 0, 0)));
        }
        SendMessage(combo, COMBO_SET_CUR_SEL, static_cast<WPARAM>(kept), 0);
        return values;
    }
    static std::string ItemText(HWND parent, intptr_t id, int position) {
        char text[128] = {};
        SendMessage(GetDlgItem(parent, id), COMBO_GET_ITEM_TEXT, static_cast<WPARAM>(position),
                    reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The text of the box the active window is (empty when it is none),
    // closed with Esc.
    static std::string CloseBox() {
        const HWND box = GetActiveWindow();
        const char* attention = find_caption("commons", "attention");
        const char* title = GetWindowCaption(box);
        // Only a dialog titled with the "attention" caption counts as a message box. Anything else
        // gives an empty string and is left open.
        if (!IsDialog(box) || !title || !attention || std::strcmp(title, attention) != 0) return "";
        HWND last = 0;
        // The message is taken from the last child whose id is 0 or less, which passes over
        // buttons with positive ids.
        for (HWND h = GetNextChild(box, 0); h && h != HWND_INVALID; h = GetNextChild(box, h))
            if (GetDlgCtrlID(h) <= 0) last = h;
        // Copied before Esc closes the box and its captions go. "?" marks a box without readable
        // text, so it differs from the empty string for no box.
        std::string text = last && GetWindowCaption(last) ? GetWindowCaption(last) : "?";
        SendMessage(box, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
        return text;
    }
    // Runs action and reads the message box it opens; empty when none.
    std::string BoxOf(const std::function<void()>& action) {
        std::string text;
        Steps().clear();
        // Queued before action runs, because a modal box keeps action from returning until
        // something closes it.
        Steps().push_back([&] { text = CloseBox(); });
        PostNextStep(live_);
        action();
        Pump();
        // The step refers to the local text, so it must not stay queued after this returns.
        Steps().clear();
        return text;
    }
    // Runs action, which opens a dialog, and body inside the dialog's loop.
    void InDialog(const std::function<void()>& action, const std::function<void(HWND)>& body) {
        Steps().clear();
        // Nothing here closes the dialog: body has to, or action would stay in the dialog's loop.
        Steps().push_back([&] { body(GetActiveWindow()); });
        PostNextStep(live_);
        action();
        Pump();
        Steps().clear();
    }
    // Fills a caption that is itself a printf format with up to two ints; an unused second
    // argument is ignored by snprintf. A caption that is not found gives an empty string, so
    // compare with care.
    static std::string Format(const char* section, const char* key, int a, int b = 0) {
        char text[256] = {};
        if (const char* f = find_caption(section, key)) std::snprintf(text, sizeof text, f, a, b);
        return text;
    }
};

} // namespace record_test
