// Controls against parents that change them from inside a notification: for
// every control that tells its parent, every key and mouse input that makes
// it tell, and every code it tells then, a parent whose handler empties the
// control, fills it again or destroys it at that code. A control that
// touched a freed item, or itself, after telling fails here under the
// sanitizer build; afterwards the control (when it is left) still takes the
// same input, and a destroyed one is gone.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controls_fixture.h"
#include "ov/ctrl/button.h"
#include "ov/ctrl/calendar.h"
#include "ov/ctrl/combine.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/ctrl/ipedit.h"
#include "ov/ctrl/listbox.h"
#include "ov/ctrl/listview.h"
#include "ov/ctrl/progressbar.h"
#include "ov/ctrl/propsheet.h"
#include "ov/ctrl/scrollview.h"
#include "ov/ctrl/segrate.h"
#include "ov/ctrl/static.h"
#include "ov/ctrl/trackbar.h"
#include "ov/dialog.h"
#include "ov/ime.h"

namespace {

using controls_test::ControlsTest;

constexpr int kId = 71;
constexpr int kItems = 24;

LRESULT Send(HWND h, int message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessage(h, message, w, l);
}

// What the parent does inside the notification.
enum class Act { kEmpty, kRefill, kDestroy };

const char* NameOf(Act a) {
    switch (a) {
        case Act::kEmpty:
            return "empties it";
        case Act::kRefill:
            return "fills it again";
        case Act::kDestroy:
            return "destroys it";
    }
    return "";
}

// One input: keys, or clicks at points of the control's client area (a
// double click when two points are equal and follow each other).
struct Input {
    std::string what;
    std::vector<SDL_Scancode> keys;
    std::vector<POINT> clicks;
    bool drag = false;
};

// A control kind: how it is made (with its items) and, for a control with
// items, how its items are deleted and added.
struct Kind {
    const char* name;
    RECT rc;
    std::function<HWND(ControlsTest&, RECT)> make;
    std::function<void(HWND)> empty; // null: a control without items
    std::function<void(HWND)> fill;
    // Input beyond the shared keys and points (the drop-downs' lists).
    std::vector<Input> extra;
    // Shared input the kind is not given (what opens a box of its own).
    std::vector<std::string> skip;
};

// The parent: it records every code and acts once, at the code it is set to.
struct Parent {
    const Kind* kind = nullptr;
    int code = -1;
    Act act = Act::kEmpty;
    bool acted = false;
    std::vector<int> seen;
};
Parent& P() {
    static Parent parent;
    return parent;
}

// The callback's own result type, whatever the toolkit makes it.
using NoteResult = decltype(std::declval<NOTIFPROC>()(HWND{}, intptr_t{}, 0, uintptr_t{}));

NoteResult OnNote(HWND control, intptr_t, int code, uintptr_t) {
    Parent& p = P();
    p.seen.push_back(code);
    if (p.acted || code != p.code) return NoteResult();
    p.acted = true;
    switch (p.act) {
        case Act::kEmpty:
            p.kind->empty(control);
            break;
        case Act::kRefill:
            p.kind->empty(control);
            p.kind->fill(control);
            break;
        case Act::kDestroy:
            DestroyWindow(control);
            break;
    }
    return NoteResult();
}

HWND MakeControl(ControlsTest& t, const char* cls, DWORD style, RECT rc, const char* text = "");

// ---- The kinds.

void AddListViewRows(HWND h) {
    for (int i = 0; i < kItems; ++i) {
        ListViewItemRecord r{i, 24, static_cast<uintptr_t>(i), LISTVIEW_ROW_CHECK_ZONE};
        const LRESULT row = Send(h, LISTVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&r));
        for (int c = 0; c < 2; ++c) {
            std::string text = "row " + std::to_string(i) + "." + std::to_string(c);
            ListViewSubItemRecord cell{};
            cell.flags = c == 0 ? LISTVIEW_CELL_CHECK : 0;
            cell.column = c;
            cell.text = text.data();
            Send(h, LISTVIEW_SET_SUBITEM, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));
        }
    }
}

