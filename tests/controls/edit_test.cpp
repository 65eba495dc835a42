// The single-line edit: key sequences against text, caret and selection in
// ASCII, UTF-8 and GB2312, limits per host kind, notification order, the
// clipboard (refused for passwords), paste filtering and the range check.
#include <fcntl.h>
#include <iconv.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/seam.h"
#include "host/host_window.h"
#include "controls_fixture.h"
#include "gui/controls/edit/edit_internal.h"
#include "ov/bitmap.h"
#include "ov/caret.h"
#include "ov/clipboard.h"
#include "ov/ctrl/combobox.h"
#include "ov/ctrl/edit.h"
#include "ov/dialog.h"
#include "ov/timer.h"
#include "ov/font.h"
#include "ov/mbtext.h"
#include "ov/text.h"
#include "sim/device.h"
#include "support/golden.h"
#include "support/screen_fixture.h"

namespace {

using controls_test::Command;
using controls_test::Commands;
using controls_test::ControlsTest;

constexpr RECT kEditRect = {40, 40, 300, 70};
// Narrower than its texts: nearly every key scrolls it.
constexpr RECT kNarrowRect = {40, 40, 130, 70};
constexpr int kId = 44;
constexpr LPARAM kShift = KS_LEFTSHIFT;
constexpr LPARAM kCtrl = KS_LEFTCTRL;

// One step of a sequence: a typed character (up to three bytes) or a key.
struct Act {
    enum Kind { kChar, kKey } kind;
    WPARAM value;
    LPARAM status = 0;
};
Act Ch(WPARAM c) {
    return Act{Act::kChar, c};
}
Act K(int key, LPARAM status = 0) {
    return Act{Act::kKey, static_cast<WPARAM>(key), status};
}
// Every byte of text typed one character at a time (ASCII only).
std::vector<Act> Type(const char* text) {
    std::vector<Act> out;
    for (const char* p = text; *p; ++p)
        out.push_back(Ch(static_cast<unsigned char>(*p)));
    return out;
}

std::string ToGb2312(const std::string& utf8) {
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size(), outLeft = out.size();
    char* o = out.data();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// Bytes of a character as WMSG_CHAR carries them, low byte first.
WPARAM CharParam(const std::string& bytes) {
    WPARAM w = 0;
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        w |= WPARAM(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return w;
}

class EditTest : public ControlsTest {
  protected:
    HWND MakeEdit(DWORD style = 0, const char* text = "", RECT rc = kEditRect, DWORD exStyle = 0,
                  uintptr_t addData = 0, HWND parent = 0) {
        if (!parent) return Make("sledit", text, style, kId, rc, exStyle, addData);
        const HWND h =
            CreateWindowEx("sledit", text, WSTYLE_VISIBLE | style, exStyle, kId, rc.left, rc.top,
                           rc.right - rc.left, rc.bottom - rc.top, parent, addData);
        Pump();
        return h;
    }
    static std::string Text(HWND e) {
        char buf[512] = {};
        const int n = static_cast<int>(SendMessage(e, WMSG_GET_TEXT, sizeof buf - 1, LPARAM(buf)));
        return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
    }
    static const EditState& State(HWND e) { return *EditOf(e); }
    static LRESULT Run(HWND e, const std::vector<Act>& acts) {
        LRESULT last = 0;
        for (const Act& a : acts)
            last = a.kind == Act::kChar ? SendMessage(e, WMSG_CHAR, a.value, 0)
                                        : SendMessage(e, WMSG_KEY_DOWN, a.value, a.status);
        return last;
    }
    std::vector<int> CodesOf(HWND control) {
        Pump();
        std::vector<int> out;
        for (const Command& c : Commands())
            if (c.control == control) out.push_back(c.code);
        return out;
    }
    static void PutClipboard(const std::string& s) {
        SetClipBoardData(CLIPBOARD_TEXT, s.data(), static_cast<int>(s.size()), CBOP_REPLACE);
    }
    static std::string Clipboard() {
        char buf[CLIPBOARD_TEXT_SIZE];
        const int n = GetClipBoardData(CLIPBOARD_TEXT, buf, sizeof buf);
        return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
    }
    // A parent control of a class that stands for a host, registered here.
    HWND Host(const char* cls, DWORD style = 0, DWORD exStyle = 0) {
        WindowClassInfo info{};
        info.spClassName = cls;
        info.WinProc = HostProc;
        RegisterWindowClass(&info);
        const HWND h =
            CreateWindowEx(cls, "", WSTYLE_VISIBLE | style, exStyle, 9, 20, 20, 400, 60, main_, 0);
        // A class the toolkit registers already is watched through its window.
        HostBase() = nullptr;
        if (h != HWND_INVALID && GetWindowCallbackProc(h) != HostProc)
            HostBase() = SetWindowCallbackProc(h, HostProc);
        Pump();
        return h;
    }
    // A real combo box as the host; the edit made here is an extra child of it.
    HWND Combo(DWORD style, DWORD exStyle = 0) {
        const HWND h = CreateWindowEx(COMBOBOX_CLASS_NAME, "", WSTYLE_VISIBLE | style, exStyle, 9,
                                      20, 20, 400, 60, main_, 0);
        EXPECT_NE(h, HWND_INVALID);
        Pump();
        return h;
    }
    static LRESULT HostProc(HWND w, int message, WPARAM wParam, LPARAM lParam) {
        if (message == WMSG_STEP_FIELD) Steps().push_back(static_cast<int>(lParam));
        if (message == WMSG_COMMAND)
            Commands().push_back(Command{static_cast<HWND>(lParam),
                                         static_cast<int>(wParam & 0xFFFF),
                                         static_cast<int>((wParam >> 16) & 0xFFFF)});
        return HostBase() ? HostBase()(w, message, wParam, lParam)
                          : DefaultWindowProc(w, message, wParam, lParam);
    }
    // The procedure of a registered class whose window HostProc watches.
    static WNDPROC& HostBase() {
        static WNDPROC base = nullptr;
        return base;
    }
    static std::vector<int>& Steps() {
        static std::vector<int> steps;
        return steps;
    }

    struct Step {
        const char* what;
        std::vector<Act> acts;
    };
    // Keys that scroll a narrow field both ways, a character at a time and
    // by jumps: typing and deleting at either end, moving across the edges.
    static std::vector<Step> NarrowFieldSteps(const std::vector<Act>& typed,
                                              const std::vector<Act>& one) {
        std::vector<Step> steps = {
            {"to the end", {K(SCANCODE_END)}},
            {"typed at the end", typed},
            {"deleted at the end", {Ch(8), Ch(8)}},
            {"left across the edge", std::vector<Act>(24, K(SCANCODE_CURSORBLOCKLEFT))},
            {"typed in the middle", one},
            {"deleted backwards", {Ch(8)}},
            {"deleted forwards", {K(SCANCODE_REMOVE)}},
            {"right across the edge", std::vector<Act>(24, K(SCANCODE_CURSORBLOCKRIGHT))},
            {"to the start", {K(SCANCODE_HOME)}},
            {"typed at the start", typed},
            {"right one by one", std::vector<Act>(12, K(SCANCODE_CURSORBLOCKRIGHT))},
            {"typed and deleted before painting", {}},
            {"to the end again", {K(SCANCODE_END)}},
        };
        for (const Act& a : one)
            steps[11].acts.push_back(a);
        steps[11].acts.push_back(Ch(8));
        steps[11].acts.push_back(Ch(8));
        // Shift+Right scrolls a little to the selection's far end; Left
        // collapses it at the caret, scrolling back.
        Step select{"a selection scrolled into view", {K(SCANCODE_HOME)}};
        for (int i = 0; i < 12; ++i)
            select.acts.push_back(K(SCANCODE_CURSORBLOCKRIGHT, kShift));
        steps.push_back(select);
        steps.push_back({"a step that ends it scrolls back", {K(SCANCODE_CURSORBLOCKLEFT)}});
        return steps;
    }

    // Runs each step and compares the field, in the frame and in the window,
    // with a whole repaint of the same state. The caret is hidden: its blink
    // phase is not part of the picture.
    // With caretShown the caret is on the screen while the keys act, and
    // taken off before each picture: it must leave nothing behind.
    // beforePaint runs after each step's keys, before anything is painted.
    void ExpectEachStepAsAWholeRepaint(HWND e, RECT field, const std::vector<Step>& steps,
                                       bool caretShown = false,
                                       const std::function<void()>& beforePaint = {}) {
        HideCaret(e);
        Pump();
        const POINT at = ScreenPoint(field.left, field.top);
        const int w = field.right - field.left, h = field.bottom - field.top;
        const auto picture = [&] {
            Pump();
            std::vector<uint32_t> frame, window(size_t(w) * h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    frame.push_back(ov_test::FramePixel(at.x + x, at.y + y) & 0xFFFFFF);
            EXPECT_TRUE(ov_host::ReadWindowPixels({at.x, at.y, w, h}, window.data()));
            EXPECT_EQ(frame, window) << "the window shows what the frame holds";
            return frame;
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (caretShown) ShowCaret(e);
            Run(e, step.acts);
            HideCaret(e); // a key that ends a selection shows it again
            if (beforePaint) beforePaint();
            const std::vector<uint32_t> typed = picture();
            InvalidateRect(e, nullptr, TRUE);
            const std::vector<uint32_t> whole = picture();
            const auto differs = std::mismatch(typed.begin(), typed.end(), whole.begin());
            ASSERT_TRUE(differs.first == typed.end())
                << "first differing pixel at " << (differs.first - typed.begin()) % w << ","
                << (differs.first - typed.begin()) / w;
        }
    }
};

TEST_F(EditTest, KeySequencesGiveTextCaretAndSelection) {
    struct Case {
        const char* what;
        const char* start; // caret at its end
        std::vector<Act> acts;
        const char* text;
        int caret, selStart, selEnd;
    } cases[] = {
        {"typing", "", Type("abc"), "abc", 3, 3, 3},
        {"insert in the middle",
         "abc",
         {K(SCANCODE_CURSORBLOCKLEFT), K(SCANCODE_CURSORBLOCKLEFT), Ch('X')},
         "aXbc",
         2,
         2,
         2},
        {"home and delete", "abc", {K(SCANCODE_HOME), K(SCANCODE_REMOVE)}, "bc", 0, 0, 0},
        {"backspace", "abc", {Ch(8), Ch(127)}, "a", 1, 1, 1},
        {"shift-left selects back",
         "abcd",
         {K(SCANCODE_CURSORBLOCKLEFT, kShift), K(SCANCODE_CURSORBLOCKLEFT, kShift)},
         "abcd",
         4,
         2,
         4},
        {"typing replaces the selection",
         "abcd",
         {K(SCANCODE_CURSORBLOCKLEFT, kShift), K(SCANCODE_CURSORBLOCKLEFT, kShift), Ch('Z')},
         "abZ",
         3,
         3,
         3},
        {"ctrl-a and backspace", "abc", {K(SCANCODE_A, kCtrl), Ch(8)}, "", 0, 0, 0},
        {"overwrite",
         "abc",
         {K(SCANCODE_HOME), K(SCANCODE_INSERT), Ch('X'), Ch('Y')},
         "XYc",
         2,
         2,
         2},
        {"overwrite past the end",
         "ab",
         {K(SCANCODE_CURSORBLOCKLEFT), K(SCANCODE_INSERT), Ch('X'), Ch('Y')},
         "aXY",
         3,
         3,
         3},
        {"shift-home", "abc", {K(SCANCODE_HOME, kShift)}, "abc", 3, 0, 3},
        {"shift-end from home", "abc", {K(SCANCODE_HOME), K(SCANCODE_END, kShift)}, "abc", 0, 0, 3},
        {"shift-right then right",
         "abc",
         {K(SCANCODE_HOME), K(SCANCODE_CURSORBLOCKRIGHT, kShift),
          K(SCANCODE_CURSORBLOCKRIGHT, kShift), K(SCANCODE_CURSORBLOCKRIGHT)},
         "abc",
         1,
         1,
         1},
        {"delete takes the selection",
         "abcd",
         {K(SCANCODE_HOME), K(SCANCODE_CURSORBLOCKRIGHT, kShift), K(SCANCODE_REMOVE)},
         "bcd",
         0,
         0,
         0},
        {"end collapses", "abc", {K(SCANCODE_A, kCtrl), K(SCANCODE_END)}, "abc", 3, 3, 3},
        {"control bytes are dropped", "", {Ch('a'), Ch(1), Ch(27), Ch('b')}, "ab", 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND e = MakeEdit();
        SendMessage(e, WMSG_SET_TEXT, 1, LPARAM(c.start));
        Run(e, c.acts);
        EXPECT_EQ(Text(e), c.text);
        EXPECT_EQ(State(e).caretPos, c.caret);
        EXPECT_EQ(State(e).selStart, c.selStart);
        EXPECT_EQ(State(e).selEnd, c.selEnd);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, LeftAndRightAnswerMinusOneAtTheEnds) {
    const HWND e = MakeEdit(0, "ab");
    EXPECT_EQ(SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0), -1);
    EXPECT_EQ(SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0), 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_END, 0);
    EXPECT_EQ(SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0), -1);
}

TEST_F(EditTest, StylesFilterTypedCharacters) {
    struct Case {
        const char* what;
        DWORD style;
        const char* typed;
        const char* text;
    } cases[] = {
        {"digits", EDIT_STYLE_DIGITS, "1a2-3. 4", "1234"},
        {"upper case", EDIT_STYLE_UPPERCASE, "aBc1", "ABC1"},
        {"lower case", EDIT_STYLE_LOWERCASE, "aBc1", "abc1"},
        {"read-only", EDIT_STYLE_READ_ONLY, "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND e = MakeEdit(c.style);
        Run(e, Type(c.typed));
        EXPECT_EQ(Text(e), c.text);
        DestroyWindow(e);
    }
}

// UTF-8 (the English system font's multi-byte set): every move, delete and
// selection keeps characters whole.
TEST_F(EditTest, Utf8CharactersStayWhole) {
    const std::string e2 = "\xC3\xA9", zh = "\xE4\xB8\xAD"; // é, 中
    const std::string text = "a" + e2 + zh + "b";
    const HWND e = MakeEdit();
    SendMessage(e, WMSG_SET_TEXT, 1, LPARAM(text.c_str()));
    ASSERT_EQ(State(e).caretPos, 7);
    const int lefts[] = {6, 3, 1, 0};
    for (int expected : lefts) {
        SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
        EXPECT_EQ(State(e).caretPos, expected);
    }
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, kShift);
    EXPECT_EQ(State(e).selStart, 1);
    EXPECT_EQ(State(e).selEnd, 3);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_REMOVE, 0); // 中 goes
    EXPECT_EQ(Text(e), "a" + e2 + "b");
    SendMessage(e, WMSG_CHAR, 8, 0); // é goes
    EXPECT_EQ(Text(e), "ab");
    SendMessage(e, WMSG_CHAR, CharParam(zh), 0);
    EXPECT_EQ(Text(e), "a" + zh + "b");
    EXPECT_EQ(State(e).caretPos, 4);
    // A character of four bytes comes and goes whole as well.
    const std::string smile = "\xF0\x9F\x98\x80";
    SendMessage(e, WMSG_CHAR, CharParam(smile), 0);
    EXPECT_EQ(Text(e), "a" + zh + smile + "b");
    SendMessage(e, WMSG_CHAR, 8, 0);
    EXPECT_EQ(Text(e), "a" + zh + "b");
    // Character indexes.
    EXPECT_EQ(SendMessage(e, EDIT_SET_CARET_POS, 0, 2), 4);
    EXPECT_EQ(SendMessage(e, EDIT_SET_CARET_POS, 0, 4), -1);
    int index = -1;
    EXPECT_EQ(SendMessage(e, EDIT_GET_CARET_POS, 0, LPARAM(&index)), 4);
    EXPECT_EQ(index, 2);
    // A limit cuts at a character boundary.
    SendMessage(e, EDIT_LIMIT_TEXT, 3, 0);
    EXPECT_EQ(Text(e), "a");
}

// The line's widths a whole measure of it gives, at each character start.
void ExpectWidthsOfAWholeMeasure(HWND e, const EditState& s) {
    const auto shown = ShownText(e, s);
    const int len = static_cast<int>(shown.size());
    const HDC dc = GetClientDC(e);
    ASSERT_NE(dc, HDC_INVALID);
    SelectFont(dc, EditFont(e));
    std::vector<int> starts(size_t(len) + 1);
    const int chars = GetTextMCharInfo(EditFont(e), shown.data(), len, starts.data());
    starts[size_t(chars)] = len;
    for (int c = 0; c <= chars; ++c) {
        const int at = starts[size_t(c)];
        SIZE size{};
        GetTextExtent(dc, shown.data(), at, &size);
        ASSERT_EQ(TextWidth(e, s, at), at ? size.cx : 0) << "byte " << at << " of " << len;
        // The characters that fit the same width end there.
        int fit = 0;
        SIZE fitSize{};
        const int within = size.cx > 0 ? GetTextExtentPoint(dc, shown.data(), len, size.cx, &fit,
                                                            nullptr, nullptr, &fitSize)
                                       : 0;
        ASSERT_EQ(BytesWithin(e, s, size.cx), within) << "width " << size.cx;
    }
    ReleaseDC(dc);
}

// The widths kept from one key to the next are those of a whole measure of
// the line, whatever changed it and wherever.
TEST_F(EditTest, KeptWidthsFollowEveryChangeOfTheLine) {
    const std::string e2 = "\xC3\xA9", zh = "\xE4\xB8\xAD"; // é, 中
    const struct {
        const char* what;
        DWORD style;
        std::string start;
        std::vector<Act> acts;
    } cases[] = {
        {"typing at the end of a long line", 0, "The quick brown fox jumps over the lazy dog",
         Type("0123456789")},
        {"in the middle",
         0,
         "abcdefghij",
         {K(SCANCODE_HOME), K(SCANCODE_CURSORBLOCKRIGHT), K(SCANCODE_CURSORBLOCKRIGHT), Ch('W'),
          Ch('i'), Ch(8), K(SCANCODE_REMOVE)}},
        {"at the start", 0, "mmmm", {K(SCANCODE_HOME), Ch('i'), Ch('W'), K(SCANCODE_REMOVE)}},
        {"a selection replaced",
         0,
         "abcdefgh",
         {K(SCANCODE_CURSORBLOCKLEFT, kShift), K(SCANCODE_CURSORBLOCKLEFT, kShift),
          K(SCANCODE_CURSORBLOCKLEFT, kShift), Ch('M')}},
        {"a run of the same letters", 0, "aaaaaa", {K(SCANCODE_CURSORBLOCKLEFT), Ch('a'), Ch(8)}},
        {"password characters", EDIT_STYLE_PASSWORD, "secret", {Ch('x'), Ch(8), Ch(8)}},
        {"multi-byte characters",
         0,
         "a" + e2 + zh + "b",
         {K(SCANCODE_CURSORBLOCKLEFT), Ch(CharParam(e2)), K(SCANCODE_CURSORBLOCKLEFT),
          K(SCANCODE_CURSORBLOCKLEFT), Ch(8), Ch(CharParam(zh))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND e = MakeEdit(c.style);
        SendMessage(e, WMSG_SET_TEXT, 1, LPARAM(c.start.c_str()));
        ExpectWidthsOfAWholeMeasure(e, State(e));
        for (size_t i = 0; i < c.acts.size(); ++i) {
            SCOPED_TRACE(i);
            Run(e, {c.acts[i]});
            ExpectWidthsOfAWholeMeasure(e, State(e));
        }
        DestroyWindow(e);
    }
}

// A key repaints only what it changed, and only what the field shows of the
// line is drawn: the field looks as a whole repaint draws it after every key.
TEST_F(EditTest, EachKeyLeavesThePictureAWholeRepaintDraws) {
    const HWND e = MakeEdit(0, "The quick brown fox jumps over the lazy dog 0123456789");
    ExpectEachStepAsAWholeRepaint(
        e, kEditRect,
        {
            {"to the end", {K(SCANCODE_END)}},
            {"typed at the end", Type("xyz")},
            {"typed in the middle",
             {K(SCANCODE_CURSORBLOCKLEFT), K(SCANCODE_CURSORBLOCKLEFT), Ch('Q')}},
            {"deleted backwards", {Ch(8), Ch(8)}},
            {"deleted forwards", {K(SCANCODE_REMOVE)}},
            {"to the start", {K(SCANCODE_HOME)}},
            {"typed at the start", {Ch('A'), Ch('W')}},
            {"a letter further on goes", {K(SCANCODE_CURSORBLOCKRIGHT), Ch(8)}},
        });
}

// A field narrower than its line scrolls at nearly every key: the line's
// pixels are moved and only the uncovered strip is drawn, which must give what
// a whole repaint draws, in the window as well as in the frame.
TEST_F(EditTest, ScrollingANarrowFieldLeavesThePictureAWholeRepaintDraws) {
    // Rounded corners thicken the frame's top and bottom edges, which the
    // strips' erase meets.
    constexpr DWORD kCorners = WEXSTYLE_CORNER_TOP_LEFT | WEXSTYLE_CORNER_TOP_RIGHT |
                               WEXSTYLE_CORNER_BOTTOM_LEFT | WEXSTYLE_CORNER_BOTTOM_RIGHT;
    const struct {
        const char* what;
        DWORD style, exStyle;
        bool caretShown;
    } fields[] = {{"text", 0, 0, false},
                  {"password", EDIT_STYLE_PASSWORD, 0, false},
                  {"text in rounded corners", 0, kCorners, false},
                  {"text with its caret shown", 0, kCorners, true}};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.what);
        const HWND e = MakeEdit(field.style, "abcdefghijklmnopqrstuvwxyz0123456789", kNarrowRect,
                                field.exStyle);
        ExpectEachStepAsAWholeRepaint(e, kNarrowRect, NarrowFieldSteps(Type("WMiw"), Type("j")),
                                      field.caretShown);
        DestroyWindow(e);
    }
}

// The line's pixels move at the paint, by all the moves since the last one:
// pixels spoilt and marked from outside in between (a window over the field
// that went away) must be drawn again where that move puts them, not copied
// along as they are.
TEST_F(EditTest, AnAreaMarkedBeforeAScrollIsPaintedIsDrawnWhereTheScrollPutsIt) {
    const HWND e = MakeEdit(0, "abcdefghijklmnopqrstuvwxyz0123456789", kNarrowRect);
    // A thin column in the middle of the field: a move of one character takes
    // its pixels clear of it.
    const RECT spoilt = {40, 6, 42, 24};
    const auto spoil = [&] {
        const HDC dc = GetClientDC(e);
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, RGB2Pixel(dc, 255, 0, 255));
        FillBox(dc, spoilt.left, spoilt.top, spoilt.right - spoilt.left,
                spoilt.bottom - spoilt.top);
        ReleaseDC(dc);
        InvalidateRect(e, &spoilt, TRUE);
    };
    ExpectEachStepAsAWholeRepaint(
        e, kNarrowRect,
        {
            {"to the end", {K(SCANCODE_END)}},
            {"typed at the end", Type("W")},
            {"deleted at the end", {Ch(8)}},
            {"left across the edge", std::vector<Act>(12, K(SCANCODE_CURSORBLOCKLEFT))},
            {"typed and deleted", {Ch('M'), Ch(8)}},
        },
        false, spoil);
}

class EditChineseTest : public EditTest {
  protected:
    void SetUp() override {
        saved_ = sim_get_language_id();
        sim_set_language_id(LanguageIndexToId(1));
        EditTest::SetUp();
    }
    void TearDown() override {
        EditTest::TearDown();
        sim_set_language_id(saved_);
    }
    int32_t saved_ = 0;
};

TEST_F(EditChineseTest, Gb2312CharactersStayWhole) {
    const std::string zhong = ToGb2312("中"), wen = ToGb2312("文");
    ASSERT_EQ(zhong.size(), 2u);
    const std::string text = "A" + zhong + wen + "B";
    const HWND e = MakeEdit();
    SendMessage(e, WMSG_SET_TEXT, 1, LPARAM(text.c_str()));
    const int lefts[] = {5, 3, 1, 0};
    for (int expected : lefts) {
        SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
        EXPECT_EQ(State(e).caretPos, expected);
    }
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_END, 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, kShift);
    EXPECT_EQ(State(e).selStart, 3);
    EXPECT_EQ(State(e).selEnd, 5);
    SendMessage(e, WMSG_CHAR, 8, 0);
    EXPECT_EQ(Text(e), "A" + zhong + "B");
    SendMessage(e, WMSG_CHAR, CharParam(wen), 0);
    EXPECT_EQ(Text(e), "A" + zhong + wen + "B");
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_HOME, 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_REMOVE, 0);
    EXPECT_EQ(Text(e), "A" + wen + "B");
}

