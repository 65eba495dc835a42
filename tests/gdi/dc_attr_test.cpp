/*
 * Checks how a device context answers attribute changes, font selection and clip calls, first on
 * memory surfaces and at the end on a window of the real screen. Setting the text colour is the
 * step that rebuilds the ramps, so background, mode and font go in before it and the entries are
 * read from the record after it. The clip tests run a chain of calls on one DC, each starting from
 * the clip the last one left, so their order matters.
 */
#include <gtest/gtest.h>

#include <array>

#include "dc_fixture.h"
#include "ov/font.h"
#include "ov/rect.h"

namespace {

using dc_test::ClipHeapTest;
using dc_test::MemoryDC;
using dc_test::TestWindows;

using DCAttrTest = ClipHeapTest;

std::array<uint32_t, 10> Attributes(HDC dc) {
    std::array<uint32_t, 10> a{};
    for (int i = 0; i < 10; ++i)
        a[i] = GetDCAttr(dc, i);
    return a;
}

std::array<int, 4> Bound(HDC dc) {
    RECT b;
    GetBoundsRect(dc, &b);
    return {b.left, b.top, b.right, b.bottom};
}

// A system font stand-in with the given style, put into the slots SelectFont reads.
class SystemFontSlots {
  public:
    // Points each slot at the one font_ and keeps the old pointers for the destructor. Build it
    // before the MemoryDC that should pick up this font at set-up; locals die in reverse order, so
    // the DC goes before font_ does.
    explicit SystemFontSlots(uint32_t style) {
        font_.style = style;
        for (int i = 0; i < NR_SYSLOGFONTS; ++i) {
            saved_[i] = g_SysLogFont[i];
            g_SysLogFont[i] = &font_;
        }
    }
    ~SystemFontSlots() {
        for (int i = 0; i < NR_SYSLOGFONTS; ++i)
            g_SysLogFont[i] = saved_[i];
    }
    LogFont* font() { return &font_; }

  private:
    LogFont font_{};
    LogFont* saved_[NR_SYSLOGFONTS];
};

TEST_F(DCAttrTest, IndexesAboveNineChangeNothing) {
    MemoryDC m(32, 4, 4);
    const auto before = Attributes(m.handle());
    // A refused index gives 0, while an accepted SetDCAttr gives the value it replaced, such as
    // the tab stop's 8 below.
    EXPECT_EQ(SetDCAttr(m.handle(), 10, 0x1234), 0u);
    EXPECT_EQ(SetDCAttr(m.handle(), -1, 0x1234), 0u);
    EXPECT_EQ(GetDCAttr(m.handle(), 10), 0u);
    EXPECT_EQ(Attributes(m.handle()), before);
    EXPECT_EQ(SetDCAttr(m.handle(), DC_ATTR_TAB_STOP, 4), 8u);
    EXPECT_EQ(GetDCAttr(m.handle(), DC_ATTR_TAB_STOP), 4u);
}

TEST_F(DCAttrTest, ColourRampStepsFromBackgroundToText) {
    MemoryDC m(32, 4, 4);
    SetDCAttr(m.handle(), DC_ATTR_BK_COLOR, 0x000000);
    SetDCAttr(m.handle(), DC_ATTR_TEXT_COLOR, 0xFFFFFF);
    const uint32_t* ramp = m.record()->colorRamp;
    EXPECT_EQ(ramp[0], 0u);
    // The step is the difference divided by 16 and truncated: 255 / 16 = 15, so entry 15 is 15 *
    // 15 = 225 = 0xE1. Entry 16 is the text colour itself, untouched by the rounding.
    EXPECT_EQ(ramp[1], 0x0F0F0Fu);
    EXPECT_EQ(ramp[15], 0xE1E1E1u);
    EXPECT_EQ(ramp[16], 0xFFFFFFu);

    // Falling components step down; a later background change alone leaves the ramp.
    SetDCAttr(m.handle(), DC_ATTR_BK_COLOR, 0xFF2000);
    EXPECT_EQ(ramp[1], 0x0F0F0Fu);
    SetDCAttr(m.handle(), DC_ATTR_TEXT_COLOR, 0x002000);
    EXPECT_EQ(ramp[0], 0xFF2000u);
    // Red falls from 0xFF by 15 an entry, down to 255 - 225 = 0x1E at entry 15; green is 0x20 at
    // both ends and stays put.
    EXPECT_EQ(ramp[1], 0xF02000u);
    EXPECT_EQ(ramp[15], 0x1E2000u);
    EXPECT_EQ(ramp[16], 0x002000u);

    MemoryDC m8(8, 4, 4);
    SetDCAttr(m8.handle(), DC_ATTR_BK_COLOR, 3);
    SetDCAttr(m8.handle(), DC_ATTR_TEXT_COLOR, 9);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m8.record()->colorRamp[i], 3u);
    EXPECT_EQ(m8.record()->colorRamp[16], 9u);
}

