// Painted scroll bars on the real screen (SDL dummy driver): the plain look
// with its corner, arrows, thumb grip and track, the disabled arrows, the
// thumb moved by SetScrollPos, the look of the four slider bitmaps, and
// ScrollWindow moving pixels and children.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/etc_fixture.h"
#include "gui/gdi/device_context.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_services.h"
#include "gui/kernel/scrollbar.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/etcfile.h"
#include "ov/scrollbar.h"
#include "ov/surface.h"
#include "ov/video.h"
#include "paint_fixture.h"
#include "support/image_files.h"
#include "support/screen_fixture.h"
#include "support/test_windows.h"
#include "gui/kernel/system_resources.h"

namespace paint_test {
namespace {

constexpr int kArrow = 16; // the test look's arrow length
constexpr uint32_t kWindowBk = 0x203040;

uint32_t ArrowColor(int image, int row) {
    return 0x300000u + 0x1000u * uint32_t(image) + 0x40u * uint32_t(row);
}

// A solid 24-bit BMP file.
void WriteSolidBitmap(const std::string& path, int width, int height, uint8_t r, uint8_t g,
                      uint8_t b) {
    const ov_test::RgbImage solid(width, height, uint32_t(r) << 16 | uint32_t(g) << 8 | b);
    ASSERT_TRUE(ov_test::WriteFileBytes(path, ov_test::Bmp24(solid)));
}

class ScrollPixelTest : public ov_test::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ov_test::ScreenTest::SetUp());
        look_.emplace();
        InstallArrows();
        savedEtc_ = hOvEtc;
        ResetScrollTracking();
    }
    void TearDown() override {
        windows_.DestroyAll();
        if (classRegistered_) UnregisterWindowClass("tstatic");
        layer_.reset();
        Calls::Get().Reset();
        SystemBitmap[1] = savedArrows_;
        FreeSystemBitmapsAndIcons(); // also forgets the stock bitmaps
        if (hOvEtc && hOvEtc != savedEtc_) UnloadEtcFile(hOvEtc);
        hOvEtc = savedEtc_;
        look_.reset();
        ov_test::ScreenTest::TearDown();
    }

    // The configuration names the bitmaps the look may load (none: plain).
    void UseLook(const std::string& bitmapKeys) {
        etc_test::WriteFile(dir_.File("look.cfg"),
                            "[bitmapinfo]\nbitmappath=" + dir_.Path() + "/\n" + bitmapKeys);
        hOvEtc = LoadEtcFile(dir_.File("look.cfg").c_str());
        ASSERT_NE(hOvEtc, nullptr);
        layer_.emplace();
        WindowClassInfo info{};
        info.spClassName = "tstatic";
        info.iBkColor = 0x445566;
        info.WinProc = RecordingProc;
        ASSERT_TRUE(RegisterWindowClass(&info));
        classRegistered_ = true;
    }

    // Up, down, left and right arrows of 16 x 16, the lower row disabled.
    void InstallArrows() {
        arrowPixels_.assign(4 * kArrow * 2 * kArrow, 0);
        for (int row = 0; row < 2; ++row)
            for (int image = 0; image < 4; ++image)
                for (int y = 0; y < kArrow; ++y)
                    for (int x = 0; x < kArrow; ++x)
                        arrowPixels_[(row * kArrow + y) * 4 * kArrow + image * kArrow + x] =
                            ArrowColor(image, row);
        savedArrows_ = SystemBitmap[1];
        Bitmap b{};
        b.bits_per_pixel = 32;
        b.bytes_per_pixel = 4;
        b.width = 4 * kArrow;
        b.height = 2 * kArrow;
        b.pitch = 4 * kArrow * 4;
        b.bits = reinterpret_cast<uint8_t*>(arrowPixels_.data());
        SystemBitmap[1] = b;
    }

    HWND Main(RECT rc, DWORD style) {
        MainWindowCreateInfo info = ov_test::MainWindowInfo(rc, RecordingProc, "bars", style);
        info.iBkColor = kWindowBk;
        const HWND h = windows_.Make(info);
        Pump();
        return h;
    }
    void Pump() { wm_test::PumpThreadQueue(); }
    // A pixel of the window at (100, 80), relative to its rectangle.
    static uint32_t At(int x, int y) { return ov_test::FramePixel(100 + x, 80 + y); }
    static uint32_t Element(int index) { return WinElementColors[index]; }

    static constexpr RECT kRect = {100, 80, 300, 280};
    static constexpr int kHilite = 40, kSpin = 41, kSpin1 = 42, kSpin2 = 43;
    etc_test::TempDir dir_;
    EtcFile* savedEtc_ = nullptr;
    Bitmap savedArrows_{};
    std::vector<uint32_t> arrowPixels_;
    std::optional<TestLook> look_;
    std::optional<ov_test::MessageLayer> layer_;
    ov_test::MainWindows windows_;
    bool classRegistered_ = false;
};