// GB2312 lines: a change inside a run of two-byte characters, whose bytes
// alone could pair up differently, is measured as the whole line measures.
TEST_F(EditChineseTest, KeptWidthsFollowChangesAmongTwoByteCharacters) {
    const std::string zhong = ToGb2312("中"), wen = ToGb2312("文"), tong = ToGb2312("通");
    const HWND e = MakeEdit();
    SendMessage(e, WMSG_SET_TEXT, 1, LPARAM(("A" + zhong + wen + tong + "B").c_str()));
    ExpectWidthsOfAWholeMeasure(e, State(e));
    const std::vector<Act> acts = {K(SCANCODE_CURSORBLOCKLEFT),
                                   K(SCANCODE_CURSORBLOCKLEFT),
                                   Ch(CharParam(zhong)),
                                   Ch('x'),
                                   Ch(8),
                                   Ch(8),
                                   K(SCANCODE_REMOVE),
                                   K(SCANCODE_HOME),
                                   Ch(CharParam(tong))};
    for (size_t i = 0; i < acts.size(); ++i) {
        SCOPED_TRACE(i);
        Run(e, {acts[i]});
        ExpectWidthsOfAWholeMeasure(e, State(e));
    }
}

TEST_F(EditChineseTest, ScrollingANarrowFieldOfChineseLeavesThePictureAWholeRepaintDraws) {
    const std::string zhong = ToGb2312("中"), wen = ToGb2312("文"), tong = ToGb2312("通");
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += zhong + "a" + wen + tong + "1";
    const HWND e = MakeEdit(0, text.c_str(), kNarrowRect);
    ExpectEachStepAsAWholeRepaint(
        e, kNarrowRect,
        NarrowFieldSteps({Ch(CharParam(zhong)), Ch('W'), Ch(CharParam(tong)), Ch(CharParam(wen))},
                         {Ch(CharParam(wen))}));
}

