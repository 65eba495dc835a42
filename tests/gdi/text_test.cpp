// The text API on DejaVu Sans at 16 pixels: the layout rules of DrawTextEx2
// (alignment, indent, word and character breaking, tabs, clipping, the
// right-to-left layout), the "..." variants, tab stops, measuring the
// characters that fit, and the last text position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi/text_fixture.h"

namespace {

using text_test::RealFontTest;
using text_test::TextDC;

// Owns the 16-pixel font and the DCs a test draws into. Expected positions are built from widths
// and heights measured through the same API, so the tests pin the layout rules and not the font's
// own numbers.
class TextApiTest : public RealFontTest {
  protected:
    void SetUp() override {
        RealFontTest::SetUp();
        font_ = Font(16);
        ASSERT_NE(font_, nullptr);
    }
    void TearDown() override {
        // The query outlives a test, so it is cleared here; otherwise the right-to-left answer of
        // one test would change the layouts of the next.
        SetTextRtlQuery(nullptr);
        // The DCs' clip regions go back to the clip heap before it goes.
        dcs_.clear();
        // The probe is one of the DCs just destroyed, so the pointer would dangle.
        probe_ = nullptr;
        // Last, because the base class destroys the font that the DCs had selected and then the
        // clip heap.
        RealFontTest::TearDown();
    }

    // Every DC starts with the same paper, black text and transparent background, so two of them
    // can be compared by snapshot: a difference can only come from what was drawn. The pointer
    // stays valid until TearDown.
    TextDC* NewDC(int width = 240, int height = 80) {
        dcs_.push_back(std::make_unique<TextDC>(width, height, font_));
        TextDC* dc = dcs_.back().get();
        dc->Colors(dc->Rgb(0, 0, 0), dc->Rgb(255, 255, 255), BM_TRANSPARENT);
        return dc;
    }
    int Width(const char* text) {
        SIZE size;
        GetTextExtent(probe()->handle(), text, -1, &size);
        return size.cx;
    }
    // This is the step between the lines of DrawTextEx2. The tabbed functions and the vertical
    // placement go by font_->size instead, so the two must not be exchanged in expectations.
    int LineHeight() { return GetFontMaxHeight(probe()->handle()); }
    // Asking for the first line's data makes DrawTextEx2 return 0 instead of a height. The
    // rectangle is taken by value, so callers can pass a temporary or a constant one.
    FirstLineInfo First(const char* text, RECT rc, int indent, UINT format) {
        FirstLineInfo info{-1, 0, 0, 0, 0};
        EXPECT_EQ(DrawTextEx2(probe()->handle(), text, -1, &rc, indent, format, &info), 0);
        return info;
    }
    // Every line of a layout, read off by asking for the first line of what
    // is left (later lines have no indent).
    std::vector<std::string> Lines(std::string text, RECT rc, UINT format) {
        std::vector<std::string> lines;
        // The bound of 50 and the test for a length of 0 or less keep a layout that makes no
        // progress from looping for ever; the comparison with the expected lines then fails
        // instead.
        while (!text.empty() && lines.size() < 50) {
            const FirstLineInfo info = First(text.c_str(), rc, 0, format);
            if (info.len <= 0) break;
            lines.push_back(text.substr(0, size_t(info.len)));
            text.erase(0, size_t(info.len));
        }
        return lines;
    }
    // Made on first use, for measuring and for first-line queries; 8 x 8 pixels are enough, as no
    // test looks at its pixels.
    TextDC* probe() {
        if (!probe_) probe_ = NewDC(8, 8);
        return probe_;
    }

    LogFont* font_ = nullptr;