HWND MakeListView(ControlsTest& t, RECT rc) {
    const HWND h = MakeControl(t, LISTVIEW_CLASS_NAME, 0, rc);
    for (int c = 0; c < 2; ++c) {
        ListViewColumnRecord col{};
        col.index = c;
        col.width = 150;
        col.headerText = const_cast<char*>(c == 0 ? "Name" : "Value");
        Send(h, LISTVIEW_ADD_COLUMN, 0, reinterpret_cast<LPARAM>(&col));
    }
    AddListViewRows(h);
    return h;
}

void AddStrings(HWND h, int message) {
    for (int i = 0; i < kItems; ++i) {
        const std::string text = "item " + std::to_string(i);
        Send(h, message, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void AddCheckItems(HWND h) {
    for (int i = 0; i < kItems; ++i) {
        const std::string text = "item " + std::to_string(i);
        ListBoxItemInfo info{text.c_str(), i % 3 == 0 ? LISTBOX_INFO_CHECKED : 0u, nullptr};
        Send(h, LISTBOX_ADD_STRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    }
}

void AddScrollViewItems(HWND h) {
    for (int i = 0; i < kItems; ++i) {
        ScrollViewItemInfo info{-1, 20, static_cast<uintptr_t>(i)};
        Send(h, SCROLLVIEW_ADD_ITEM, 0, reinterpret_cast<LPARAM>(&info));
    }
}

LRESULT NoPage(HWND page, int message, WPARAM wParam, LPARAM lParam) {
    return DefaultPageProc(page, message, wParam, lParam);
}

void AddPages(HWND sheet) {
    for (const char* title : {"One", "Two", "Three"}) {
        DialogTemplate t{};
        t.caption = title;
        Send(sheet, SHEET_ADD_PAGE, reinterpret_cast<WPARAM>(&t),
             reinterpret_cast<LPARAM>(&NoPage));
    }
}

void RemovePages(HWND sheet) {
    while (Send(sheet, SHEET_GET_PAGE_COUNT) > 0)
        if (Send(sheet, SHEET_REMOVE_PAGE, 0) != 0) break;
}

std::vector<Kind> Kinds() {
    const auto plain = [](const char* cls, DWORD style, const char* text = "") {
        return [=](ControlsTest& t, RECT rc) { return MakeControl(t, cls, style, rc, text); };
    };
    const auto combo = [](DWORD style) {
        return [=](ControlsTest& t, RECT rc) {
            const HWND h = MakeControl(t, COMBOBOX_CLASS_NAME, style | COMBO_STYLE_NOTIFY, rc);
            AddStrings(h, COMBO_ADD_STRING);
            Send(h, COMBO_SET_CUR_SEL, 3);
            return h;
        };
    };
    const auto comboEmpty = [](HWND h) { Send(h, COMBO_RESET_CONTENT); };
    const auto comboFill = [](HWND h) { AddStrings(h, COMBO_ADD_STRING); };
    // Points below a combo box, where its drop-down opens.
    const std::vector<Input> dropClicks = {
        {"opened, then a row of its list clicked", {}, {{100, 15}, {100, 60}}},
        {"opened, then a lower row clicked", {}, {{100, 15}, {100, 120}}},
        {"opened, then clicked again", {}, {{100, 15}, {100, 15}}},
    };
    return {
        {"list view", RECT{20, 20, 420, 300}, MakeListView,
         [](HWND h) { Send(h, LISTVIEW_DELETE_ALL); }, AddListViewRows},
        {"list box", RECT{20, 20, 260, 300},
         [](ControlsTest& t, RECT rc) {
             const HWND h = MakeControl(t, LISTBOX_CLASS_NAME,
                                        LISTBOX_STYLE_NOTIFY | LISTBOX_STYLE_CHECKS |
                                            LISTBOX_STYLE_CHECK_CLICK | WSTYLE_VSCROLL,
                                        rc);
             AddCheckItems(h);
             return h;
         },
         [](HWND h) { Send(h, LISTBOX_RESET_CONTENT); }, AddCheckItems},
        {"scroll view", RECT{20, 20, 260, 220},
         [](ControlsTest& t, RECT rc) {
             const HWND h = MakeControl(t, SCROLLVIEW_CLASS_NAME, WSTYLE_VSCROLL, rc);
             AddScrollViewItems(h);
             return h;
         },
         [](HWND h) { Send(h, SCROLLVIEW_RESET_CONTENT); }, AddScrollViewItems},
        {"drop-down combo box", RECT{20, 20, 220, 50}, combo(COMBO_MODE_DROPDOWN), comboEmpty,
         comboFill, dropClicks},
        {"simple combo box", RECT{20, 20, 220, 50}, combo(COMBO_MODE_SIMPLE), comboEmpty, comboFill,
         dropClicks},
        {"spin list combo box", RECT{20, 20, 220, 50},
         combo(COMBO_MODE_SPIN_LIST | COMBO_STYLE_ARROWS_SIDES), comboEmpty, comboFill},
        {"spin combo box", RECT{20, 20, 220, 50},
         [](ControlsTest& t, RECT rc) {
             const HWND h =
                 MakeControl(t, COMBOBOX_CLASS_NAME,
                             COMBO_MODE_SPIN | COMBO_STYLE_NOTIFY | COMBO_STYLE_ARROWS_SIDES, rc);
             Send(h, COMBO_SPIN_SET_RANGE, 0, 9);
             Send(h, COMBO_SPIN_SET_VALUE, 5);
             return h;
         }},
        {"date combo box", RECT{20, 20, 220, 50},
         plain(COMBOBOX_CLASS_NAME, COMBO_MODE_DATE | COMBO_STYLE_NOTIFY), nullptr, nullptr,
         dropClicks},
        {"time combo box", RECT{20, 20, 220, 50},
         plain(COMBOBOX_CLASS_NAME, COMBO_MODE_TIME | COMBO_STYLE_NOTIFY), nullptr, nullptr,
         dropClicks},
        {"combined field", RECT{20, 20, 260, 50},
         [](ControlsTest& t, RECT rc) {
             const HWND h = MakeControl(t, COMBINE_CLASS_NAME, COMBINE_STYLE_NOTIFY, rc);
             AddStrings(h, COMBINE_ADD_STRING);
             return h;
         },
         [](HWND h) { Send(h, COMBINE_RESET_ITEMS); },
         [](HWND h) { AddStrings(h, COMBINE_ADD_STRING); }},
        {"track bar", RECT{20, 20, 320, 50},
         [](ControlsTest& t, RECT rc) {
             const HWND h = MakeControl(t, TRACKBAR_CLASS_NAME, TRACKBAR_STYLE_NOTIFY, rc);
             Send(h, TRACKBAR_SET_RANGE, 0, 10);
             Send(h, TRACKBAR_SET_POS, 5);
             return h;
         }},
        {"time bar", RECT{20, 20, 620, 80},
         plain(TRACKBAR_CLASS_NAME,
               TRACKBAR_STYLE_NOTIFY | TRACKBAR_STYLE_TIME_BELOW | TRACKBAR_STYLE_ZOOM_RIGHT)},
        {"segment bar",
         RECT{20, 20, 320, 50},
         [](ControlsTest& t, RECT rc) {
             const HWND h = MakeControl(t, SEGRATE_CLASS_NAME, 0, rc);
             Send(h, SEGRATE_SET_COUNT, 2);
             Send(h, SEGRATE_SET_RANGE, 100 << 16, 0);
             Send(h, SEGRATE_SET_VALUE, 50, 0);
             return h;
         },
         nullptr,
         nullptr,
         // The divider's grab, left of it in the bar's middle.
         {{"its divider dragged right", {}, {{148, 18}, {240, 18}}, true},
          {"its divider dragged left", {}, {{148, 18}, {60, 18}}, true}}},
        {"push button", RECT{20, 20, 140, 50},
         plain(BUTTON_CLASS_NAME, BUTTON_TYPE_PUSH | BUTTON_STYLE_NOTIFY, "Push")},
        {"check box", RECT{20, 20, 140, 50},
         plain(BUTTON_CLASS_NAME, BUTTON_TYPE_AUTO_CHECKBOX | BUTTON_STYLE_NOTIFY, "Check")},
        {"edit", RECT{20, 20, 220, 50},
         [](ControlsTest& t, RECT rc) {
             const HWND h = MakeControl(t, "sledit", 0, rc, "some text");
             Send(h, EDIT_LIMIT_TEXT, 10);
             return h;
         }},
        {"address field",
         RECT{20, 20, 260, 50},
         plain(IPEDIT_CLASS_NAME, IPEDIT_MODE_IPV4 | IPEDIT_STYLE_NOTIFY, "10.1.2.3"),
         nullptr,
         nullptr,
         {},
         // A part past 255 opens the range box, which waits for its user: a
         // digit typed twice (each input runs twice) would make one.
         {"key a digit", "keys typed past the limit"}},
        {"clickable static", RECT{20, 20, 220, 50},
         plain(STATIC_CLASS_NAME, STATIC_TYPE_LEFT | STATIC_STYLE_NOTIFY, "Label")},
        {"calendar", RECT{20, 20, 300, 260}, plain(CALENDAR_CLASS_NAME, CALENDAR_STYLE_NOTIFY)},
        {"property sheet", RECT{20, 20, 420, 300},
         [](ControlsTest& t, RECT rc) {
             const HWND h = MakeControl(t, PROPSHEET_CLASS_NAME, SHEET_STYLE_EQUAL_TABS, rc);
             AddPages(h);
             return h;
         },
         RemovePages, AddPages},
    };
}

// The window the controls are made in.
HWND g_parent = HWND_INVALID;

HWND MakeControl(ControlsTest&, const char* cls, DWORD style, RECT rc, const char* text) {
    return CreateWindowEx(cls, text, WSTYLE_VISIBLE | WSTYLE_TABSTOP | style, 0, kId, rc.left,
                          rc.top, rc.right - rc.left, rc.bottom - rc.top, g_parent, 0);
}

// ---- The input.

std::vector<Input> InputsOf(const Kind& k) {
    std::vector<Input> out;
    for (const auto& [name, key] : std::vector<std::pair<const char*, SDL_Scancode>>{
             {"Down", SDL_SCANCODE_DOWN},
             {"Up", SDL_SCANCODE_UP},
             {"Left", SDL_SCANCODE_LEFT},
             {"Right", SDL_SCANCODE_RIGHT},
             {"Home", SDL_SCANCODE_HOME},
             {"End", SDL_SCANCODE_END},
             {"Page Down", SDL_SCANCODE_PAGEDOWN},
             {"Page Up", SDL_SCANCODE_PAGEUP},
             {"Enter", SDL_SCANCODE_RETURN},
             {"Space", SDL_SCANCODE_SPACE},
             {"Delete", SDL_SCANCODE_DELETE},
             {"Backspace", SDL_SCANCODE_BACKSPACE},
             {"a digit", SDL_SCANCODE_7},
             {"a letter", SDL_SCANCODE_K},
             {"Tab", SDL_SCANCODE_TAB},
         })
        out.push_back(Input{std::string("key ") + name, {key}, {}});
    out.push_back(Input{"key End, then Enter", {SDL_SCANCODE_END, SDL_SCANCODE_RETURN}, {}});
    out.push_back(Input{"keys typed past the limit",
                        {SDL_SCANCODE_END, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3,
                         SDL_SCANCODE_4, SDL_SCANCODE_5},
                        {}});
    const int w = k.rc.right - k.rc.left, h = k.rc.bottom - k.rc.top;
    // A grid of points over the control: its header, rows, arrows and ends.
    for (int fy : {1, 4, 10, 50, 80, 96})
        for (int fx : {1, 8, 30, 50, 70, 92, 99}) {
            const POINT p{w * fx / 100, h * fy / 100};
            out.push_back(Input{
                "click at " + std::to_string(fx) + "%, " + std::to_string(fy) + "%", {}, {p}});
        }
    out.push_back(Input{"double click in the middle", {}, {{w / 2, h / 2}, {w / 2, h / 2}}});
    out.push_back(Input{"double click near the top", {}, {{w / 3, h / 5}, {w / 3, h / 5}}});
    out.push_back(Input{"drag across", {}, {{w / 10, h / 2}, {w * 9 / 10, h / 2}}, true});
    out.push_back(Input{"drag down", {}, {{w / 2, h / 10}, {w / 2, h * 9 / 10}}, true});
    out.insert(out.end(), k.extra.begin(), k.extra.end());
    std::erase_if(out, [&](const Input& in) {
        return std::find(k.skip.begin(), k.skip.end(), in.what) != k.skip.end();
    });
    return out;
}

class NotifyHandlersTest : public ControlsTest, public testing::WithParamInterface<size_t> {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        g_parent = main_;
    }
    // Runs the input on a new control of the kind, the parent set to act at
    // code (-1: never); answers the codes the control told.
    std::vector<int> Run(const Kind& k, const Input& in, int code, Act act, bool* gone) {
        P() = Parent{&k, code, act, false, {}};
        // Every run starts with the pointer away from the control, so that it
        // sees the same hover changes.
        MovePointer(2, 2);
        const HWND h = k.make(*this, k.rc);
        EXPECT_TRUE(IsWindow(h)) << k.name;
        if (!IsWindow(h)) return {};
        SetFocusChild(h);
        Pump();
        // Screen points, worked out while the control is there.
        std::vector<POINT> at;
        for (POINT p : in.clicks) {
            ClientToScreen(h, &p.x, &p.y);
            at.push_back(p);
        }
        SetNotificationCallback(h, OnNote);
        Drive(in, at);
        *gone = !IsWindow(h);
        if (!*gone) {
            // It still takes the input, now told to nobody.
            SetNotificationCallback(h, nullptr);
            Drive(in, at);
            DestroyWindow(h);
        }
        Pump();
        return P().seen;
    }

  private:
    void Drive(const Input& in, const std::vector<POINT>& at) {
        for (SDL_Scancode key : in.keys)
            TypeKey(key);
        if (in.drag) {
            MovePointer(at[0].x, at[0].y);
            PressButton(true, at[0].x, at[0].y);
            MovePointer((at[0].x + at[1].x) / 2, (at[0].y + at[1].y) / 2);
            MovePointer(at[1].x, at[1].y);
            PressButton(false, at[1].x, at[1].y);
        } else {
            for (size_t i = 0; i < at.size(); ++i) {
                // A second click at the same point is a double click.
                if (i > 0 && at[i].x == at[i - 1].x && at[i].y == at[i - 1].y) {
                    PressButton(true, at[i].x, at[i].y);
                    PressButton(false, at[i].x, at[i].y);
                } else {
                    ClickAt(at[i].x, at[i].y);
                }
            }
        }
        Pump();
    }
};

TEST_P(NotifyHandlersTest, SurvivesAParentThatChangesItWhileItTells) {
    const std::vector<Kind> kinds = Kinds();
    const Kind& k = kinds[GetParam()];
    std::set<int> told;
    int runs = 0;
    for (const Input& in : InputsOf(k)) {
        SCOPED_TRACE(in.what);
        bool gone = false;
        const std::vector<int> seen = Run(k, in, -1, Act::kEmpty, &gone);
        ASSERT_FALSE(gone) << "destroyed without being asked";
        // Each code the input made the control tell, acted on in turn.
        for (int code : std::set<int>(seen.begin(), seen.end())) {
            told.insert(code);
            for (Act act : {Act::kEmpty, Act::kRefill, Act::kDestroy}) {
                if (act != Act::kDestroy && !k.empty) continue;
                SCOPED_TRACE("the parent " + std::string(NameOf(act)) + " at code " +
                             std::to_string(code));
                Run(k, in, code, act, &gone);
                ++runs;
                EXPECT_TRUE(P().acted);
                EXPECT_EQ(gone, act == Act::kDestroy);
                if (HasFatalFailure()) return;
            }
        }
    }
    // Every kind here tells its parent something under keys or the mouse.
    EXPECT_FALSE(told.empty()) << k.name << " told nothing";
    std::string codes;
    for (int c : told)
        codes += " " + std::to_string(c);
    printf("%s: %d runs, codes%s\n", k.name, runs, codes.c_str());
}

std::string KindName(const testing::TestParamInfo<size_t>& info) {
    std::string name;
    for (const char* c = Kinds()[info.param].name; *c; ++c)
        if (isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Controls, NotifyHandlersTest, testing::Range(size_t{0}, Kinds().size()),
                         KindName);

} // namespace