TEST_F(DCAttrTest, TransparentTextRampCarriesAlpha) {
    MemoryDC m(32, 4, 4), m16(16, 4, 4);
    SetDCAttr(m.handle(), DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(m.handle(), DC_ATTR_TEXT_COLOR, 0x123456);
    const uint32_t* ramp = m.record()->colorRamp;
    // The colour moves up 8 bits and the low byte gets the alpha, 16 per entry: 15 * 16 = 0xF0.
    // Entry 16 would need 256, which a byte can't hold, so it gets 0xFF.
    EXPECT_EQ(ramp[0], 0x12345600u);
    EXPECT_EQ(ramp[1], 0x12345610u);
    EXPECT_EQ(ramp[15], 0x123456F0u);
    EXPECT_EQ(ramp[16], 0x123456FFu);

    SetDCAttr(m16.handle(), DC_ATTR_BK_MODE, BM_TRANSPARENT);
    SetDCAttr(m16.handle(), DC_ATTR_TEXT_COLOR, 0xFFFF); // white in 5-6-5
    ASSERT_NE(m16.record()->alphaFormat, nullptr);
    // With 16-bit pixels the alpha sits in the low four bits, so white text runs from 0xFFF0 to
    // 0xFFFF.
    EXPECT_EQ(m16.record()->alphaFormat->a_mask, 0x000Fu);
    EXPECT_EQ(m16.record()->colorRamp[16], 0xFFFFu);
    EXPECT_EQ(m16.record()->colorRamp[0], 0xFFF0u);
}

TEST_F(DCAttrTest, FontSelectionPreparesTheAlphaRamp) {
    SystemFontSlots grey(FS_WEIGHT_GREY);
    MemoryDC m(32, 4, 4);
    LogFont outline{};
    outline.style = FS_WEIGHT_OUTLINE;
    EXPECT_EQ(GetCurFont(m.handle()), grey.font()) << "system font 1 at set-up";
    EXPECT_EQ(SelectFont(m.handle(), &outline), grey.font());
    // SelectFont gives back the font it replaces, and null selects the system font again.
    EXPECT_EQ(SelectFont(m.handle(), nullptr), &outline);
    EXPECT_EQ(GetCurFont(m.handle()), grey.font());
    SetDCAttr(m.handle(), DC_ATTR_TEXT_COLOR, 0x00FF00);
    EXPECT_EQ(m.record()->alphaRamp[0], 0x00FF0000u);
    EXPECT_EQ(m.record()->alphaRamp[8], 0x00FF0080u);
    EXPECT_EQ(m.record()->alphaRamp[16], 0x00FF00FFu);

    EXPECT_EQ(SelectFont(m.handle(), &outline), grey.font());
    EXPECT_EQ(m.record()->alphaRamp[16], 0x00FF00FFu) << "selecting the font alone keeps the ramp";
    SetDCAttr(m.handle(), DC_ATTR_BK_COLOR, 0x000010);
    SetDCAttr(m.handle(), DC_ATTR_TEXT_COLOR, 0x000011); // background ^ 1
    // For the outline font entry 1 is the background, entry 2 the text, and entry 0 a value equal
    // to neither. Background ^ 1 would be 0x11, but the text already uses it, so entry 0 becomes
    // 0x13; with text 0 it is 0x11 again.
    EXPECT_EQ(m.record()->alphaRamp[0], 0x000013u);
    EXPECT_EQ(m.record()->alphaRamp[1], 0x000010u);
    EXPECT_EQ(m.record()->alphaRamp[2], 0x000011u);
    SetDCAttr(m.handle(), DC_ATTR_TEXT_COLOR, 0x000000);
    EXPECT_EQ(m.record()->alphaRamp[0], 0x000011u);
}

TEST_F(DCAttrTest, ClippingCallsOnADCWithoutWindow) {
    MemoryDC m(32, 16, 16);
    const RECT small = {0, 0, 4, 4}, far = {10, 10, 20, 20}, hole = {2, 2, 3, 3};
    ClipRectIntersect(m.handle(), &small);
    EXPECT_EQ(Bound(m.handle()), (std::array<int, 4>{0, 0, 4, 4}));
    IncludeClipRect(m.handle(), &far); // limited to the surface
    EXPECT_EQ(Bound(m.handle()), (std::array<int, 4>{0, 0, 16, 16}));
    EXPECT_EQ(PtVisible(m.handle(), 12, 12), 1);
    // This point is inside the bounding box but between the two rectangles.
    EXPECT_EQ(PtVisible(m.handle(), 7, 7), 0);
    ExcludeClipRect(m.handle(), &hole);
    EXPECT_EQ(PtVisible(m.handle(), 2, 2), 0);
    EXPECT_EQ(RectVisible(m.handle(), &hole), 0);
    EXPECT_EQ(RectVisible(m.handle(), &small), 1);

    // Rectangles without area change nothing.
    const auto before = Bound(m.handle());
    const RECT flat = {5, 5, 5, 9}, dot = {3, 3, 3, 3};
    ClipRectIntersect(m.handle(), &flat);
    ExcludeClipRect(m.handle(), &dot);
    IncludeClipRect(m.handle(), &flat);
    SelectClipRect(m.handle(), &flat);
    EXPECT_EQ(Bound(m.handle()), before);

    const RECT reversed = {8, 9, 2, 3}; // normalised first
    SelectClipRect(m.handle(), &reversed);
    EXPECT_EQ(Bound(m.handle()), (std::array<int, 4>{2, 3, 8, 9}));
    SelectClipRect(m.handle(), nullptr);
    EXPECT_EQ(Bound(m.handle()), (std::array<int, 4>{0, 0, 16, 16}));
    const RECT outside = {20, 20, 30, 30};
    SelectClipRect(m.handle(), &outside);
    EXPECT_EQ(Bound(m.handle()), (std::array<int, 4>{0, 0, 0, 0}));

    ClipRegion* region = CreateClipRgn();
    const RECT a = {-5, -5, 3, 3}, b = {12, 0, 30, 2};
    SetClipRgn(region, &a);
    AddClipRect(region, &b);
    SelectClipRegion(m.handle(), region);
    // The DC's clip outlives the region it was selected from. Cut to the surface, the rectangles
    // are {0, 0, 3, 3} and {12, 0, 16, 2}, hence the box {0, 0, 16, 3}.
    DestroyClipRgn(region);
    EXPECT_EQ(Bound(m.handle()), (std::array<int, 4>{0, 0, 16, 3}));
    EXPECT_EQ(PtVisible(m.handle(), 13, 1), 1);
    EXPECT_EQ(PtVisible(m.handle(), 5, 1), 0);
}

class WindowClipCallsTest : public dc_test::ScreenTest {};

TEST_F(WindowClipCallsTest, ExcludeWithoutLocalClippingStartsFromEverything) {
    TestWindows windows;
    const HWND w = windows.Main({0, 0, 100, 100}, {10, 10, 90, 90});
    const HDC dc = GetClientDC(w);
    EXPECT_EQ(GetDCAttr(dc, DC_ATTR_BK_COLOR), 0xFFFFFFu);
    EXPECT_EQ(GetDCAttr(dc, DC_ATTR_PEN_COLOR), 0u);
    EXPECT_EQ(PtVisible(dc, 100000, -7), 1);
    const RECT hole = {5, 5, 10, 10};
    ExcludeClipRect(dc, &hole);
    // With no clip to cut the hole from, the call starts from 0 to 65535 in both directions.
    EXPECT_EQ(Bound(dc), (std::array<int, 4>{0, 0, 65535, 65535}));
    EXPECT_EQ(PtVisible(dc, 6, 6), 0);
    EXPECT_EQ(PtVisible(dc, 60000, 6), 1);
    SetPixel(dc, 6, 6, 0xFF);
    SetPixel(dc, 4, 6, 0xFF);
    // The client area starts at (10, 10), so client (6, 6) is frame (16, 16).
    EXPECT_EQ(FramePixel(16, 16), 0u);
    EXPECT_EQ(FramePixel(14, 16), 0xFFu);

    const RECT more = {5, 5, 7, 7};
    IncludeClipRect(dc, &more);
    SetPixel(dc, 6, 6, 0xFF);
    EXPECT_EQ(FramePixel(16, 16), 0xFFu);
    ClipRectIntersect(dc, &hole);
    // Only {5, 5, 7, 7} of the hole was given back; the rest stays excluded, so the intersection
    // is smaller than the rectangle passed in.
    EXPECT_EQ(Bound(dc), (std::array<int, 4>{5, 5, 7, 7}));
    ReleaseDC(dc);
}

} // namespace