TEST_F(EditTest, LimitsRefuseSilentlyInOrdinaryEditsAndCutElsewhere) {
    // An ordinary edit: the sixth character and an over-long paste are refused
    // without a note, and a refused paste keeps the selection it would replace.
    const HWND e = MakeEdit(0, "abcde");
    SendMessage(e, EDIT_LIMIT_TEXT, 5, 0);
    Commands().clear();
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_END, 0);
    SendMessage(e, WMSG_CHAR, 'f', 0);
    EXPECT_EQ(Text(e), "abcde");
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, kShift);
    PutClipboard("xyz");
    SendMessage(e, EDIT_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "abcde");
    EXPECT_EQ(State(e).selStart, 4);
    PutClipboard("x");
    SendMessage(e, EDIT_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "abcdx");
    std::vector<int> codes = CodesOf(e);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EDIT_NOTE_MAX_TEXT), 0);

    // A right-aligned edit cuts the insertion at the limit and says so.
    const HWND r = MakeEdit(EDIT_STYLE_RIGHT, "abc", RECT{40, 90, 300, 120});
    SendMessage(r, EDIT_LIMIT_TEXT, 5, 0);
    SendMessage(r, WMSG_KEY_DOWN, SCANCODE_END, 0);
    Commands().clear();
    SendMessage(r, EDIT_INSERT_TEXT, 4, LPARAM("wxyz"));
    EXPECT_EQ(Text(r), "abcwx");
    codes = CodesOf(r);
    EXPECT_EQ(codes, (std::vector<int>{EDIT_NOTE_MAX_TEXT, EDIT_NOTE_CHANGED, EDIT_NOTE_TYPED}));

    // EDIT_LIMIT_TEXT cuts a longer text and says so.
    const HWND l = MakeEdit(0, "abcdef", RECT{40, 140, 300, 170});
    Commands().clear();
    SendMessage(l, EDIT_LIMIT_TEXT, 3, 0);
    EXPECT_EQ(Text(l), "abc");
    EXPECT_EQ(CodesOf(l), (std::vector<int>{EDIT_NOTE_MAX_TEXT}));
    EXPECT_EQ(SendMessage(l, EDIT_GET_LIMIT, 0, 0), 3);
}

