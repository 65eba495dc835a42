// The static control: creation rules, clicks that pass through or notify, the
// group box's caption hit, tips, enabling and the drawn flag of bitmaps.
#include <cstring>

#include "controls_fixture.h"
#include "ov/ctrl/static.h"

namespace {

using controls_test::Commands;
using controls_test::ControlsTest;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class StaticTest : public ControlsTest {};

// Height alone can decide the outcome: a left-aligned label 20 pixels high gets the notify style
// and the tip style, while the same label at 60 gets only the multi-line style. Framed text at 60
// keeps all three, so the rule also depends on the type.
TEST_F(StaticTest, CreationMakesSingleLineAndFramedStaticsCutAndNotify) {
    struct Case {
        const char* what;
        DWORD style;
        int height;
        bool notify, tip, multiLine;
    } cases[] = {
        {"one-line label", STATIC_TYPE_LEFT, 20, true, true, false},
        {"tall label", STATIC_TYPE_LEFT, 60, false, false, true},
        {"tall framed text", STATIC_TYPE_FRAMED_TEXT, 60, true, true, true},
        {"group box", STATIC_TYPE_GROUP_BOX, 80, true, true, false},
        {"tall bitmap", STATIC_TYPE_BITMAP, 64, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bottom edge is 10 + height, so the table's number is the true height of the window.
        // Each static is destroyed at the end of its turn, which lets the next one reuse id 7 and
        // the same place.
        const HWND s = Make("static", "text", c.style, 7, RECT{10, 10, 200, 10 + c.height});
        ASSERT_NE(s, HWND_INVALID);
        EXPECT_EQ((GetWindowStyle(s) & STATIC_STYLE_NOTIFY) != 0, c.notify);
        EXPECT_EQ((GetWindowExStyle(s) & WEXSTYLE_TIP_CAPTION) != 0, c.tip);
        EXPECT_EQ((GetWindowStyle(s) & STATIC_STYLE_MULTILINE) != 0, c.multiLine);
        EXPECT_EQ(SendMessage(s, WMSG_GET_DLG_CODE, 0, 0), LRESULT(DLG_CODE_STATIC));
        DestroyWindow(s);
    }
    // Framed statics get their frame styles; fills their colours.
    const HWND framed = Make("static", "", STATIC_TYPE_FRAMED_TEXT, 8, RECT{10, 10, 200, 30});
    // Both bits of 0x6000 have to be set; comparing with the whole mask fails if only one of them
    // is.
    EXPECT_EQ(GetWindowStyle(framed) & 0x6000u, 0x6000u);
    const HWND fill = Make("static", "", STATIC_TYPE_FILL_SELECTED, 9, RECT{10, 40, 200, 60});
    EXPECT_EQ(GetWindowBkColor(fill), GetWindowElementColorEx(0, WEC_BKC_CONTROL_SELECTED));
}

TEST_F(StaticTest, ClicksNotifyOrPassThroughToTheWindowBelow) {
    // A one-line static notifies; a tall one lets the click through.
    const HWND line = Make("static", "Label", STATIC_TYPE_LEFT, 5, RECT{10, 10, 200, 30});
    const HWND tall = Make("static", "Text", STATIC_TYPE_LEFT, 6, RECT{10, 50, 200, 120});
    // Moving onto the label first also produces an enter notification, so the click is looked for
    // at the back of the list and not as its only entry.
    MoveTo(50, 20);
    Button(true, 50, 20);
    Button(false, 50, 20);
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back().control, line);
    EXPECT_EQ(Commands().back().code, STATIC_NOTE_CLICKED);
    Commands().clear();
    MoveTo(50, 80);
    Button(true, 50, 80);
    Button(false, 50, 80);
    // Moving from y 20 to y 80 leaves the label above, which may report that. The loop therefore
    // rules out only commands from the tall static instead of asking for an empty list.
    for (const auto& c : Commands())
        EXPECT_NE(c.control, tall);
    // Hover reports enter and leave.
    Commands().clear();
    MoveTo(50, 20);
    // y 200 lies below both statics, the tall one ending at 120, so the pointer really leaves the
    // label.
    MoveTo(50, 200);
    std::vector<int> codes;
    for (const auto& c : Commands())
        if (c.control == line) codes.push_back(c.code);
    EXPECT_EQ(codes, (std::vector<int>{STATIC_NOTE_ENTER, STATIC_NOTE_LEAVE}));
}

TEST_F(StaticTest, AGroupBoxTakesTheMouseOnlyOnItsCaption) {
    const RECT rc = {20, 20, 300, 200};
    // The three points are (50, 25) on the caption, (120, 120) in the body and (22, 25), which is
    // level with the caption but left of its text. Only the first belongs to the box; the others
    // fall through to what lies behind it.
    const HWND box = Make("static", "Network", STATIC_TYPE_GROUP_BOX, 5, rc);
    // Hit tests come in the parent's coordinates.
    EXPECT_EQ(SendMessage(box, WMSG_HIT_TEST, rc.left + 30, rc.top + 5), LRESULT(HIT_CLIENT));
    EXPECT_EQ(SendMessage(box, WMSG_HIT_TEST, rc.left + 100, rc.top + 100),
              LRESULT(HIT_TRANSPARENT));
    EXPECT_EQ(SendMessage(box, WMSG_HIT_TEST, rc.left + 2, rc.top + 5), LRESULT(HIT_TRANSPARENT));
}

TEST_F(StaticTest, LongCaptionsAskForATipAndFillItWithinTheRecord) {
    const char* text = "A caption much too long to fit into the narrow label at all";
    const HWND s = Make("static", text, STATIC_TYPE_LEFT, 5, RECT{10, 10, 90, 30});
    // The answer is 2 when the caption does not fit its 80-pixel label and 0 when it does.
    EXPECT_EQ(SendMessage(s, WMSG_BUBBLE_QUERY, 0, 0), 2);
    const HWND fits = Make("static", "OK", STATIC_TYPE_LEFT, 6, RECT{10, 40, 190, 60});
    EXPECT_EQ(SendMessage(fits, WMSG_BUBBLE_QUERY, 0, 0), 0);

    struct Case {
        uint32_t capacity;
        size_t copied;
    } cases[] = {{256, strlen(text)}, {10, 9}, {1, 0}, {100000, strlen(text)}};
    // The capacity counts the terminator: 10 leaves room for 9 characters and 1 for none. A
    // capacity far above the text's length copies just the text.
    for (const Case& c : cases) {
        BubbleTipInfo info{};
        info.capacity = c.capacity;
        info.placement = 0xF;
        // Filling the buffer with 'x' exposes a missing terminator, since the string built from it
        // would then run on past the copied part.
        memset(info.text, 'x', sizeof info.text);
        const LRESULT n = SendMessage(s, WMSG_BUBBLE_FILL, reinterpret_cast<WPARAM>(&info), 0);
        EXPECT_EQ(size_t(n), c.copied) << c.capacity;
        if (c.copied) {
            EXPECT_EQ(std::string(info.text), std::string(text, c.copied));
            // The fill clears the bits 0xD and sets bit 2, so a placement of 0xF comes back as 2.
            EXPECT_EQ(info.placement, (0xF & ~0xD) | 2);
        }
    }
    // A record whose capacity exceeds its buffer never has it overrun.
    BubbleTipInfo info{};
    info.capacity = 100000;
    // The caption has to be longer than the record's buffer, or the copy would end at the text's
    // own length and the limit would not be reached.
    std::string longText(600, 'y');
    SendMessage(s, WMSG_SET_TEXT, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    EXPECT_EQ(SendMessage(s, WMSG_BUBBLE_FILL, reinterpret_cast<WPARAM>(&info), 0),
              LRESULT(BUBBLE_TIP_TEXT_SIZE - 1));
    EXPECT_EQ(info.text[BUBBLE_TIP_TEXT_SIZE - 1], '\0');
}

TEST_F(StaticTest, EnableChangesOnlyWhatDiffers) {
    const HWND s = Make("static", "Label", STATIC_TYPE_LEFT, 5, RECT{10, 10, 200, 30});
    SendMessage(s, WMSG_ENABLE, 0, 0);
    EXPECT_TRUE(GetWindowStyle(s) & WSTYLE_DISABLED);
    // Paints what the first disable invalidated, so that anything still pending later can only
    // come from the second one.
    Pump();
    SendMessage(s, WMSG_ENABLE, 0, 0);
    // Starts as a non-empty rectangle, so the check passes only if the call really writes an empty
    // one.
    RECT pending{1, 1, 2, 2};
    GetUpdateRect(s, &pending);
    EXPECT_TRUE(pending.left == pending.right || pending.top == pending.bottom)
        << "a second disable repaints nothing";
    SendMessage(s, WMSG_ENABLE, 1, 0);
    EXPECT_FALSE(GetWindowStyle(s) & WSTYLE_DISABLED);
}

TEST_F(StaticTest, ABitmapStaticClearsItsDrawnFlagAfterPainting) {
    Bitmap* picture = GetStockBitmap("new_flag", -1, -1);
    ASSERT_NE(picture, nullptr);
    const HWND s =
        Make("static", "", STATIC_TYPE_BITMAP | STATIC_STYLE_OWN_MOUSE, 5, RECT{10, 10, 60, 40});
    // The control is given the address of this variable and writes through it while painting, so
    // it must stay alive until the pump below has run.
    int drawn = 1;
    EXPECT_EQ(SendMessage(s, STATIC_SET_IMAGE, reinterpret_cast<WPARAM>(picture),
                          reinterpret_cast<LPARAM>(&drawn)),
              0);
    EXPECT_EQ(SendMessage(s, STATIC_GET_IMAGE, 0, 0), reinterpret_cast<LRESULT>(picture));
    Pump();
    EXPECT_EQ(drawn, 0);
}

} // namespace