// Both bars, window-relative: vertical (184, 0, 200, 184), horizontal
// (0, 184, 184, 200); each thumb 18 long at the track's start.
TEST_F(ScrollPixelTest, PlainBarsCornerArrowsThumbsAndTracks) {
    UseLook("");
    const HWND w = Main(kRect, WSTYLE_VISIBLE | WSTYLE_VSCROLL | WSTYLE_HSCROLL);
    ASSERT_NE(w, HWND_INVALID);
    struct Case {
        int x, y;
        uint32_t pixel;
        const char* what;
    } cases[] = {
        {190, 190, Element(kHilite), "corner"},
        {187, 3, ArrowColor(0, 0), "up arrow"},
        {187, 171, ArrowColor(1, 0), "down arrow"},
        {3, 187, ArrowColor(2, 0), "left arrow"},
        {171, 187, ArrowColor(3, 0), "right arrow"},
        // Vertical thumb box (184, 16, 199, 34): fill, frame, grip, grip shadow.
        {184, 16, Element(kSpin), "vertical thumb fill"},
        {185, 20, Element(kSpin1), "vertical thumb frame"},
        {190, 22, Element(kSpin1), "vertical grip line"},
        {190, 23, Element(kSpin2), "vertical grip shadow"},
        {199, 20, Element(kHilite), "track beside the vertical thumb"},
        {190, 100, Element(kHilite), "vertical track"},
        // Horizontal thumb box (16, 184, 34, 199) in its fixed colours.
        {16, 184, RGB2Pixel(0, 16, 16, 16), "horizontal thumb fill"},
        {20, 185, RGB2Pixel(0, 108, 108, 108), "horizontal thumb frame"},
        {22, 190, RGB2Pixel(0, 108, 108, 108), "horizontal grip line"},
        {23, 191, SysPixelIndex[8], "horizontal grip shadow"},
        {20, 199, Element(kHilite), "track below the horizontal thumb"},
        {100, 190, Element(kHilite), "horizontal track"},
        {50, 50, kWindowBk, "client area"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.pixel) << c.what << " at " << c.x << "," << c.y;
}

TEST_F(ScrollPixelTest, ADisabledBarTakesTheLowerArrowRow) {
    UseLook("");
    const HWND w = Main(kRect, WSTYLE_VISIBLE | WSTYLE_VSCROLL);
    ASSERT_EQ(EnableScrollBar(w, SB_VERT, FALSE), 1);
    Pump();
    EXPECT_EQ(At(187, 3), ArrowColor(0, 1));
    EXPECT_EQ(At(187, 190), ArrowColor(1, 1));
}

// Vertical bar (184, 0, 200, 200), track 168: position 50 puts the thumb at
// 16 + 83. The bar is drawn again by the window's paint, once for all the
// changes before it.
TEST_F(ScrollPixelTest, SetScrollPosRedrawsTheMovedThumbAtPaint) {
    UseLook("");
    const HWND w = Main(kRect, WSTYLE_VISIBLE | WSTYLE_VSCROLL);
    EXPECT_EQ(At(184, 16), Element(kSpin));
    EXPECT_EQ(At(184, 99), Element(kHilite));
    for (int position = 1; position <= 50; ++position)
        ASSERT_EQ(SetScrollPos(w, SB_VERT, position), 1);
    EXPECT_EQ(At(184, 16), Element(kSpin)) << "nothing drawn before the paint";
    Calls::Get().Take();
    Pump();
    EXPECT_EQ(Of(Calls::Get().Take(), w, WMSG_PAINT).size(), 1u) << "one paint for every change";
    EXPECT_EQ(At(184, 16), Element(kHilite)) << "the old place shows the track";
    EXPECT_EQ(At(184, 99), Element(kSpin)) << "the thumb's new place";
    EXPECT_EQ(At(184, 117), Element(kHilite)) << "just past the thumb";
}

// A list inside a hidden window fills its bar item by item: nothing is drawn
// and no paint is asked for until the window shows, which draws the bar as
// it stands.
TEST_F(ScrollPixelTest, AHiddenWindowsBarChangesDrawNothing) {
    UseLook("");
    const HWND w = Main(kRect, WSTYLE_VISIBLE);
    const HWND list =
        CreateWindowEx("tstatic", "", WSTYLE_VISIBLE | WSTYLE_VSCROLL, 0, 1, 0, 0, 200, 200, w, 0);
    ASSERT_NE(list, HWND_INVALID);
    ASSERT_TRUE(ShowWindow(w, SW_HIDE));
    Pump();
    Calls::Get().Take();
    const uint32_t before = At(184, 99);
    for (int items = 1; items <= 200; ++items) {
        ScrollInfo info{};
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = items;
        info.nPage = 20;
        ASSERT_EQ(SetScrollInfo(list, SB_VERT, &info, TRUE), 1);
    }
    ASSERT_EQ(SetScrollPos(list, SB_VERT, 90), 1);
    Pump();
    EXPECT_TRUE(Of(Calls::Get().Take(), list).empty()) << "no paint, no non-client paint";
    EXPECT_EQ(WindowFromHandle(list)->paintWork, 0u);
    EXPECT_EQ(At(184, 99), before);

    ASSERT_TRUE(ShowWindow(w, SW_SHOW));
    Pump();
    const int start = ScrollThumbStart(list, SB_VERT);
    EXPECT_EQ(At(190, start + 2), Element(kSpin)) << "the thumb where the changes left it";
    EXPECT_EQ(At(190, 20), Element(kHilite));
}

TEST_F(ScrollPixelTest, SliderBitmapsDrawBackgroundThenSlider) {
    WriteSolidBitmap(dir_.File("sh.bmp"), 12, 8, 200, 40, 40);
    WriteSolidBitmap(dir_.File("sv.bmp"), 8, 12, 40, 200, 40);
    WriteSolidBitmap(dir_.File("shbk.bmp"), 12, 16, 40, 40, 200);
    WriteSolidBitmap(dir_.File("svbk.bmp"), 16, 12, 90, 90, 90);
    UseLook("slider_h=sh.bmp\nslider_v=sv.bmp\nslider_h_bk=shbk.bmp\nslider_v_bk=svbk.bmp\n");
    const HWND w = Main(kRect, WSTYLE_VISIBLE | WSTYLE_VSCROLL | WSTYLE_HSCROLL);
    ASSERT_NE(w, HWND_INVALID);
    const uint32_t vBack = RGB2Pixel(0, 90, 90, 90), hBack = RGB2Pixel(0, 40, 40, 200);
    // The vertical slider's box starts at 188 (centred), rows 16..33.
    EXPECT_EQ(At(192, 25), RGB2Pixel(0, 40, 200, 40)) << "vertical slider";
    EXPECT_EQ(At(185, 25), vBack) << "beside the slider";
    EXPECT_EQ(At(192, 40), vBack) << "below the slider";
    EXPECT_EQ(At(190, 100), vBack) << "vertical track";
    EXPECT_EQ(At(187, 3), ArrowColor(0, 0)) << "arrows over the background";
    // The horizontal slider is centred on the bar: rows 188..195.
    EXPECT_EQ(At(25, 190), RGB2Pixel(0, 200, 40, 40)) << "horizontal slider";
    EXPECT_EQ(At(25, 185), hBack) << "above the slider";
    EXPECT_EQ(At(100, 190), hBack) << "horizontal track";
    EXPECT_EQ(At(190, 190), Element(kHilite)) << "corner";
}

// The client area's pixels inside the scroll rectangle move; children inside
// the clip rectangle move with them, the others stay.
TEST_F(ScrollPixelTest, ScrollWindowMovesPixelsAndTheChildrenInsideTheClip) {
    UseLook("");
    const HWND w = Main(kRect, WSTYLE_VISIBLE | WSTYLE_VSCROLL);
    const HWND inside = CreateWindowEx("tstatic", "", WSTYLE_VISIBLE, 0, 1, 100, 10, 40, 20, w, 0);
    const HWND outside =
        CreateWindowEx("tstatic", "", WSTYLE_VISIBLE, 0, 2, 100, 150, 40, 20, w, 0);
    ASSERT_NE(inside, HWND_INVALID);
    ASSERT_NE(outside, HWND_INVALID);
    Pump();
    constexpr uint32_t kMark = 0x00C0FF;
    const HDC dc = GetClientDC(w);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, kMark);
    FillBox(dc, 20, 120, 10, 10);
    ReleaseDC(dc);

    const RECT clip = {0, 0, 184, 100};
    ScrollWindow(w, 0, 0, nullptr, &clip);
    EXPECT_EQ(At(25, 125), kMark) << "no offset: nothing moves";
    ScrollWindow(w, 0, -10, nullptr, &clip);
    EXPECT_EQ(At(25, 115), kMark);
    EXPECT_EQ(At(25, 125), kWindowBk) << "what lay below moved up too";
    RECT rc;
    GetWindowRect(inside, &rc);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.left, 100);
    GetWindowRect(outside, &rc);
    EXPECT_EQ(rc.top, 150) << "outside the clip rectangle";
    ScrollWindow(w, 5, 0, nullptr, nullptr);
    GetWindowRect(outside, &rc);
    EXPECT_EQ(rc.left, 105) << "without a clip rectangle every child moves";
    ScrollWindow(HWND_INVALID, 1, 1, nullptr, nullptr);
}

} // namespace
} // namespace paint_test