TEST_F(EditTest, AFieldOfAMultiFieldHostStepsAndBeepsAtItsLimit) {
    const HWND host = Host("ipedit");
    ASSERT_NE(host, HWND_INVALID);
    const HWND e =
        MakeEdit(EDIT_STYLE_DIGITS | EDIT_STYLE_FIELD, "", RECT{0, 0, 60, 30}, 0, 0, host);
    EXPECT_EQ(GetEditHostKind(e), EDIT_HOST_IPEDIT);
    SendMessage(e, EDIT_LIMIT_TEXT, 3, 0);
    Steps().clear();
    SendMessage(e, WMSG_CHAR, 8, 0); // backspace in the empty field: back
    Run(e, Type("12"));
    SendMessage(e, WMSG_CHAR, '.', 0); // "." after a digit: on
    SendMessage(e, WMSG_CHAR, '3', 0); // the field is full: on
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1, 1}));
    Pump();
    Commands().clear();
    SendMessage(e, EDIT_INSERT_TEXT, 1, LPARAM("4"));
    EXPECT_EQ(Text(e), "123");
    EXPECT_EQ(CodesOf(e), (std::vector<int>{EDIT_NOTE_MAX_TEXT}));
}

TEST_F(EditTest, HostKindsFollowTheParentsClass) {
    EXPECT_EQ(GetEditHostKind(MakeEdit()), EDIT_HOST_NONE);
    EXPECT_EQ(GetEditHostKind(HWND_INVALID), EDIT_HOST_NONE);
    struct Case {
        DWORD style, exStyle;
        int kind;
    } cases[] = {
        {0x4, 0, EDIT_HOST_COMBO_SPIN},
        {0, 0, EDIT_HOST_COMBO},
        {0x40, WEXSTYLE_KEEP_SOFT_KEYBOARD, EDIT_HOST_COMBO_KEEP2},
        {0, WEXSTYLE_KEEP_SOFT_KEYBOARD, EDIT_HOST_COMBO_KEEP},
    };
    for (const Case& c : cases) {
        const HWND combo = Combo(c.style, c.exStyle);
        const HWND e = MakeEdit(0, "", RECT{0, 0, 60, 30}, 0, 0, combo);
        EXPECT_EQ(GetEditHostKind(e), c.kind);
        DestroyWindow(combo);
    }
}

