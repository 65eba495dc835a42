/*
 * Draws through window and client DCs and reads the frame buffer back to see where the pixels
 * landed and which were clipped away. Most tests create windows with TestWindows, get a DC, flood
 * or plot with it, then compare the lit points with the expected set. Windows given their own clip
 * data, hidden windows, nested controls and private DCs each exercise a different source of
 * clipping or DC lifetime. Pixels stay lit between steps of a test, so later steps either clear
 * the surface first or use points not touched before.
 */
#include <gtest/gtest.h>

#include "dc_fixture.h"
#include "gui/kernel/display_state.h"

namespace {

using dc_test::OwnClipInfo;
using dc_test::PointSet;
using dc_test::TestWindows;

constexpr uint32_t kRed = 0xFF0000;

// Comparing LitIn with Box as whole sets catches both a missing pixel inside the expected area and
// a stray one outside it.
class WindowDCTest : public dc_test::ScreenTest {
  protected:
    // Points of the frame buffer area that are not black.
    static PointSet LitIn(RECT area) {
        PointSet lit;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (FramePixel(x, y)) lit.insert({x, y});
        return lit;
    }
    // Right and bottom are excluded, as in LitIn, so {0, 0, 10, 10} gives 100 points and an empty
    // rectangle gives none.
    static PointSet Box(RECT rc) {
        PointSet s;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                s.insert({x, y});
        return s;
    }
    // Fills everything the DC lets through over a generous area of its coordinates.
    static void FloodDC(HDC dc, int from, int to) {
        // The pen colour and pen position stay changed in the DC afterwards; the hidden window
        // test relies on both.
        SetDCAttr(dc, DC_ATTR_PEN_COLOR, kRed);
        for (int y = from; y < to; ++y) {
            MoveTo(dc, from, y);
            LineTo(dc, to, y);
        }
    }
};

TEST_F(WindowDCTest, WindowAndClientDCsDrawAtTheirOrigins) {
    TestWindows windows;
    const HWND w = windows.Main({100, 50, 300, 250}, {110, 80, 290, 240});
    const HDC whole = GetDC(w), client = GetClientDC(w);
    SetPixel(whole, 0, 0, kRed);
    SetPixel(client, 0, 0, 0x00FF00);
    EXPECT_EQ(FramePixel(100, 50), kRed);
    EXPECT_EQ(FramePixel(110, 80), 0x00FF00u);
    EXPECT_EQ(GetPixel(client, 0, 0), 0x00FF00u);
    // Both DCs reach the same screen pixel: 100 + 10 = 110 across and 50 + 30 = 80 down.
    EXPECT_EQ(GetPixel(whole, 10, 30), 0x00FF00u);
    // The client area is 290 - 110 = 180 wide and 240 - 80 = 160 high, and the largest coordinate
    // is one less.
    EXPECT_EQ(GetGDCapability(client, GDCAP_MAXX), 179);
    EXPECT_EQ(GetGDCapability(client, GDCAP_MAXY), 159);
    ReleaseDC(whole);

    {
        // Under the screen lock, like any drawing: a present may be copying.
        std::lock_guard guard(ScreenLockOfSlot(0));
        memset(ScreenSurface->pixels, 0, size_t(ScreenSurface->pitch) * ScreenSurface->height);
    }
    FloodDC(client, -20, 220);
    // The flood aims at screen (90, 60) to (330, 300), so the scanned area would show anything
    // leaking past the client edges.
    EXPECT_EQ(LitIn({60, 20, 340, 300}), Box({110, 80, 290, 240}));

    const RECT inside = {0, 0, 10, 10}, outside = {-50, -50, -40, -40};
    int width = 0, height = 0, pitch = 0;
    EXPECT_EQ(LockDC(client, &outside, &width, &height, &pitch), nullptr);
    WindowClipInfo* info = reinterpret_cast<DeviceContext*>(client)->clipInfo;
    // A failed trylock must end the test here, because the unlock that follows is only valid for a
    // mutex this thread holds.
    ASSERT_EQ(pthread_mutex_trylock(&info->lock), 0) << "no clip lock left behind";
    pthread_mutex_unlock(&info->lock);
    uint8_t* p = LockDC(client, &inside, &width, &height, &pitch);
    // The client origin is row 80, column 110, at 4 bytes per pixel; pitch is the value LockDC has
    // just stored.
    EXPECT_EQ(p, ScreenSurface->pixels + 80 * pitch + 110 * 4);
    EXPECT_EQ(width, 10);
    UnlockDC(client);
    ReleaseDC(client);
}

TEST_F(WindowDCTest, HiddenWindowsDrawNothingAndHoldNoLock) {
    TestWindows windows;
    const HWND hidden = windows.Main({0, 0, 200, 200}, {0, 0, 200, 200}, 0);
    const HWND shown = windows.Main({300, 0, 500, 200}, {300, 0, 500, 200});
    const HWND inHidden = windows.Control(hidden, {10, 10, 50, 50}, {10, 10, 50, 50});
    const HWND noArea = windows.Main({0, 100, 200, 200}, {0, 100, 200, 200});
    WindowFromHandle(noArea)->clipInfo = nullptr; // not given a visible area
    for (HWND w : {hidden, inHidden, noArea}) {
        const HDC dc = GetClientDC(w);
        ASSERT_NE(dc, HDC_INVALID);
        // Ends with a LineTo to x = 60, the pen position expected below even though no pixel is
        // drawn.
        FloodDC(dc, 0, 60);
        EXPECT_EQ(GetDCAttr(dc, DC_ATTR_PEN_COLOR), kRed);
        EXPECT_EQ(reinterpret_cast<DeviceContext*>(dc)->penPos.x, 60) << "the pen still moves";
        EXPECT_EQ(LockDC(dc, nullptr, nullptr, nullptr, nullptr), nullptr);
        if (WindowClipInfo* info = reinterpret_cast<DeviceContext*>(dc)->clipInfo) {
            ASSERT_EQ(pthread_mutex_trylock(&info->lock), 0);
            pthread_mutex_unlock(&info->lock);
        }
        ReleaseDC(dc);
    }
    EXPECT_TRUE(LitIn({0, 0, 260, 260}).empty());
    EXPECT_TRUE(pushed.empty());
    // A visible window does reach the frame buffer, so the empty results above are not due to
    // drawing failing everywhere.
    const HDC dc = GetClientDC(shown);
    SetPixel(dc, 1, 1, kRed);
    EXPECT_EQ(FramePixel(301, 1), kRed);
    ReleaseDC(dc);
}

TEST_F(WindowDCTest, ControlsAreCutToTheirAncestorsClientAreas) {
    TestWindows windows;
    const HWND main = windows.Main({100, 100, 300, 300}, {110, 120, 290, 290});
    // Reaches past the main window's client area on the right and the bottom.
    const HWND control = windows.Control(main, {150, 150, 300, 200}, {150, 150, 300, 200});
    // Control rectangles are relative to the parent's client area, so this client origin is (267,
    // 278) on screen, still inside the main client's limit of 290.
    const HWND child = windows.Control(control, {5, 6, 40, 30}, {7, 8, 38, 28});
    const HDC dc = GetClientDC(control);
    FloodDC(dc, 0, 150);
    ReleaseDC(dc);
    // Screen client of the control: (260, 270) .. (410, 320); parent client ends at 290.
    EXPECT_EQ(LitIn({240, 250, 420, 330}), Box({260, 270, 290, 290}));
    EXPECT_EQ(FramePixel(295, 275), 0u) << "the parent's frame is untouched";

    {
        // Under the screen lock, like any drawing: a present may be copying.
        std::lock_guard guard(ScreenLockOfSlot(0));
        memset(ScreenSurface->pixels, 0, size_t(ScreenSurface->pitch) * ScreenSurface->height);
    }
    const HDC childDC = GetClientDC(child);
    SetPixel(childDC, 0, 0, kRed);
    ReleaseDC(childDC);
    EXPECT_EQ(FramePixel(110 + 150 + 7, 120 + 150 + 8), kRed);

    // A layered control is not cut by its ancestors.
    WindowFromHandle(control)->exStyle |= WEXSTYLE_LAYERED;
    {
        // Under the screen lock, like any drawing: a present may be copying.
        std::lock_guard guard(ScreenLockOfSlot(0));
        // The earlier flood lit part of the same box, so without clearing, the layered result
        // could not be told apart from it.
        memset(ScreenSurface->pixels, 0, size_t(ScreenSurface->pitch) * ScreenSurface->height);
    }
    const HDC layered = GetClientDC(control);
    FloodDC(layered, 0, 150);
    ReleaseDC(layered);
    EXPECT_EQ(LitIn({240, 250, 420, 330}), Box({260, 270, 410, 320}));
}

TEST_F(WindowDCTest, TheEffectiveRegionFollowsTheClipAge) {
    TestWindows windows;
    OwnClipInfo visible({100, 100, 200, 200});
    const HWND w = windows.Main({0, 0, 400, 400}, {0, 0, 400, 400});
    WindowFromHandle(w)->clipInfo = &visible.info;
    const HDC dc = GetDC(w);
    SetPixel(dc, 150, 150, kRed);
    SetPixel(dc, 250, 250, kRed);
    EXPECT_EQ(FramePixel(150, 150), kRed);
    EXPECT_EQ(FramePixel(250, 250), 0u);

    // Without a new age the DC keeps the region it computed.
    visible.Change({200, 200, 300, 300}, false);
    SetPixel(dc, 251, 251, kRed);
    // The point lies in the new rectangle but outside the old one, which the DC still applies.
    EXPECT_EQ(FramePixel(251, 251), 0u);

    // Here the age changes too, and the DC already held picks up the new region at its next
    // drawing call.
    visible.Change({200, 200, 300, 300});
    SetPixel(dc, 252, 252, kRed);
    SetPixel(dc, 160, 160, kRed);
    EXPECT_EQ(FramePixel(252, 252), kRed);
    EXPECT_EQ(FramePixel(160, 160), 0u);
    ReleaseDC(dc);
}

TEST_F(WindowDCTest, LocalClippingIsInDCCoordinates) {
    TestWindows windows;
    const HWND w = windows.Main({0, 0, 300, 300}, {20, 30, 280, 280});
    const HDC dc = GetClientDC(w);
    // A point far outside the client area still counts as visible, so PtVisible answers for local
    // clipping alone.
    EXPECT_EQ(PtVisible(dc, -50, 5000), 1) << "no local clipping";
    const RECT keep = {10, 10, 30, 20}, hole = {15, 12, 20, 14};
    SelectClipRect(dc, &keep);
    ExcludeClipRect(dc, &hole);
    EXPECT_EQ(PtVisible(dc, 12, 11), 1);
    EXPECT_EQ(PtVisible(dc, 16, 13), 0);
    FloodDC(dc, 0, 60);
    // Client origin (20, 30) moves keep to {30, 40, 50, 50} and hole to {35, 42, 40, 44}, leaving
    // 200 - 10 = 190 points.
    PointSet want = Box({30, 40, 50, 50});
    for (const auto& p : Box({35, 42, 40, 44}))
        want.erase(p);
    EXPECT_EQ(LitIn({0, 0, 100, 100}), want);

    SelectClipRect(dc, nullptr);
    RECT bound;
    GetBoundsRect(dc, &bound);
    // With a null rectangle selected the bounds are empty, yet that means no local clipping: the
    // next pixel, outside keep, is drawn.
    EXPECT_EQ(bound.right, 0);
    SetPixel(dc, 100, 100, kRed);
    EXPECT_EQ(FramePixel(120, 130), kRed);

    // A pool record comes back without the local clipping it had.
    SelectClipRect(dc, &keep);
    ReleaseDC(dc);
    const HDC again = GetClientDC(w);
    // Getting the same record back is what makes the next check meaningful, as leftover clipping
    // would hide (200, 200).
    EXPECT_EQ(again, dc);
    EXPECT_EQ(PtVisible(again, 200, 200), 1);
    ReleaseDC(again);
}

TEST_F(WindowDCTest, PrivateClientDCSurvivesReleaseDC) {
    TestWindows windows;
    const HWND w = windows.Main({0, 0, 100, 100}, {10, 10, 90, 90});
    const HWND other = windows.Main({0, 0, 100, 100}, {10, 10, 90, 90});
    const HDC dc = CreatePrivateClientDC(w);
    ASSERT_NE(dc, HDC_INVALID);
    // GetPrivateClientDC finds the DC through this field, which the test sets itself; the other
    // window has none and gets HDC_INVALID.
    WindowFromHandle(w)->privateDC = reinterpret_cast<DeviceContext*>(dc);
    EXPECT_EQ(GetPrivateClientDC(w), dc);
    EXPECT_EQ(GetPrivateClientDC(other), HDC_INVALID) << "never the screen DC";

    const RECT keep = {0, 0, 5, 5};
    SelectClipRect(dc, &keep);
    ReleaseDC(dc);
    // Client (40, 40) is outside keep, so it shows only if ReleaseDC dropped the clipping while
    // leaving the DC working.
    SetPixel(dc, 40, 40, kRed);
    EXPECT_EQ(FramePixel(50, 50), kRed) << "still usable, local clipping gone";

    const HDC whole = CreatePrivateDC(other);
    SetPixel(whole, 0, 0, kRed);
    EXPECT_EQ(FramePixel(0, 0), kRed);
    DeletePrivateDC(whole);

    const HDC pooled = GetDC(w);
    DeletePrivateDC(pooled); // pool records are not freed
    DeletePrivateDC(HDC_SCREEN);
    // Drawing after both delete calls shows that the pooled record is still usable.
    SetPixel(pooled, 1, 1, kRed);
    EXPECT_EQ(FramePixel(1, 1), kRed);
    ReleaseDC(pooled);

    // Detach the DC before deleting it, so that the window is not left pointing at a deleted
    // record.
    WindowFromHandle(w)->privateDC = nullptr;
    DeletePrivateDC(dc);
}

} // namespace