  private:
    // Held by pointer, so that a DC already handed out does not move when the vector grows.
    std::vector<std::unique_ptr<TextDC>> dcs_;
    TextDC* probe_ = nullptr;
};

int AlwaysRtl() {
    return 1;
}

TEST_F(TextApiTest, SingleLineIsPlacedVertically) {
    // The offsets come from the font's size, not from LineHeight(): in the 40-pixel rectangle a
    // size of 16 leaves 24, so the text starts at 12 when centred and at 24 at the bottom.
    const int size = font_->size;
    struct Case {
        UINT format;
        int y;
    } const cases[] = {
        {DTF_SINGLELINE, 0},
        {DTF_SINGLELINE | DTF_VCENTER, (40 - size) >> 1}, // top + 12 for a 16-pixel size
        {DTF_SINGLELINE | DTF_BOTTOM, 40 - size},
        {DTF_VCENTER, 0}, // only single lines are centred
        {DTF_WORDBREAK | DTF_VCENTER, (40 - size) >> 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(First("Menu", RECT{10, 0, 210, 40}, 0, c.format).starty, c.y) << c.format;
}

TEST_F(TextApiTest, LinesAreAlignedInTheRectangle) {
    const int w = Width("Menu");
    // Right alignment keeps 2 pixels free at the edge and wins over centring. For a text 30 wide
    // in the span 10 to 210, right gives 178 and centre 10 + 85 = 95. An indent is added even to
    // right-aligned text, so 20 moves 178 to 198, past the usual end.
    struct Case {
        UINT format;
        int indent;
        int x;
    } const cases[] = {
        {0, 0, 10},
        {DTF_RIGHT, 0, 210 - w - 2},
        {DTF_CENTER, 0, 10 + ((200 - w) >> 1)},
        {DTF_CENTER | DTF_RIGHT, 0, 210 - w - 2},
        {0, 20, 30},
        {DTF_RIGHT, 20, 210 - w - 2 + 20},
    };
    for (const Case& c : cases) {
        const FirstLineInfo info = First("Menu", RECT{10, 0, 210, 40}, c.indent, c.format);
        EXPECT_EQ(info.startx, c.x) << c.format << " indent " << c.indent;
        EXPECT_EQ(info.width, w);
        EXPECT_EQ(info.len, 4);
        EXPECT_EQ(info.height, LineHeight());
    }
}

TEST_F(TextApiTest, AnIndentAsWideAsTheRectangleStartsTheTextOnTheSecondLine) {
    RECT rc = {10, 5, 110, 80};
    // The rectangle is 100 wide, so an indent of 100 leaves the first line no room. The text
    // starts one line lower at the left edge, and the indent is dropped there.
    const FirstLineInfo info = First("Menu", rc, 100, 0);
    EXPECT_EQ(info.starty, 5 + LineHeight());
    EXPECT_EQ(info.startx, 10);
    // A larger indent acts the same, and the skipped line counts in the height: one line of text
    // gives two line heights.
    EXPECT_EQ(DrawTextEx2(NewDC()->handle(), "Menu", -1, &rc, 150, 0, nullptr), 2 * LineHeight());
}

TEST_F(TextApiTest, WordBreakKeepsWordsWholeAndSplitsOnlyTooLongOnes) {
    // The width is measured without the space after "schedule", yet that space still belongs to
    // the first line. It is not carried over to the start of the second.
    const RECT fits = {0, 0, Width("Record schedule") + 1, 200};
    EXPECT_EQ(Lines("Record schedule settings", fits, DTF_WORDBREAK),
              (std::vector<std::string>{"Record schedule ", "settings"}));

    // No word boundary can help here, so the word itself is cut where the room ends: "Config" fits
    // with one pixel to spare and the next letter does not.
    const int room = Width("Config") + 1;
    const std::vector<std::string> cut =
        Lines("Configuration", RECT{0, 0, room, 200}, DTF_WORDBREAK);
    ASSERT_GT(cut.size(), 1u);
    // Joining the pieces shows that no byte is lost or repeated at a cut.
    std::string joined;
    for (const std::string& line : cut) {
        EXPECT_LE(Width(line.c_str()), room) << line;
        joined += line;
    }
    EXPECT_EQ(joined, "Configuration");
    EXPECT_EQ(cut[0], "Config");
}

TEST_F(TextApiTest, WithoutBreakingALongTextStaysOnOneLineUntilALineFeed) {
    TextDC* dc = NewDC();
    // Much narrower than the text, so a line that broke at the edge would show up as a greater
    // height.
    RECT rc = {0, 0, 40, 200};
    EXPECT_EQ(DrawTextEx2(dc->handle(), "Configuration of the recorder", -1, &rc, 0, 0, nullptr),
              LineHeight());
    EXPECT_EQ(DrawTextEx2(dc->handle(), "Configuration\nof the recorder", -1, &rc, 0, 0, nullptr),
              2 * LineHeight());
    // A line's length includes the character that ends it. A carriage return ends a line by
    // itself, so "\r\n" makes two: "cd\r" and then a line holding only "\n".
    EXPECT_EQ(Lines("ab\ncd\r\nef", rc, 0), (std::vector<std::string>{"ab\n", "cd\r", "\n", "ef"}));
}

TEST_F(TextApiTest, CharacterBreakFillsLinesUpToTheEdge) {
    // Digits share one width, so four fit in four widths plus one.
    const RECT rc = {0, 0, 4 * Width("0") + 1, 200};
    // Ten digits without a space are cut purely by width into 4, 4 and 2.
    EXPECT_EQ(Lines("0000000000", rc, DTF_CHARBREAK),
              (std::vector<std::string>{"0000", "0000", "00"}));
}

TEST_F(TextApiTest, SingleLineCountsAClosingLineFeed) {
    // With and without tab expansion the result must agree: the line feed is the third byte
    // counted, and its own measured width is part of the line's width.
    for (const UINT format : {DTF_SINGLELINE, DTF_SINGLELINE | DTF_EXPANDTABS}) {
        const FirstLineInfo info = First("ab\n", RECT{0, 0, 200, 40}, 0, format);
        EXPECT_EQ(info.len, 3);
        EXPECT_EQ(info.width, Width("ab") + Width("\n")) << format;
    }
}

TEST_F(TextApiTest, CalcRectBoundsTheLinesAndDrawsNothing) {
    TextDC* dc = NewDC();
    const std::vector<uint32_t> blank = dc->Snapshot();
    // The rectangle goes in as the room for the layout and comes back as its bounds, so right and
    // bottom are both rewritten while left and top stay.
    RECT rc = {10, 5, 10 + Width("Record schedule") + 1, 200};
    const int result = DrawTextEx2(dc->handle(), "Record schedule settings", -1, &rc, 0,
                                   DTF_WORDBREAK | DTF_CALCRECT, nullptr);
    EXPECT_EQ(result, 2 * LineHeight());
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 5);
    // The widest line is the first one, measured with its trailing space. The result can therefore
    // lie to the right of the edge passed in, which had room for the words only.
    EXPECT_EQ(rc.right, 10 + Width("Record schedule "));
    EXPECT_EQ(rc.bottom, 5 + 2 * LineHeight());
    EXPECT_EQ(dc->Snapshot(), blank);
}

TEST_F(TextApiTest, BadArgumentsAreRefused) {
    TextDC* dc = NewDC();
    RECT rc = {0, 0, 100, 40};
    // One has no height and the other no width; either is enough for a refusal.
    RECT flat = {0, 0, 100, 0}, thin = {5, 0, 5, 40};
    struct Case {
        const char* text;
        int len;
        RECT* rect;
    } const cases[] = {
        {nullptr, 4, &rc}, {"Menu", 4, nullptr}, {"Menu", 0, &rc},
        {"", -1, &rc},     {"Menu", 4, &flat},   {"Menu", 4, &thin},
    };
    // A refusal is -1, which differs from the 0 of a first-line query. A null text, a length of 0,
    // an empty string measured by -1, a null rectangle and an invalid DC all end this way.
    for (const Case& c : cases)
        EXPECT_EQ(DrawTextEx2(dc->handle(), c.text, c.len, c.rect, 0, 0, nullptr), -1);
    EXPECT_EQ(DrawTextEx2(HDC_INVALID, "Menu", 4, &rc, 0, 0, nullptr), -1);
}

TEST_F(TextApiTest, LinesAreCutToTheRectangleUnlessNoClip) {
    for (const UINT format : {0u, unsigned(DTF_NOCLIP)}) {
        TextDC* dc = NewDC();
        // Only 30 pixels wide, so "Configuration" runs past the right edge and there is something
        // to cut.
        RECT rc = {10, 10, 40, 60};
        DrawTextEx2(dc->handle(), "Configuration", -1, &rc, 0, format, nullptr);
        bool outside = false, inside = false;
        // Sorts each pixel that differs from the paper; the right and bottom edges are exclusive,
        // so x = 40 or y = 60 already counts as outside.
        for (const auto& [x, y] : dc->Lit(TextDC::kPaper)) {
            (x >= 10 && x < 40 && y >= 10 && y < 60 ? inside : outside) = true;
        }
        // Without this, a call that drew nothing would pass the clipped case.
        EXPECT_TRUE(inside);
        EXPECT_EQ(outside, format == DTF_NOCLIP);
    }
}

TEST_F(TextApiTest, ExpandedTabsDrawPiecesATabWidthApart) {
    struct Case {
        UINT format;
        // DTF_TABSTOP takes the tab width in characters from the bits above the low 16, here 2;
        // without it a tab is 8 characters wide.
        int tabChars;
    } const cases[] = {{DTF_EXPANDTABS, 8}, {DTF_EXPANDTABS | DTF_TABSTOP | (2u << 16), 2}};
    DevFont* sbc = font_->sbc_devfont;
    // A tab character is measured in average widths of the single-byte device font, not in widths
    // of a space or a digit.
    const int average = sbc->font_ops->average_width(font_, sbc);
    for (const Case& c : cases) {
        TextDC* laidOut = NewDC();
        TextDC* pieces = NewDC();
        RECT rc = {4, 4, 236, 60};
        DrawTextEx2(laidOut->handle(), "A\tB", -1, &rc, 0, c.format, nullptr);
        const int a = TextOutLen(pieces->handle(), 4, 4, "A", 1);
        // A tab adds its full width to the end of the text before it and does not round to a
        // column: "B" stands at 4, plus the width of "A", plus 8 or 2 average widths.
        TextOutLen(pieces->handle(), 4 + a + average * c.tabChars, 4, "B", 1);
        // Guards the comparison below, since two blank pictures would be equal too.
        EXPECT_TRUE(pieces->Drawn());
        EXPECT_EQ(laidOut->Snapshot(), pieces->Snapshot()) << c.tabChars;
    }
}

TEST_F(TextApiTest, RightToLeftLaysOutAlignedTextFromItsEnd) {
    SetTextRtlQuery(AlwaysRtl);
    // Wide enough for the last word with the space before it, and for little more.
    const RECT rc = {0, 0, Width(" three") + 1, 200};
    struct Case {
        const char* text;
        UINT format;
        int len; // bytes of the first line
    } const cases[] = {
        {"one two three", DTF_WORDBREAK | DTF_RIGHT, 6},  // " three"
        {"one two three", DTF_WORDBREAK | DTF_CENTER, 6}, //
        {"one two three", DTF_WORDBREAK, 4},              // "one ", from the front
        {"abc\ndef", DTF_RIGHT, 4},                       // "\ndef"
    };
    // With right or centre alignment the first line is cut from the end of the text: the space and
    // five letters of " three" make 6 bytes. Without either flag the layout still begins at the
    // front, even though the query answers yes.
    for (const Case& c : cases)
        EXPECT_EQ(First(c.text, rc, 0, c.format).len, c.len) << c.text << " " << c.format;

    // The line drawn is the last bytes of the text, less the line feed before them.
    TextDC* laidOut = NewDC();
    TextDC* direct = NewDC();
    RECT box = {0, 0, 200, 60};
    // The last line of the text is drawn on top: "de" in the first row and "abc" in the second,
    // each ending 2 pixels before the edge at 200. The line feed counts in a line's length but is
    // not drawn.
    EXPECT_EQ(DrawTextEx2(laidOut->handle(), "abc\nde", -1, &box, 0, DTF_RIGHT, nullptr),
              2 * LineHeight());
    TextOutLen(direct->handle(), 200 - Width("de") - 2, 0, "de", 2);
    TextOutLen(direct->handle(), 200 - Width("abc") - 2, LineHeight(), "abc", 3);
    EXPECT_TRUE(direct->Drawn());
    EXPECT_EQ(laidOut->Snapshot(), direct->Snapshot());
}

TEST_F(TextApiTest, TextOutOmittedShortensWithAnEllipsis) {
    const char text[] = "Recording schedule";
    const int dots = Width("...");
    // The limits lie exactly on the edges: the full width needs no dots, the width of "Reco" plus
    // the dots keeps four letters, and one pixel less than the dots alone draws nothing and
    // returns 0.
    struct Case {
        int max;
        const char* drawn; // null: nothing
    } const cases[] = {
        {Width(text), text},
        {Width("Reco") + dots, "Reco..."},
        {dots, "..."}, // room for "..." but not for "R..."
        {dots - 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        TextDC* omitted = NewDC();
        TextDC* direct = NewDC();
        const int result = TextOutOmitted(omitted->handle(), 3, 3, text, -1, c.max);
        // The expected picture is the shortened string drawn directly, and its width is also the
        // expected result.
        const int expected = c.drawn ? TextOutLen(direct->handle(), 3, 3, c.drawn, -1) : 0;
        EXPECT_EQ(result, expected);
        EXPECT_LE(result, c.max);
        // Checks the reference picture itself, so that the snapshots cannot agree merely by both
        // being blank.
        EXPECT_EQ(direct->Drawn(), c.drawn != nullptr);
        EXPECT_EQ(omitted->Snapshot(), direct->Snapshot());
    }
    TextDC* omitted = NewDC();
    RECT rc = {0, 0, 200, 40};
    // This variant returns a height and not a width: 0 when not even the dots fit, else one line.
    EXPECT_EQ(DrawTextOmitted(omitted->handle(), text, -1, &rc, 0, dots - 1), 0);
    EXPECT_EQ(DrawTextOmitted(omitted->handle(), text, -1, &rc, 0, Width("Reco") + dots),
              LineHeight());
}

TEST_F(TextApiTest, ExtentPointMeasuresWhatFits) {
    HDC dc = probe()->handle();
    const char text[] = "Record";
    int count = -1, pos[8], xs[8];
    SIZE size;
    // A limit of 0 means no limit, so all six characters are measured.
    EXPECT_EQ(GetTextExtentPoint(dc, text, -1, 0, &count, pos, xs, &size), 6);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(size.cx, Width(text));

    // A text exactly as wide as the limit still fits, so three characters are counted.
    EXPECT_EQ(GetTextExtentPoint(dc, text, -1, Width("Rec"), &count, pos, xs, &size), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(size.cx, Width("Rec"));
    // For each character that fits, pos holds its byte offset and xs the x at which it starts,
    // that is, the width of the text before it: 0, "R", "Re".
    EXPECT_EQ((std::vector<int>{pos[0], pos[1], pos[2]}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((std::vector<int>{xs[0], xs[1], xs[2]}),
              (std::vector<int>{0, Width("R"), Width("Re")}));

    // Tabbed: tabs, lines and the widest line.
    DevFont* sbc = font_->sbc_devfont;
    const int tab = sbc->font_ops->average_width(font_, sbc) * 8;
    // The tab and the line feed are counted as characters, giving 6 for four letters. The position
    // arrays may be null.
    EXPECT_EQ(GetTabbedTextExtentPoint(dc, "ab\tc\nd", -1, 0, &count, nullptr, nullptr, &size), 6);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(size.cx, std::max(Width("ab") + tab + Width("c"), Width("d")));
    // Two lines are two font sizes high here, not two line heights.
    EXPECT_EQ(size.cy, 2 * font_->size);
}

TEST_F(TextApiTest, AFontIsMeasuredAsAFreshDCWithItSelectedMeasures) {
    HDC dc = probe()->handle();
    // The samples include the empty string and a tab, for which the two ways of measuring must
    // agree as well.
    for (const char* text : {"", "R", "Record 12", "IPCamera 256", "a\tb"}) {
        SIZE inDC{}, byFont{};
        GetTextExtent(dc, text, -1, &inDC);
        EXPECT_EQ(GetFontTextExtent(font_, text, -1, &byFont), inDC.cx) << text;
        EXPECT_EQ(byFont.cx, inDC.cx) << text;
        EXPECT_EQ(byFont.cy, inDC.cy) << text;
    }
    SIZE part{};
    EXPECT_EQ(GetFontTextExtent(font_, "Record", 3, &part), Width("Rec"));
    // Starts at 1 so that the 0 expected below proves that the width is written even when the font
    // is null.
    SIZE none{1, 1};
    EXPECT_EQ(GetFontTextExtent(nullptr, "Record", -1, &none), 0);
    EXPECT_EQ(none.cx, 0);
    // Without a place for the size, the returned width is 0 too, although the font and the text
    // are good.
    EXPECT_EQ(GetFontTextExtent(font_, "Record", -1, nullptr), 0);
}

TEST_F(TextApiTest, TabStopsPlaceSegments) {
    const int y = 4;
    struct Case {
        const char* text;
        // Stops are steps from one to the next, not positions: from 5, two stops of 40 lead to 45
        // and 85.
        std::vector<int> stops;
        std::vector<std::pair<const char*, int>> segments; // text and x
        // The text after the last tab also counts as a full step, so the result is 40 for each
        // step begun: four segments give 160, "1\t\t2" gives 120 through its empty middle segment,
        // and a line without a tab gives 40.
        int result;
    } const cases[] = {
        // After the two stops the default step is the last stop, 40.
        {"1\t2\t3\t4", {40, 40}, {{"1", 5}, {"2", 45}, {"3", 85}, {"4", 125}}, 160},
        {"1\t\t2", {40}, {{"1", 5}, {"2", 85}}, 120},
        {"12\n3", {40}, {{"12", 5}, {"3", 5}}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextDC* tabbed = NewDC();
        TextDC* direct = NewDC();
        EXPECT_EQ(TabbedTextOutEx(tabbed->handle(), 5, y, c.text, -1, int(c.stops.size()),
                                  c.stops.data(), 5),
                  c.result);
        int line = 0;
        for (const auto& [segment, x] : c.segments) {
            // A segment back at the starting x begins a new line, unless it is the first. The
            // comparison is of pointers, not of text, so the two literals must differ. Lines are
            // font_->size apart.
            if (x == 5 && segment != c.segments.front().first) ++line;
            TextOutLen(direct->handle(), x, y + line * font_->size, segment, -1);
        }
        EXPECT_TRUE(direct->Drawn());
        EXPECT_EQ(tabbed->Snapshot(), direct->Snapshot());
    }
}

TEST_F(TextApiTest, LastTextPosition) {
    TextDC* dc = NewDC();
    POINT pt;
    TextOutLen(dc->handle(), 7, 9, "Menu", -1);
    GetLastTextOutPos(dc->handle(), &pt);
    EXPECT_EQ(pt.x, 7 + Width("Menu"));
    EXPECT_EQ(pt.y, 9);

    TabbedTextOutLen(dc->handle(), 7, 9, "Menu\nab", -1);
    // After a line feed the position restarts from the x passed in, one font size lower, and ends
    // behind the last line's text.
    GetLastTextOutPos(dc->handle(), &pt);
    EXPECT_EQ(pt.x, 7 + Width("ab"));
    EXPECT_EQ(pt.y, 9 + font_->size);

    RECT rc = {10, 20, 200, 80};
    DrawTextEx2(dc->handle(), "Menu\nab", -1, &rc, 0, DTF_RIGHT, nullptr);
    GetLastTextOutPos(dc->handle(), &pt);
    // Right-aligned text ends 2 pixels before the edge whatever its width, so the position does
    // not depend on "ab". The lines are a line height apart here.
    EXPECT_EQ(pt.x, 200 - 2);
    EXPECT_EQ(pt.y, 20 + LineHeight());
}

TEST_F(TextApiTest, MappingModeScalesOnlyTheLastPosition) {
    TextDC* dc = NewDC();
    DeviceContext* record = dc->record();
    // The mapping is written straight into the DC's record: a window of 2 over a viewport of 1
    // halves coordinates, so (20, 10) lands on pixel (10, 5).
    record->kind = kKindMemoryDC;
    record->attr[DC_ATTR_MAP_MODE] = 1;
    record->windowExtent = POINT{2, 2};
    record->viewportExtent = POINT{1, 1};
    TextDC* direct = NewDC();
    const int w = TextOutLen(dc->handle(), 20, 10, "Menu", -1);
    EXPECT_EQ(w, Width("Menu"));
    POINT pt;
    GetLastTextOutPos(dc->handle(), &pt);
    // The glyphs keep their size and the call returns their unscaled width, but the stored
    // position is in logical units: w pixels drawn are 2 * w units further on.
    EXPECT_EQ(pt.x, 20 + 2 * w);
    EXPECT_EQ(pt.y, 10);
    TextOutLen(direct->handle(), 10, 5, "Menu", -1); // where the mapping puts it
    EXPECT_TRUE(direct->Drawn());
    EXPECT_EQ(dc->Snapshot(), direct->Snapshot());
}

// The shipped Chinese TrueType font on GB2312 text: every character is a
// word of its own, so a full line breaks between any two characters.
class ChineseTextTest : public font_test::FontConfigTest {
  protected:
    void SetUp() override {
        font_test::FontConfigTest::SetUp();
        InitClipRectHeap();
        UseConfig(font_test::TrueTypeSection());
        ASSERT_EQ(LoadTrueTypeDevFonts(), 1);
        // A Chinese font takes its single-byte glyphs from system font 0.
        latin_ = CreateLogFontCore("ttf", "arial", "ISO8859-1", ParseFontStyle("rrncnn"), 16, 0);
        ASSERT_NE(latin_, nullptr);
        // In the slot before the Chinese font is created, since that font depends on it for its
        // single-byte glyphs.
        g_SysLogFont[SYSFONT_DEFAULT] = latin_;
        font_ = CreateLogFontCore("ttf", "fixed", "GB2312-0", ParseFontStyle("rrncnn"), 16, 0);
        ASSERT_NE(font_, nullptr);
        dc_ = std::make_unique<TextDC>(240, 80, font_);
    }
    void TearDown() override {
        // The DC goes first, while its font and the clip heap still exist.
        dc_.reset();
        // Cleared before the font is destroyed, so that the system table does not keep a dangling
        // pointer.
        g_SysLogFont[SYSFONT_DEFAULT] = nullptr;
        // Either may still be null if SetUp stopped at an assertion. The Chinese font goes before
        // the Latin one it draws from.
        for (LogFont* f : {font_, latin_})
            if (f) DestroyLogFont(f);
        FreeGlyphBuffers();
        DestroyClipRectHeap();
        font_test::FontConfigTest::TearDown();
    }
    int Width(const std::string& text) {
        SIZE size;
        GetTextExtent(dc_->handle(), text.c_str(), -1, &size);
        return size.cx;
    }
    std::vector<std::string> Lines(std::string text, int room) {
        std::vector<std::string> lines;
        // Reads off the lines as the other fixture does; the bound again stops a layout that does
        // not advance.
        while (!text.empty() && lines.size() < 20) {
            FirstLineInfo info{-1, 0, 0, 0, 0};
            RECT rc = {0, 0, room, 200};
            DrawTextEx2(dc_->handle(), text.c_str(), -1, &rc, 0, DTF_WORDBREAK, &info);
            if (info.len <= 0) break;
            lines.push_back(text.substr(0, size_t(info.len)));
            text.erase(0, size_t(info.len));
        }
        return lines;
    }

    LogFont* latin_ = nullptr;
    LogFont* font_ = nullptr;
    std::unique_ptr<TextDC> dc_;
};

TEST_F(ChineseTextTest, AFullLineNeverLeavesAClosingMarkToStartTheNext) {
    // GB2312: 未设置轮巡。 and 好」。 (closing bracket, full stop).
    const std::string unset = "\xCE\xB4\xC9\xE8\xD6\xC3\xC2\xD6\xD1\xB2\xA1\xA3";
    const std::string closed = "\xBA\xC3\xA1\xB9\xA1\xA3";
    // Each character is two bytes, so 8 bytes are four characters. With room for five of the six
    // in the first text, only the full stop would be left over; the fifth character goes down with
    // it and the line ends after four. A line's only character cannot go down, as the line would
    // then be empty.
    struct Case {
        const char* what;
        std::string text;
        int roomChars; // full-width characters a line holds
        std::vector<std::string> lines;
    } const cases[] = {
        {"breaks between characters where the line is full",
         unset,
         4,
         {unset.substr(0, 8), unset.substr(8)}},
        {"the full stop takes the character before it along",
         unset,
         5,
         {unset.substr(0, 8), unset.substr(8)}},
        {"two closing marks take it along together",
         closed,
         2,
         {closed.substr(0, 2), closed.substr(2)}},
        {"a line's only character stays",
         unset.substr(8),
         1,
         {unset.substr(8, 2), unset.substr(10)}},
        {"room for all: one line", unset, 6, {unset}},
    };
    const int one = Width(unset.substr(0, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One pixel more than the characters need, so that the last of them is sure to fit.
        EXPECT_EQ(Lines(c.text, c.roomChars * one + 1), c.lines);
    }
}

// A line never ends inside the run of characters that a mark ends (back to a
// space or another mark): the run goes down whole with its mark, so that a
// word (设置, "set up") is never cut from it.
TEST_F(ChineseTextTest, AClosingMarkTakesItsWordAlongToTheNextLine) {
    // GB2312: 系统 > 预览中设置。 and 轮巡。请设置。
    const std::string path = "\xCF\xB5\xCD\xB3 > \xD4\xA4\xC0\xC0\xD6\xD0\xC9\xE8\xD6\xC3\xA1\xA3";
    const std::string sentences = "\xC2\xD6\xD1\xB2\xA1\xA3\xC7\xEB\xC9\xE8\xD6\xC3\xA1\xA3";
    // In the first text the space ends at byte 7 and the mark begins at byte 17; room for 17 or
    // for 15 bytes must both break at 7. In the second, the first full stop ends at byte 6, and
    // room for 12 or 10 bytes goes back to it.
    struct Case {
        const char* what;
        std::string text;
        int fits; // bytes of the text the line has room for
        std::vector<std::string> lines;
    } const cases[] = {
        {"the mark would start the line: back to the space",
         path,
         17,
         {path.substr(0, 7), path.substr(7)}},
        {"full inside the word: back to the space", path, 15, {path.substr(0, 7), path.substr(7)}},
        {"back to the mark before", sentences, 12, {sentences.substr(0, 6), sentences.substr(6)}},
        {"full inside the word: back to the mark before",
         sentences,
         10,
         {sentences.substr(0, 6), sentences.substr(6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.text, Width(c.text.substr(0, size_t(c.fits))) + 1), c.lines);
    }
    // A run that with its mark does not fit a line is broken where the line
    // is full.
    const std::string run = path.substr(7);
    EXPECT_EQ(Lines(run, Width(run.substr(0, 6)) + 1),
              (std::vector<std::string>{run.substr(0, 6), run.substr(6)}));
}

} // namespace