TEST_F(EditTest, AComboSpinFieldKeepsItsSeparators) {
    const HWND combo = Combo(0x4);
    const HWND e = MakeEdit(0, "12:30", RECT{0, 0, 100, 30}, 0, 0, combo);
    SendMessage(e, WMSG_SET_TEXT, 1, LPARAM("12:30"));
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, 0);
    SendMessage(e, WMSG_CHAR, 8, 0);
    EXPECT_EQ(Text(e), "12:30");
}

TEST_F(EditTest, NotificationsComeInTheirOrder) {
    const HWND e = MakeEdit();
    const HWND other = Make("button", "B", 0, 5, RECT{40, 200, 120, 230});
    SetFocusChild(e);
    Pump();
    Commands().clear();
    SendMessage(e, WMSG_CHAR, 'a', 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, kShift);
    SendMessage(e, WMSG_SET_TEXT, 0, LPARAM("xy"));
    SetFocusChild(other);
    SetFocusChild(e);
    SetFocusChild(other);
    EXPECT_EQ(CodesOf(e),
              (std::vector<int>{EDIT_NOTE_CHANGED, EDIT_NOTE_TYPED, EDIT_NOTE_SEL_CHANGED,
                                EDIT_NOTE_CHANGED, EDIT_NOTE_KILL_FOCUS, EDIT_NOTE_CONTENT_CHANGED,
                                EDIT_NOTE_SET_FOCUS, EDIT_NOTE_KILL_FOCUS}));
}

TEST_F(EditTest, EnterStartsEditingAndThenReportsEnter) {
    const HWND e = MakeEdit(0, "abc");
    SendMessage(e, WMSG_SET_DLG_CODE, EDIT_DLG_CODE_IDLE, 0);
    ClearControlEditMode();
    Commands().clear();
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_ENTER, 0);
    EXPECT_EQ(SendMessage(e, WMSG_GET_DLG_CODE, 0, 0), EDIT_DLG_CODE_EDITING);
    EXPECT_EQ(GetControlEditMode(), 1);
    EXPECT_EQ(State(e).caretPos, 3);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_ENTER, 0);
    EXPECT_EQ(CodesOf(e), (std::vector<int>{EDIT_NOTE_ENTER}));
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    EXPECT_EQ(SendMessage(e, WMSG_GET_DLG_CODE, 0, 0), EDIT_DLG_CODE_IDLE);
    EXPECT_EQ(GetControlEditMode(), 0);
}

TEST_F(EditTest, ClipboardRoundTripsAndPasswordsNeverLeave) {
    const HWND a = MakeEdit(0, "hello");
    const HWND b = MakeEdit(0, "", RECT{40, 90, 300, 120});
    SendMessage(a, WMSG_KEY_DOWN, SCANCODE_A, kCtrl);
    SendMessage(a, WMSG_KEY_DOWN, 46, kCtrl); // Ctrl+C
    EXPECT_EQ(Clipboard(), "hello");
    SendMessage(b, WMSG_KEY_DOWN, 47, kCtrl); // Ctrl+V
    EXPECT_EQ(Text(b), "hello");
    SendMessage(b, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, kShift);
    SendMessage(b, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKLEFT, kShift);
    EXPECT_EQ(SendMessage(b, EDIT_CUT, 0, 0), 0);
    EXPECT_EQ(Text(b), "hel");
    EXPECT_EQ(Clipboard(), "lo");
    char sel[8] = {};
    SendMessage(a, WMSG_KEY_DOWN, SCANCODE_A, kCtrl);
    EXPECT_EQ(SendMessage(a, EDIT_GET_SEL_TEXT, -1, LPARAM(sel)), 5);

    // A password edit refuses copy, cut and handing out its selection.
    const HWND p = MakeEdit(EDIT_STYLE_PASSWORD, "secret", RECT{40, 140, 300, 170});
    PutClipboard("before");
    SendMessage(p, WMSG_KEY_DOWN, SCANCODE_A, kCtrl);
    SendMessage(p, WMSG_KEY_DOWN, 46, kCtrl);
    SendMessage(p, WMSG_KEY_DOWN, 45, kCtrl);
    EXPECT_EQ(SendMessage(p, EDIT_COPY, 0, 0), 0);
    EXPECT_EQ(SendMessage(p, EDIT_CUT, 0, 0), 0);
    EXPECT_EQ(SendMessage(p, EDIT_GET_SEL_TEXT, -1, LPARAM(sel)), 0);
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(Text(p), "secret");

    // A read-only edit copies but neither cuts nor takes a paste.
    const HWND r = MakeEdit(EDIT_STYLE_READ_ONLY, "fixed", RECT{40, 190, 300, 220});
    SendMessage(r, WMSG_KEY_DOWN, SCANCODE_A, kCtrl);
    EXPECT_EQ(SendMessage(r, EDIT_CUT, 0, 0), 5);
    EXPECT_EQ(Text(r), "fixed");
    EXPECT_EQ(Clipboard(), "fixed");
    PutClipboard("zz");
    SendMessage(r, EDIT_PASTE, 0, 0);
    EXPECT_EQ(Text(r), "fixed");
}

// A password keeps no character behind its text: whatever clears, replaces
// or shortens it leaves the field's spare room zeroed, so nothing typed
// outlives its place in the field (freed storage is wiped as it goes).
TEST_F(EditTest, APasswordLeavesNoCharacterBehindItsText) {
    const char* const typed = "Qv7#Lz2!Tm9@Wx4";
    struct Case {
        const char* what;
        std::function<void(HWND)> change;
        const char* left;
    } const cases[] = {
        {"cleared", [](HWND e) { SetWindowText(e, ""); }, ""},
        {"replaced by a shorter text", [](HWND e) { SetWindowText(e, "ab"); }, "ab"},
        {"all selected and deleted",
         [](HWND e) {
             Run(e, {K(SCANCODE_A, kCtrl), K(SCANCODE_REMOVE)});
         },
         ""},
        {"its end selected and deleted",
         [](HWND e) {
             const Act left = K(SCANCODE_CURSORBLOCKLEFT, kShift);
             Run(e, {left, left, left, Ch(8)});
         },
         "Qv7#Lz2!Tm9@"},
        {"a character typed over a selection",
         [](HWND e) {
             Run(e, {K(SCANCODE_A, kCtrl), Ch('z')});
         },
         "z"},
        {"cut by a limit", [](HWND e) { SendMessage(e, EDIT_LIMIT_TEXT, 4, 0); }, "Qv7#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND e = MakeEdit(EDIT_STYLE_PASSWORD);
        Run(e, Type(typed));
        ASSERT_EQ(Text(e), typed);
        c.change(e);
        EXPECT_EQ(Text(e), c.left);
        const EditState& s = State(e);
        const std::string_view room(s.text.data() + s.text.size(),
                                    s.text.capacity() - s.text.size());
        std::string behind;
        std::copy_if(room.begin(), room.end(), std::back_inserter(behind),
                     [](char b) { return b != '\0'; });
        EXPECT_EQ(behind, "");
        DestroyWindow(e);
    }
}

// Zeroes the stack below the caller's frame: what is there afterwards was
// left by the calls made after this one.
[[gnu::noinline]] void ScrubStackBelow() {
    unsigned char area[64 * 1024];
    explicit_bzero(area, sizeof area);
}

// Runs work with its frames well below the caller's, out of reach of the
// calls the caller makes afterwards.
[[gnu::noinline]] void BelowTheCaller(const std::function<void()>& work) {
    volatile unsigned char gap[16 * 1024];
    gap[0] = 0;
    work();
    gap[sizeof gap - 1] = 0;
}

// Copies of text in the stack below the caller's frame, down as far as
// ScrubStackBelow reaches: what calls that returned left there. Read
// through /proc/self/mem, as another reader of the process's memory would.
[[gnu::noinline]] int CopiesLeftOnTheStack(const std::string& text) {
    const auto* top = static_cast<const char*>(__builtin_frame_address(0));
    std::vector<char> bytes(64 * 1024);
    const int mem = open("/proc/self/mem", O_RDONLY);
    if (mem < 0) return -1;
    const ssize_t got = pread(mem, bytes.data(), bytes.size(),
                              static_cast<off_t>(reinterpret_cast<uintptr_t>(top - bytes.size())));
    close(mem);
    if (got != static_cast<ssize_t>(bytes.size())) return -1;
    int copies = 0;
    for (const char* from = bytes.data();
         const void* hit = memmem(from, static_cast<size_t>(bytes.data() + bytes.size() - from),
                                  text.data(), text.size());
         from = static_cast<const char*>(hit) + 1)
        ++copies;
    return copies;
}

// Text pasted or inserted into a password edit leaves no copy on the stack
// of the calls that took it in: a short text lives inside its string
// object there, and the object zeroes itself when it goes.
TEST_F(EditTest, TextTakenIntoAPasswordLeavesNoCopyOnTheStack) {
    // Short enough to be held inside a string object.
    const std::string taken = "Jd5&Wq8^Kc3!Rb";
    struct Case {
        const char* what;
        std::function<void(HWND)> takeIn;
    } const cases[] = {
        {"pasted", [](HWND e) { SendMessage(e, EDIT_PASTE, 0, 0); }},
        {"inserted",
         [&](HWND e) { SendMessage(e, EDIT_INSERT_TEXT, taken.size(), LPARAM(taken.data())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND e = MakeEdit(EDIT_STYLE_PASSWORD);
        PutClipboard(taken);
        ScrubStackBelow();
        BelowTheCaller([&] { c.takeIn(e); });
        const int copies = CopiesLeftOnTheStack(taken);
        EXPECT_EQ(Text(e), taken);
        EXPECT_EQ(copies, 0);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, PastedAndInsertedTextPassesTheTypingFilter) {
    struct Case {
        const char* what;
        DWORD style;
        std::string in;
        const char* text;
    } cases[] = {
        {"digits", EDIT_STYLE_DIGITS, "12a-3\x01 4", "1234"},
        {"upper case", EDIT_STYLE_UPPERCASE, "ab\tc\x7F", "ABC"},
        {"plain", 0, std::string("x\ny\0z", 5), "xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND e = MakeEdit(c.style);
        PutClipboard(c.in);
        SendMessage(e, EDIT_PASTE, 0, 0);
        EXPECT_EQ(Text(e), c.text);
        SendMessage(e, WMSG_SET_TEXT, 0, LPARAM(""));
        SendMessage(e, EDIT_INSERT_TEXT, c.in.size(), LPARAM(c.in.data()));
        EXPECT_EQ(Text(e), c.text);
        DestroyWindow(e);
    }
}

TEST_F(EditTest, ADigitsValueOutsideItsRangeIsCorrectedAndToldAfterThePaint) {
    const HWND e = MakeEdit(EDIT_STYLE_DIGITS, "0");
    EXPECT_EQ(SendMessage(e, EDIT_SET_VALUE_RANGE, 5, 1), -1);
    ASSERT_EQ(SendMessage(e, EDIT_SET_VALUE_RANGE, 1, 223), 0);
    SetEditRangeErrorFlag(0);
    const HWND other = Make("button", "B", 0, 5, RECT{40, 200, 120, 230});
    SetFocusChild(other);
    // The box runs its own loop on this thread; a message to a small window,
    // posted behind the one that opens the box, closes it from inside that
    // loop, and counts the boxes it saw.
    static int boxesClosed;
    boxesClosed = 0;
    constexpr int kCloseBox = WMSG_USER + 9;
    WindowClassInfo info{};
    info.spClassName = "boxcloser";
    info.WinProc = [](HWND w, int message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == kCloseBox) {
            const HWND box = GetFirstHosted(GetMainWindowHandle(w));
            if (IsMainWindow(box) && GetMsgBoxState()) {
                ++boxesClosed;
                SendMessage(box, WMSG_CLOSE, 0, 0);
            }
            return 0;
        }
        return DefaultWindowProc(w, message, wParam, lParam);
    };
    RegisterWindowClass(&info);
    const HWND closer = CreateWindowEx("boxcloser", "", 0, 0, 9, 0, 0, 1, 1, main_, 0);
    UpdateWindow(e, TRUE);
    EXPECT_EQ(Text(e), "1") << "corrected while painting";
    // The flag is raised just before the box: nothing of it inside the paint.
    EXPECT_EQ(GetEditRangeErrorFlag(), 0) << "no box inside the paint";
    EXPECT_EQ(boxesClosed, 0);
    PostMessage(closer, kCloseBox, 0, 0);
    Pump();
    EXPECT_EQ(boxesClosed, 1);
    EXPECT_EQ(GetEditRangeErrorFlag(), 1);
    EXPECT_EQ(GetFocusChild(main_), e) << "the focus is back on the edit";

    SendMessage(e, WMSG_SET_TEXT, 0, LPARAM("999"));
    UpdateWindow(e, TRUE);
    EXPECT_EQ(Text(e), "223");
    SendMessage(e, WMSG_SET_TEXT, 0, LPARAM(""));
    UpdateWindow(e, TRUE);
    EXPECT_EQ(Text(e), "") << "an empty field is never corrected";
    PostMessage(closer, kCloseBox, 0, 0);
    Pump();
    EXPECT_EQ(boxesClosed, 2) << "the second correction told too";
    DestroyWindow(closer);
}

TEST_F(EditTest, MessagesAnswerTheirEdgeCases) {
    const HWND e = MakeEdit(EDIT_STYLE_HINT | EDIT_STYLE_SELECT_SET, "");
    EXPECT_EQ(SendMessage(e, WMSG_SET_TEXT, 0, 0), -1);
    SendMessage(e, WMSG_SET_TEXT, 0, LPARAM("abc"));
    EXPECT_EQ(State(e).selStart, 0);
    EXPECT_EQ(State(e).selEnd, 3);
    EXPECT_EQ(State(e).caretPos, 0);
    char buf[80];
    EXPECT_EQ(SendMessage(e, WMSG_GET_TEXT, 2, LPARAM(buf)), 2);
    const std::string longHint(100, 'h');
    EXPECT_EQ(SendMessage(e, EDIT_SET_HINT_TEXT, -1, LPARAM(longHint.c_str())), 63);
    EXPECT_EQ(SendMessage(e, EDIT_GET_HINT_TEXT, 0, 0), 63);
    EXPECT_EQ(SendMessage(e, EDIT_SET_TIP_VALUE, 0, 2), -1) << "no strength area";
    EXPECT_EQ(SendMessage(e, EDIT_SELECT_TO, 0, -1), -1);
    EXPECT_EQ(SendMessage(e, EDIT_SELECT_TO, 0, 9), -1);
    EXPECT_EQ(SendMessage(e, EDIT_ENABLE_CLIPBOX, 0, 0), 1);
    EXPECT_EQ(SendMessage(e, EDIT_ENABLE_CLIPBOX, 1, 0), 0);
    EXPECT_EQ(SendMessage(e, WMSG_QUERY_INPUT_KIND, 0, 0), EDIT_INPUT_TEXT);
    const HWND p = MakeEdit(EDIT_STYLE_PASSWORD,
                            "a\x01"
                            "b",
                            RECT{40, 90, 300, 120}, 0, 1);
    EXPECT_EQ(Text(p), "a*b");
    EXPECT_EQ(SendMessage(p, WMSG_QUERY_INPUT_KIND, 0, 0), EDIT_INPUT_PASSWORD);
    EXPECT_EQ(SendMessage(p, EDIT_SET_TIP_VALUE, 0, 2), 0);
    EXPECT_EQ(SendMessage(p, EDIT_GET_TIP_VALUE, 0, 0), 2);
    EXPECT_EQ(SendMessage(p, WMSG_FONT_CHANGING, 0, 0), -1);
    EXPECT_EQ(TestWindowStyle0020(p), 1);
    EXPECT_EQ(TestWindowStyle0200(p), 0);
}

// Through the real window: the pointer gives the focus, Enter starts editing
// and keys type; a click places the caret and a drag selects.
TEST_F(EditTest, TypingAndSelectingOnTheRealWindow) {
    const HWND e = MakeEdit(EDIT_STYLE_KEEP_CARET);
    MoveTo(5, 300); // from outside, so the pointer enters the field
    MoveTo(100, 55);
    EXPECT_EQ(GetFocusChild(main_), e);
    Key(true, SDL_SCANCODE_RETURN);
    Key(false, SDL_SCANCODE_RETURN);
    for (SDL_Scancode k :
         {SDL_SCANCODE_H, SDL_SCANCODE_E, SDL_SCANCODE_L, SDL_SCANCODE_L, SDL_SCANCODE_O}) {
        Key(true, k);
        Key(false, k);
    }
    EXPECT_EQ(Text(e), "hello");
    const int x0 = kEditRect.left + State(e).leftMargin + State(e).textOffset;
    Button(true, x0 + 1, 55);
    EXPECT_EQ(State(e).caretPos, 0);
    MoveTo(x0 + XOfPos(e, State(e), 3) + 1, 55);
    Button(false, x0 + XOfPos(e, State(e), 3) + 1, 55);
    EXPECT_EQ(State(e).selStart, 0);
    EXPECT_EQ(State(e).selEnd, 3);
}

// What the host window's text input types (an input method's commit) reaches
// the focused field between the keys typed around it, each character whole.
TEST_F(EditTest, TheHostWindowsTextInputTypesIntoTheFocusedField) {
    const HWND e = MakeEdit(EDIT_STYLE_KEEP_CARET);
    MoveTo(5, 300); // from outside, so the pointer enters the field
    MoveTo(100, 55);
    ASSERT_EQ(GetFocusChild(main_), e);
    Key(true, SDL_SCANCODE_A);
    Key(false, SDL_SCANCODE_A);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    strcpy(text.text.text, "\xE4\xB8\xAD\xF0\x9F\x98\x80"); // 中😀
    ov_test::InjectEvent(text);
    Key(true, SDL_SCANCODE_B);
    Key(false, SDL_SCANCODE_B);
    EXPECT_EQ(Text(e), "a\xE4\xB8\xAD\xF0\x9F\x98\x80"
                       "b");
}

} // namespace

namespace {

// Every kind of field as a page shows it, locked by a golden picture.
class EditGalleryTest : public EditTest {
  protected:
    void ShowFields() {
        const int h = 30;
        auto row = [](int i) { return RECT{20, 20 + i * 40, 320, 20 + i * 40 + 30}; };
        (void)h;
        MakeEdit(0, "Front door camera", row(0));
        const HWND sel = MakeEdit(EDIT_STYLE_KEEP_CARET, "Selected words here", row(1));
        MakeEdit(EDIT_STYLE_PASSWORD, "12345", row(2));
        MakeEdit(EDIT_STYLE_DIGITS, "8000", row(3));
        const HWND hint = MakeEdit(EDIT_STYLE_HINT, "", row(4));
        SendMessage(hint, EDIT_SET_HINT_TEXT, -1, LPARAM("Enter a name"));
        const HWND swatch = MakeEdit(0, "ignored", row(5), EDIT_EXSTYLE_SWATCH);
        SendMessage(swatch, EDIT_SET_SWATCH, 0, LPARAM(RGB2Pixel(HDC_SCREEN, 0xE0, 0x40, 0x30)));
        const HWND strong = MakeEdit(EDIT_STYLE_PASSWORD, "abc123", RECT{20, 260, 480, 290}, 0, 1);
        SendMessage(strong, EDIT_SET_TIP_VALUE, 0, 2);
        SendMessage(strong, EDIT_SET_TIP_TEXT, 63, LPARAM("Medium"));
        MakeEdit(EDIT_STYLE_FLAT, "Flat field", row(7));
        MakeEdit(EDIT_STYLE_READ_ONLY, "Read-only value", row(8));
        MakeEdit(WSTYLE_DISABLED, "Disabled field", row(9));
        MakeEdit(EDIT_STYLE_RIGHT, "Right", row(10));
        MakeEdit(0, "A long text that scrolls past the right edge of its field",
                 RECT{340, 20, 560, 50});
        // The focused field with part of its text selected.
        SetFocusChild(sel);
        Pump();
        SendMessage(sel, WMSG_KEY_DOWN, SCANCODE_HOME, 0);
        SendMessage(sel, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, 0);
        for (int i = 0; i < 8; ++i)
            SendMessage(sel, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, kShift);
        HideCaret(sel); // the blink phase is not part of the picture
        Pump();
    }
    void Compare(const char* name) {
        const POINT at = ScreenPoint(0, 0);
        ov_test::ExpectMatchesGolden(name, ScreenSurface, RECT{at.x, at.y, at.x + 580, at.y + 470});
    }
};

TEST_F(EditGalleryTest, EveryFieldKindInEnglish) {
    ShowFields();
    Compare("edit_fields_en");
}

class EditChineseGalleryTest : public EditGalleryTest {
  protected:
    void SetUp() override {
        saved_ = sim_get_language_id();
        sim_set_language_id(LanguageIndexToId(1));
        EditGalleryTest::SetUp();
    }
    void TearDown() override {
        EditGalleryTest::TearDown();
        sim_set_language_id(saved_);
    }
    int32_t saved_ = 0;
};

TEST_F(EditChineseGalleryTest, ChineseTextInAField) {
    MakeEdit(0, ToGb2312("前门摄像机").c_str(), RECT{20, 20, 320, 50});
    const HWND e =
        MakeEdit(EDIT_STYLE_KEEP_CARET, ToGb2312("通道名称一二三").c_str(), RECT{20, 60, 320, 90});
    SetFocusChild(e);
    Pump();
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_HOME, 0);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, kShift);
    SendMessage(e, WMSG_KEY_DOWN, SCANCODE_CURSORBLOCKRIGHT, kShift);
    HideCaret(e);
    Pump();
    const POINT at = ScreenPoint(0, 0);
    ov_test::ExpectMatchesGolden("edit_fields_zh", ScreenSurface,
                                 RECT{at.x, at.y, at.x + 340, at.y + 100});
}

} // namespace
