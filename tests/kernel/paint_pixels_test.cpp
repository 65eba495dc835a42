// Painted windows on the real screen (SDL dummy driver), compared pixel by
// pixel with what the frame, caption, border and background rules draw.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <optional>
#include <vector>

#include "gui/engine/screen_updates.h"
#include "gui/gdi/device_context.h"
#include "gui/kernel/caret_record.h"
#include "gui/kernel/nonclient.h"
#include "gui/kernel/paint_services.h"
#include "ov/bitmap.h"
#include "ov/dc.h"
#include "ov/surface.h"
#include "ov/video.h"
#include "support/etc_fixture.h"
#include "host/host_window.h"
#include "ov/etcfile.h"
#include "paint_fixture.h"
#include "support/golden.h"
#include "support/image_files.h"
#include "support/screen_fixture.h"
#include "support/test_windows.h"
#include "support/two_outputs.h"
#include "support/wait.h"
#include "ov/paint.h"
#include "gui/kernel/system_resources.h"
#include "gui/kernel/timer.h"

namespace paint_test {
namespace {

constexpr uint32_t kUntouched = 0;

using ov_test::FramePixel;

uint32_t BitmapPixel(const Bitmap* b, int x, int y) {
    uint32_t v = 0;
    memcpy(&v, b->bits + y * b->pitch + x * b->bytes_per_pixel, b->bytes_per_pixel);
    return v;
}

uint32_t Color(int index) {
    return GetWindowElementColorEx(0, index);
}

// What a window's rectangle should hold, built up in drawing order.
class Expected {
  public:
    Expected(int width, int height)
        : w_(width), h_(height), px_(size_t(width) * height, kUntouched) {}
    void Box(int x, int y, int width, int height, uint32_t pixel) {
        for (int j = y; j < y + height; ++j)
            for (int i = x; i < x + width; ++i)
                Set(i, j, pixel);
    }
    // Outline with both corners included.
    void Outline(int x0, int y0, int x1, int y1, uint32_t pixel) {
        for (int i = x0; i <= x1; ++i) {
            Set(i, y0, pixel);
            Set(i, y1, pixel);
        }
        for (int j = y0; j <= y1; ++j) {
            Set(x0, j, pixel);
            Set(x1, j, pixel);
        }
    }
    // A bitmap section drawn with its colour key.
    void Section(int x, int y, const Bitmap* b, int sx, int width) {
        for (int j = 0; j < static_cast<int>(b->height); ++j)
            for (int i = 0; i < width; ++i) {
                const uint32_t v = BitmapPixel(b, sx + i, j);
                if (!(b->type & BITMAP_COLOR_KEY) || v != b->color_key) Set(x + i, y + j, v);
            }
    }
    // A horizontal three-part strip with both caps, drawn at its own height.
    void Strip(int x0, int y0, int length, const Bitmap* b) {
        const int t = static_cast<int>(b->width), u = t / 3;
        auto piece = [&](int at, int len, int src) {
            for (int j = 0; j < static_cast<int>(b->height); ++j)
                for (int i = 0; i < len; ++i)
                    Set(x0 + at + i, y0 + j, BitmapPixel(b, src + i, j));
        };
        if (length < 2 * t / 3) {
            for (int k = 0; k < length / u; ++k)
                piece(k * u, u, u);
            piece(length / u * u, length % u, u);
            return;
        }
        piece(0, u, 0);
        const int m = (length - 2 * t / 3) / u;
        for (int k = 1; k <= m; ++k)
            piece(k * u, u, u);
        piece((m + 1) * u, (length - 2 * t / 3) % u, u);
        piece(length - u, u, 2 * t / 3);
    }
    void Set(int x, int y, uint32_t pixel) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[size_t(y) * w_ + x] = pixel;
    }
    // Number of pixels of the window at (left, top) on the screen that differ.
    int Mismatches(int left, int top, std::string* first) const {
        int count = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const uint32_t want = px_[size_t(y) * w_ + x];
                const uint32_t got = FramePixel(left + x, top + y);
                if (want == got) continue;
                if (count++ == 0)
                    *first = "(" + std::to_string(x) + "," + std::to_string(y) + ") want " +
                             std::to_string(want) + " got " + std::to_string(got);
            }
        return count;
    }

  private:
    int w_, h_;
    std::vector<uint32_t> px_;
};

// A caption strip with distinct caps, in a 24-bit BMP file: start cap,
// middle and end cap are two columns each.
void WriteCaptionBitmap(const std::string& path, int width, int height) {
    ov_test::RgbImage strip(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int part = x * 3 / width;
            strip.Set(x, y,
                      part == 0   ? 0x300000u + y
                      : part == 1 ? 0x003000u + y
                                  : 0x000030u + (y << 8));
        }
    ASSERT_TRUE(ov_test::WriteFileBytes(path, ov_test::Bmp24(strip)));
}

class PixelTest : public ov_test::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ov_test::ScreenTest::SetUp());
        look_.emplace();
        InstallButtons();
        // The caption strip comes from a configuration of the test's own.
        WriteCaptionBitmap(dir_.File("caption.bmp"), 6, 20);
        etc_test::WriteFile(dir_.File("look.cfg"),
                            "[bitmapinfo]\nbitmappath=" + dir_.Path() + "/\ncaption=caption.bmp\n");
        savedEtc_ = hOvEtc;
        hOvEtc = LoadEtcFile(dir_.File("look.cfg").c_str());
        ASSERT_NE(hOvEtc, nullptr);
        layer_.emplace();
        WindowClassInfo info{};
        info.spClassName = "tstatic";
        info.iBkColor = 0x445566;
        info.WinProc = RecordingProc;
        ASSERT_TRUE(RegisterWindowClass(&info));
        Calls::Get().Reset();
    }
    void TearDown() override {
        windows_.DestroyAll();
        UnregisterWindowClass("tstatic");
        layer_.reset();
        Calls::Get().Reset();
        SystemBitmap[0] = savedButtons_;
        FreeSystemBitmapsAndIcons(); // also forgets the stock strip
        if (hOvEtc) UnloadEtcFile(hOvEtc);
        hOvEtc = savedEtc_;
        look_.reset();
        ov_test::ScreenTest::TearDown();
    }

    // Four 16 x 14 caption-button images with a colour key.
    void InstallButtons() {
        constexpr int kW = 16, kH = 14;
        buttonPixels_.assign(4 * kW * kH, 0);
        for (int i = 0; i < 4; ++i)
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    buttonPixels_[y * 4 * kW + i * kW + x] =
                        (x + y + i) % 3 == 0 ? kKey : 0x101010u * (i + 1) + uint32_t(x);
        savedButtons_ = SystemBitmap[0];
        Bitmap b{};
        b.type = BITMAP_COLOR_KEY;
        b.color_key = kKey;
        b.bits_per_pixel = 32;
        b.bytes_per_pixel = 4;
        b.width = 4 * kW;
        b.height = kH;
        b.pitch = 4 * kW * 4;
        b.bits = reinterpret_cast<uint8_t*>(buttonPixels_.data());
        SystemBitmap[0] = b;
    }

    HWND Main(RECT rc, DWORD style, DWORD exStyle = 0, uint32_t bk = 0x203040) {
        MainWindowCreateInfo info =
            ov_test::MainWindowInfo(rc, RecordingProc, "pixels", style, exStyle);
        info.iBkColor = bk;
        const HWND h = windows_.Make(info);
        Pump();
        return h;
    }
    void Pump() { wm_test::PumpThreadQueue(); }
    void ExpectDrawn(const Expected& e, int left, int top) {
        std::string first;
        EXPECT_EQ(e.Mismatches(left, top, &first), 0) << "first: " << first;
    }
    // The window's rectangle on the screen and a margin that must stay clear.
    static void ExpectMatchesGolden(const char* name, RECT area) {
        ov_test::ExpectMatchesGolden(name, ScreenSurface, area);
    }
    static RECT Around(RECT rc) { return {rc.left - 4, rc.top - 4, rc.right + 4, rc.bottom + 4}; }

    static constexpr uint32_t kKey = 0xFF00FF;
    etc_test::TempDir dir_;
    EtcFile* savedEtc_ = nullptr;
    Bitmap savedButtons_{};
    std::vector<uint32_t> buttonPixels_;
    std::optional<TestLook> look_;
    std::optional<ov_test::MessageLayer> layer_;
    ov_test::MainWindows windows_;
};

// Thick frame, caption strip, the three caption buttons and the background.
TEST_F(PixelTest, ThickFrameCaptionButtonsAndBackground) {
    const RECT rc = {100, 80, 420, 300};
    const HWND w = Main(rc, WSTYLE_VISIBLE | WSTYLE_THICKFRAME | WSTYLE_CAPTION | WSTYLE_MAXBOX |
                                WSTYLE_MINBOX);
    ASSERT_NE(w, HWND_INVALID);
    const int width = 320, height = 220;
    const int b = GetWindowElementMetricsEx(w, kMetricThickFrame);
    const Bitmap* strip = GetStockBitmap("caption", -1, -1);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->width, 6u);
    const int ch = static_cast<int>(strip->height);
    const Bitmap* buttons = &SystemBitmap[0];
    const int q = static_cast<int>(buttons->width) / 4, bh = static_cast<int>(buttons->height);
    const int gap = GetWindowElementMetricsEx(w, kMetricButtonGap);

    Expected e(width, height);
    const uint32_t normal = Color(kColorFrameWinNormal);
    e.Box(0, 0, width - 1, 2, normal);
    e.Box(0, 0, 2, height - 1, normal);
    e.Box(width - 1, 0, 2, height - 1, normal); // cut by the window's edge
    e.Box(0, height - 2, width - 1, 2, normal);
    for (int i = 1; i < b; ++i) // an enabled window draws its frame highlighted
        e.Outline(i, i, width - i - 1, height - i - 1, Color(kColorFrameWinHilite));
    e.Strip(b, b, width - 2 * b, strip);
    const int top = bh > b + ch ? 0 : (b + ch - bh) / 2;
    int x = width - 2 * gap - q;
    for (int image : {3, 0, 1}) { // close, maximise, minimise
        e.Section(x, top, buttons, image * q, q);
        x -= q + 2 * gap;
    }
    e.Box(b, b + ch, width - 2 * b, height - 2 * b - ch, 0x203040);
    ExpectDrawn(e, rc.left, rc.top);
    EXPECT_EQ(FramePixel(rc.right, rc.top + 5), kUntouched) << "nothing past the right edge";
    ExpectMatchesGolden("paint_thick_frame_caption", Around(rc));
}

// The caption bar of a window without border or thick frame is 3b shorter,
// and without a close box the maximise button takes the button size.
TEST_F(PixelTest, ThinFrameCaptionWithoutCloseBox) {
    const RECT rc = {50, 40, 250, 160};
    const HWND w = Main(rc, WSTYLE_VISIBLE | WSTYLE_THINFRAME | WSTYLE_CAPTION | WSTYLE_MAXBOX,
                        WEXSTYLE_NO_CLOSE_BOX);
    ASSERT_NE(w, HWND_INVALID);
    const int width = 200, height = 120;
    const int b = GetWindowElementMetricsEx(w, kMetricThinFrame);
    const Bitmap* strip = GetStockBitmap("caption", -1, -1);
    const int ch = static_cast<int>(strip->height);
    const Bitmap* buttons = &SystemBitmap[0];
    const int q = static_cast<int>(buttons->width) / 4;
    const int gap = GetWindowElementMetricsEx(w, kMetricButtonGap);
    const int bw = GetWindowElementMetricsEx(w, kMetricButtonWidth);
    const int s = GetWindowElementMetricsEx(w, kMetricButtonHeight);

    Expected e(width, height);
    const uint32_t normal = Color(kColorFrameWinNormal);
    e.Box(0, 0, width - 1, 2, normal);
    e.Box(0, 0, 2, height - 1, normal);
    e.Box(width - 1, 0, 2, height - 1, normal);
    e.Box(0, height - 2, width - 1, 2, normal);
    e.Strip(b, b, width - 3 * b, strip);
    e.Section(width - 2 * gap - bw, b + (ch - s) / 2, buttons, 0, q);
    e.Box(b, b + ch, width - 2 * b, height - 2 * b - ch, 0x203040);
    ExpectDrawn(e, rc.left, rc.top);
    ExpectMatchesGolden("paint_thin_frame_no_close_box", Around(rc));
}

// A control's border: two one-pixel rectangles in the border colours.
TEST_F(PixelTest, ControlBorderAndBackground) {
    const HWND w = Main({0, 0, 300, 200}, WSTYLE_VISIBLE, 0, 0x000000);
    const HWND c =
        CreateWindowEx("tstatic", "", WSTYLE_VISIBLE | WSTYLE_BORDER, 0, 1, 20, 30, 100, 60, w, 0);
    ASSERT_NE(c, HWND_INVALID);
    Pump();
    const int b = GetWindowElementMetricsEx(c, kMetricBorder);
    Expected e(100, 60);
    e.Outline(0, 0, 99, 59, Color(kColorFrameBorder));
    e.Outline(1, 1, 98, 58, Color(kColorFrameBorderInner));
    e.Box(b, b, 100 - 2 * b, 60 - 2 * b, 0x445566);
    ExpectDrawn(e, 20, 30);
}

// A control's border by its class's behaviour: two one-pixel lines in the
// border colours, or for a class that declares a flat border one two-pixel
// line in the disabled-frame colour.
TEST_F(PixelTest, AFlatBorderClassDrawsOneLineOfOneColour) {
    struct Case {
        const char* cls;
        DWORD flags;
        int outer, inner; // element colours of the outer and the inner pixel ring
    } cases[] = {
        {"tframed", 0, kColorFrameBorder, kColorFrameBorderInner},
        {"tflat", CLASS_FLAT_BORDER, kColorFrameControlDisabled, kColorFrameControlDisabled},
    };
    const HWND w = Main({0, 0, 300, 200}, WSTYLE_VISIBLE, 0, 0x000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const ControlClassBehaviour behaviour{c.flags, nullptr, nullptr};
        WindowClassInfo info{};
        info.spClassName = c.cls;
        info.iBkColor = 0x445566;
        info.WinProc = RecordingProc;
        info.pBehaviour = &behaviour;
        ASSERT_TRUE(RegisterWindowClass(&info));
        const HWND control =
            CreateWindowEx(c.cls, "", WSTYLE_VISIBLE | WSTYLE_BORDER, 0, 1, 20, 30, 100, 60, w, 0);
        ASSERT_NE(control, HWND_INVALID);
        Pump();
        const int b = GetWindowElementMetricsEx(control, kMetricBorder);
        Expected e(100, 60);
        e.Outline(0, 0, 99, 59, Color(c.outer));
        e.Outline(1, 1, 98, 58, Color(c.inner));
        e.Box(b, b, 100 - 2 * b, 60 - 2 * b, 0x445566);
        ExpectDrawn(e, 20, 30);
        DestroyWindow(control);
        Pump();
        EXPECT_TRUE(UnregisterWindowClass(c.cls));
    }
}

// A main window's border: lines inset by 0 .. b - 1 (no corner bitmap).
TEST_F(PixelTest, MainWindowBorderLines) {
    const RECT rc = {200, 100, 400, 260};
    const HWND w = Main(rc, WSTYLE_VISIBLE | WSTYLE_BORDER);
    ASSERT_NE(w, HWND_INVALID);
    const int b = GetWindowElementMetricsEx(w, kMetricBorder);
    ASSERT_GE(b, 2);
    const uint32_t border = WinElementColors[kColorFrameBorder];
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(FramePixel(rc.left + 100, rc.top + i), border) << i;
        EXPECT_EQ(FramePixel(rc.left + 100, rc.bottom - 1 - i), border) << i;
        EXPECT_EQ(FramePixel(rc.left + i, rc.top + 80), border) << i;
        EXPECT_EQ(FramePixel(rc.right - 1 - i, rc.top + 80), border) << i;
    }
    EXPECT_EQ(FramePixel(rc.left, rc.top), kUntouched) << "the corners belong to the bitmap";
    EXPECT_EQ(FramePixel(rc.left + b, rc.top + b), 0x203040u);
    ExpectMatchesGolden("paint_main_window_border", Around(rc));
}

// A window larger than the auxiliary output's buffer draws its frame into the
// part of the buffer it covers and nothing past the buffer's end.
TEST_F(PixelTest, AWindowPastTheAuxiliaryBufferDrawsOnlyInsideIt) {
    ov_test::AuxSurface aux;
    ASSERT_TRUE(aux.Ready());
    aux.Clear(kUntouched);
    const RECT rc = {32, 44, 992, 724};
    ASSERT_GT(rc.right, ov_test::AuxSurface::kWidth);
    ASSERT_GT(rc.bottom, ov_test::AuxSurface::kHeight);
    const HWND w = Main(rc, WSTYLE_VISIBLE | WSTYLE_BORDER);
    ASSERT_NE(w, HWND_INVALID);
    UpdateWindow(w, TRUE);
    Pump();
    const uint32_t border = WinElementColors[kColorFrameBorder];
    EXPECT_EQ(aux.Pixel(rc.left, rc.top + 100), border);
    EXPECT_EQ(aux.Pixel(rc.left + 100, rc.top), border);
    EXPECT_EQ(aux.Pixel(ov_test::AuxSurface::kWidth - 1, ov_test::AuxSurface::kHeight - 1),
              0x203040u);
    windows_.DestroyAll();
    Pump();
}

// Erasing and painting touch only the invalid area, and a window that clips
// its children leaves them alone.
TEST_F(PixelTest, EraseAndPaintStayInsideTheInvalidArea) {
    const RECT rc = {0, 0, 200, 150};
    const HWND w = Main(rc, WSTYLE_VISIBLE, WEXSTYLE_CLIP_CHILDREN, 0x111111);
    const HWND c = CreateWindowEx("tstatic", "", WSTYLE_VISIBLE, 0, 1, 120, 20, 40, 40, w, 0);
    Pump();
    SetWindowBkColor(w, 0x222222);
    const RECT part = {10, 10, 50, 40};
    InvalidateRect(w, &part, TRUE);
    Pump();
    EXPECT_EQ(FramePixel(10, 10), 0x222222u);
    EXPECT_EQ(FramePixel(49, 39), 0x222222u);
    EXPECT_EQ(FramePixel(50, 39), 0x111111u);
    EXPECT_EQ(FramePixel(49, 40), 0x111111u);

    const RECT paint = {60, 60, 80, 90};
    InvalidateRect(w, &paint, FALSE);
    HDC dc = BeginPaint(w);
    ASSERT_NE(dc, HDC_INVALID);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, 0x333333);
    FillBox(dc, 0, 0, 200, 150);
    EndPaint(w, dc);
    EXPECT_EQ(FramePixel(60, 60), 0x333333u);
    EXPECT_EQ(FramePixel(79, 89), 0x333333u);
    EXPECT_EQ(FramePixel(80, 89), 0x111111u);
    EXPECT_EQ(FramePixel(10, 10), 0x222222u);

    InvalidateRect(w, nullptr, FALSE);
    dc = BeginPaint(w);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, 0x444444);
    FillBox(dc, 0, 0, 200, 150);
    EndPaint(w, dc);
    EXPECT_EQ(FramePixel(5, 5), 0x444444u);
    EXPECT_EQ(FramePixel(130, 30), 0x445566u) << "the child is excluded";
    (void)c;
    Pump();
}

std::vector<uint32_t> FramePixels(const RECT& rc) {
    std::vector<uint32_t> out;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            out.push_back(FramePixel(x, y));
    return out;
}

// An invalidation, from the window's thread or another, only marks: the
// background, the controls' borders and backgrounds are all drawn by the
// paint, and not a pixel before it.
TEST_F(PixelTest, InvalidatingDrawsNoPixelBeforeThePaint) {
    const RECT rc = {0, 0, 200, 150};
    const HWND w = Main(rc, WSTYLE_VISIBLE, 0, 0x111111);
    const HWND c =
        CreateWindowEx("tstatic", "", WSTYLE_VISIBLE | WSTYLE_BORDER, 0, 1, 120, 20, 40, 40, w, 0);
    ASSERT_NE(c, HWND_INVALID);
    Pump();
    const HDC dc = GetClientDC(w);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, 0x5A5A5A);
    FillBox(dc, 0, 0, 200, 150);
    ReleaseDC(dc);
    SetWindowBkColor(w, 0x222222);
    const std::vector<uint32_t> before = FramePixels(rc);
    ASSERT_EQ(before.front(), 0x5A5A5Au);

    const RECT part = {0, 0, 100, 100};
    InvalidateRect(w, &part, TRUE);
    InvalidateRect(c, nullptr, TRUE);
    std::thread other([w] { InvalidateRect(w, nullptr, TRUE); });
    other.join();
    EXPECT_EQ(FramePixels(rc), before);

    Pump();
    EXPECT_EQ(FramePixel(10, 10), 0x222222u) << "the window's background";
    EXPECT_EQ(FramePixel(140, 40), 0x445566u) << "the control's background";
    EXPECT_NE(FramePixel(120, 20), 0x5A5A5Au) << "the control's border";
}

// A procedure that draws its background with a DC of its own, ignoring the
// one it is given, as procedures written for erases at invalidation do.
LRESULT OwnDcEraseProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_ERASE_BACKGROUND) wParam = 0;
    return DefaultWindowProc(window, message, wParam, lParam);
}

// Erases kept for the paint are done as they were asked: what lies between
// two invalidated areas is neither erased nor painted, whatever DC the
// procedure draws with.
TEST_F(PixelTest, DeferredErasesTouchOnlyTheAreasAsked) {
    const RECT rc = {0, 0, 200, 150};
    MainWindowCreateInfo info =
        ov_test::MainWindowInfo(rc, OwnDcEraseProc, "erase", WSTYLE_VISIBLE, 0);
    info.iBkColor = 0x222222;
    const HWND w = windows_.Make(info);
    Pump();
    const HDC dc = GetClientDC(w);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, 0x5A5A5A);
    FillBox(dc, 0, 0, 200, 150);
    ReleaseDC(dc);

    const RECT a = {0, 0, 20, 20}, b = {100, 100, 120, 120};
    InvalidateRect(w, &a, TRUE);
    InvalidateRect(w, &b, TRUE);
    Pump();
    EXPECT_EQ(FramePixel(10, 10), 0x222222u);
    EXPECT_EQ(FramePixel(110, 110), 0x222222u);
    EXPECT_EQ(FramePixel(60, 60), 0x5A5A5Au) << "between the two areas";
}

// An area invalidated while a paint runs its erases, just before it takes
// the invalid region, as another thread closing a menu over the window does.
RECT g_lateArea{};
int g_lateSteps = 0;
constexpr uint32_t kPainted = 0x777777;

LRESULT LateInvalidationProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_ERASE_BACKGROUND && g_lateSteps > 0) {
        // The dispatch's erase asks for a corner; the paint's own erase of
        // it, done just before the region is taken, asks for the late area.
        const LRESULT erased = DefaultWindowProc(window, message, wParam, lParam);
        const RECT corner = {0, 0, 4, 4};
        InvalidateRect(window, --g_lateSteps == 0 ? &g_lateArea : &corner, TRUE);
        return erased;
    }
    if (message != WMSG_PAINT) return DefaultWindowProc(window, message, wParam, lParam);
    const HDC dc = BeginPaint(window);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, kPainted);
    FillBox(dc, 0, 0, 200, 150);
    EndPaint(window, dc);
    return 0;
}

// The paint that takes a late area's region draws it after its erase; the
// erase never comes later over what was painted.
TEST_F(PixelTest, AnAreaInvalidatedDuringTheErasesIsErasedBeforeItIsPainted) {
    const RECT rc = {0, 0, 200, 150};
    MainWindowCreateInfo info =
        ov_test::MainWindowInfo(rc, LateInvalidationProc, "late", WSTYLE_VISIBLE, 0);
    info.iBkColor = 0x222222;
    const HWND w = windows_.Make(info);
    Pump();
    const RECT first = {0, 0, 20, 20};
    g_lateArea = {100, 100, 120, 120};
    g_lateSteps = 2;
    InvalidateRect(w, &first, TRUE);
    Pump();
    EXPECT_EQ(g_lateSteps, 0);
    // Any later paint, elsewhere, finds no erase of it left over either.
    const RECT elsewhere = {150, 10, 160, 20};
    InvalidateRect(w, &elsewhere, FALSE);
    Pump();
    EXPECT_EQ(FramePixel(10, 10), kPainted);
    EXPECT_EQ(FramePixel(110, 110), kPainted) << "the late area was erased after its paint";
}

constexpr uint32_t kCellFill = 0x3399CC, kCellFrame = 0xEEEEEE;

// A control that paints its whole client area: a fill and a frame.
LRESULT CellProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message != WMSG_PAINT) return RecordingProc(window, message, wParam, lParam);
    const HDC dc = BeginPaint(window);
    RECT rc;
    GetClientRect(window, &rc);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, kCellFill);
    FillBox(dc, 0, 0, rc.right, rc.bottom);
    SetDCAttr(dc, DC_ATTR_PEN_COLOR, kCellFrame);
    Rectangle(dc, 0, 0, rc.right - 1, rc.bottom - 1);
    EndPaint(window, dc);
    return 0;
}

// The class "tcell" of CellProc.
bool RegisterCells() {
    WindowClassInfo info{};
    info.spClassName = "tcell";
    info.iBkColor = 0x445566;
    info.WinProc = CellProc;
    return RegisterWindowClass(&info);
}

std::vector<uint32_t> WindowPixels(const RECT& rc) {
    std::vector<uint32_t> out(size_t(rc.right - rc.left) * (rc.bottom - rc.top));
    EXPECT_TRUE(ov_host::ReadWindowPixels({rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top},
                                          out.data()));
    return out;
}

// The erases and paints of a parent and its controls reach the host in one
// present, of their merged rectangle, at the end of the last paint.
TEST_F(PixelTest, APaintOfSeveralControlsIsPresentedOnceMerged) {
    ASSERT_TRUE(RegisterCells());
    const int savedTick = SetScreenUpdateTick(0);
    const RECT rc = {100, 100, 420, 260};
    const HWND w = Main(rc, WSTYLE_VISIBLE, 0, 0x111111);
    for (int i = 0; i < 3; ++i)
        CreateWindowEx("tcell", "", WSTYLE_VISIBLE, 0, i + 1, 20 + 100 * i, 30, 80, 50, w, 0);
    Pump();
    FlushScreenUpdates();

    const uint64_t before = ov_host::GetPresentStats().count;
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_EQ(ov_host::GetPresentStats().count, before) << "the erases wait for the paints";
    Pump();
    const ov_host::PresentStats stats = ov_host::GetPresentStats();
    EXPECT_EQ(stats.count, before + 1);
    ASSERT_EQ(stats.last.size(), 1u);
    const RECT client = WindowFromHandle(w)->client;
    EXPECT_EQ(stats.last[0].x, client.left);
    EXPECT_EQ(stats.last[0].y, client.top);
    EXPECT_EQ(stats.last[0].w, client.right - client.left);
    EXPECT_EQ(stats.last[0].h, client.bottom - client.top);

    // The window shows exactly what was drawn.
    const std::vector<uint32_t> shown = WindowPixels(client);
    EXPECT_EQ(ov_host::GetPresentStats().count, before + 1) << "nothing was left over";
    const int width = client.right - client.left;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            ASSERT_EQ(shown[size_t(y - client.top) * width + (x - client.left)], FramePixel(x, y))
                << x << "," << y;
    EXPECT_EQ(FramePixel(rc.left + 60, rc.top + 55), kCellFill);
    EXPECT_EQ(FramePixel(rc.left + 120, rc.top + 30), kCellFrame);
    EXPECT_EQ(FramePixel(rc.left + 110, rc.top + 55), 0x111111u);
    SetScreenUpdateTick(savedTick);
    windows_.DestroyAll();
    UnregisterWindowClass("tcell");
}

// Makes three cells in its creation.
LRESULT MakesCellsProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message == WMSG_CREATE)
        for (int i = 0; i < 3; ++i)
            CreateWindowEx("tcell", "", WSTYLE_VISIBLE, 0, i + 1, 20 + 100 * i, 30, 80, 50, window,
                           0);
    return RecordingProc(window, message, wParam, lParam);
}

// Controls made while their window is being made are drawn once it is
// complete, after its background, and the whole window reaches the host in
// one present.
TEST_F(PixelTest, AWindowMadeWithItsControlsIsDrawnAndPresentedOnceComplete) {
    ASSERT_TRUE(RegisterCells());
    const int savedTick = SetScreenUpdateTick(0);
    FlushScreenUpdates();
    const uint64_t before = ov_host::GetPresentStats().count;
    Calls::Get().Reset();
    const RECT rc = {100, 100, 420, 260};
    MainWindowCreateInfo info =
        ov_test::MainWindowInfo(rc, MakesCellsProc, "pixels", WSTYLE_VISIBLE, 0);
    info.iBkColor = 0x111111;
    const HWND w = windows_.Make(info);
    ASSERT_NE(w, HWND_INVALID);
    // A cell's paint is its own (CellProc); its erase is recorded.
    const auto erasesOf = [](const std::vector<Call>& calls, HWND window) {
        return std::count_if(calls.begin(), calls.end(), [&](const Call& c) {
            return c.window == window && c.message == WMSG_ERASE_BACKGROUND;
        });
    };
    for (const Call& c : Calls::Get().Take())
        EXPECT_FALSE(c.message == WMSG_PAINT || c.message == WMSG_ERASE_BACKGROUND)
            << "drawn while being made: " << c.window << " " << c.message;
    EXPECT_EQ(ov_host::GetPresentStats().count, before);

    Pump();
    const std::vector<Call> calls = Calls::Get().Take();
    const auto erase = std::find_if(calls.begin(), calls.end(), [&](const Call& c) {
        return c.window == w && c.message == WMSG_ERASE_BACKGROUND;
    });
    ASSERT_NE(erase, calls.end());
    for (int id = 1; id <= 3; ++id) {
        const HWND c = GetDlgItem(w, id);
        EXPECT_EQ(erasesOf(calls, c), 1) << id;
        const auto first = std::find_if(calls.begin(), calls.end(), [&](const Call& call) {
            return call.window == c && call.message == WMSG_ERASE_BACKGROUND;
        });
        EXPECT_GT(first - calls.begin(), erase - calls.begin()) << "over the background " << id;
    }
    EXPECT_EQ(ov_host::GetPresentStats().count, before + 1);
    EXPECT_EQ(FramePixel(rc.left + 60, rc.top + 55), kCellFill);
    EXPECT_EQ(FramePixel(rc.left + 110, rc.top + 55), 0x111111u);
    SetScreenUpdateTick(savedTick);
    windows_.DestroyAll();
    UnregisterWindowClass("tcell");
}

// Drawing outside a paint needs no flush call: it is presented by the time
// the clock has moved one tick on.
TEST_F(PixelTest, DrawingOutsidePaintingReachesTheWindowOnTheTick) {
    const HWND w = Main({0, 0, 200, 150}, WSTYLE_VISIBLE, 0, 0x111111);
    ov_test::StoppedClock clock;
    FlushScreenUpdates();
    const uint64_t before = ov_host::GetPresentStats().count;
    const HDC dc = GetClientDC(w);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, 0x5A6B7C);
    FillBox(dc, 30, 40, 50, 20);
    ReleaseDC(dc);
    AdvanceToolkitClock(kScreenUpdateTickMs);
    ASSERT_GT(ov_host::GetPresentStats().count, before);
    for (uint32_t v : WindowPixels({30, 40, 80, 60}))
        ASSERT_EQ(v, 0x5A6B7Cu);
}

// Paints its client area in its background colour.
LRESULT FillProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message != WMSG_PAINT) return RecordingProc(window, message, wParam, lParam);
    const HDC dc = BeginPaint(window);
    RECT rc;
    GetClientRect(window, &rc);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, GetWindowBkColor(window));
    FillBox(dc, 0, 0, rc.right, rc.bottom);
    EndPaint(window, dc);
    return 0;
}

// A round of paints right after a present waits for the tick instead of a
// present of its own: a burst of rounds (keys held down) costs one present
// per few milliseconds, and the last of them is on the window a moment later.
TEST_F(PixelTest, PaintRoundsRightAfterAPresentAreShownByTheTick) {
    const HWND w = Main({0, 0, 200, 150}, WSTYLE_VISIBLE, 0, 0x111111);
    WindowFromHandle(w)->proc = FillProc;
    ov_test::StoppedClock clock;
    Pump();
    FlushScreenUpdates();
    AdvanceToolkitClock(kScreenUpdateTickMs);
    const uint64_t before = ov_host::GetPresentStats().count;
    const auto paintRound = [&](DWORD colour) {
        SetWindowBkColor(w, colour);
        InvalidateRect(w, nullptr, TRUE);
        Pump();
    };
    paintRound(0x223344);
    EXPECT_EQ(ov_host::GetPresentStats().count, before + 1) << "the first round is shown at once";
    paintRound(0x334455);
    paintRound(0x445566);
    EXPECT_EQ(ov_host::GetPresentStats().count, before + 1) << "the next rounds wait";
    // The tick thread presents them once the clock has passed their moment.
    ASSERT_TRUE(ov_test::Advance(kScreenUpdateTickMs / 4));
    EXPECT_TRUE(ov_test::WaitUntil([&] { return ov_host::GetPresentStats().count > before + 1; }));
    EXPECT_EQ(ov_host::GetPresentStats().count, before + 2) << "the tick shows them in one";
    std::vector<uint32_t> shown(size_t(40) * 30);
    ASSERT_TRUE(ov_host::ReadWindowPixels({20, 20, 40, 30}, shown.data()));
    EXPECT_EQ(ov_host::GetPresentStats().count, before + 2) << "nothing was left over";
    for (uint32_t v : shown)
        ASSERT_EQ(v, 0x445566u);
}

constexpr int kDrawNow = WMSG_USER + 7;

LRESULT DrawOnRequestProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message != kDrawNow) return RecordingProc(window, message, wParam, lParam);
    const HDC dc = GetClientDC(window);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, 0x6A7B8C);
    FillBox(dc, 5, 5, 40, 30);
    ReleaseDC(dc);
    return 0;
}

// What another thread draws outside painting and then waits for its next
// message reaches the window too: waiting presents nothing, the tick does.
TEST_F(PixelTest, WhatAWaitingThreadDrewOutsidePaintingReachesTheWindow) {
    {
        wm_test::ThreadWindow owner({300, 300, 400, 380});
        const HWND w = owner.Handle();
        ASSERT_NE(w, HWND_INVALID);
        // Its own first paint comes after posted messages: it must be over
        // before the box is asked for.
        ASSERT_TRUE(owner.WaitUntilPainted());
        WindowFromHandle(w)->proc = DrawOnRequestProc;
        FlushScreenUpdates();
        const uint64_t before = ov_host::GetPresentStats().count;
        PostMessage(w, kDrawNow, 0, 0);
        // Other presents (the pointer's, say) may come first: wait for the
        // one that carries the box.
        const auto covers = [](const ov_host::PresentStats& stats) {
            for (const ov_host::Rect& r : stats.last)
                if (r.x <= 305 && r.y <= 305 && r.x + r.w >= 345 && r.y + r.h >= 335) return true;
            return false;
        };
        const bool covered = ov_test::WaitUntil([&] {
            const ov_host::PresentStats stats = ov_host::GetPresentStats();
            return stats.count > before && covers(stats);
        });
        EXPECT_TRUE(covered) << "the drawn box was presented";
        for (uint32_t v : WindowPixels({305, 305, 345, 335}))
            ASSERT_EQ(v, 0x6A7B8Cu);
    }
}

// A drawn caret: BeginPaint puts the saved screen back, EndPaint saves what
// was painted under it and draws the caret again: its inverse.
TEST_F(PixelTest, TheCaretIsTakenOffAndPutBackAroundPainting) {
    const HWND w = Main({0, 0, 100, 100}, WSTYLE_VISIBLE, 0, 0x111111);
    constexpr int kW = 2, kH = 6;
    std::vector<uint32_t> saved(kW * kH, 0x0000AA), image(kW * kH, 0xEEEEEE);
    CaretRecord caret{};
    caret.x = 20;
    caret.y = 30;
    caret.savedBackground = reinterpret_cast<uint8_t*>(saved.data());
    caret.image = reinterpret_cast<uint8_t*>(image.data());
    caret.bitmap.bits_per_pixel = 32;
    caret.bitmap.bytes_per_pixel = 4;
    caret.bitmap.width = kW;
    caret.bitmap.height = kH;
    caret.bitmap.pitch = kW * 4;
    caret.visible = caret.drawn = 1;
    caret.window = w;
    WindowFromHandle(w)->caret = &caret;

    InvalidateRect(w, nullptr, FALSE);
    const HDC dc = BeginPaint(w);
    EXPECT_EQ(FramePixel(20, 30), 0x0000AAu) << "the saved screen is back";
    EXPECT_EQ(FramePixel(21, 35), 0x0000AAu);
    EXPECT_EQ(FramePixel(22, 30), 0x111111u);
    SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, 0x333333);
    FillBox(dc, 0, 0, 100, 100);
    EndPaint(w, dc);
    EXPECT_EQ(FramePixel(20, 30) & 0xFFFFFFu, 0xCCCCCCu) << "the caret is drawn again";
    EXPECT_EQ(FramePixel(21, 35) & 0xFFFFFFu, 0xCCCCCCu);
    EXPECT_EQ(FramePixel(22, 30), 0x333333u);
    EXPECT_EQ(caret.drawn, 1);
    WindowFromHandle(w)->caret = nullptr;
    Pump();
}

TEST_F(PixelTest, TwoPixelFrameAndBandOutline) {
    SetDCAttr(HDC_SCREEN, DC_ATTR_PEN_COLOR, 0xFF0000);
    SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, 0x00FF00);
    EXPECT_EQ(Rectangle2(HDC_SCREEN, 10, 10, 30, 25), 0x00FF00u);
    EXPECT_EQ(GetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR), 0x00FF00u);
    for (int y = 5; y < 30; ++y)
        for (int x = 5; x < 35; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 10 && y < 25;
            const bool frame = inside && (x < 12 || x >= 28 || y < 12 || y >= 23);
            EXPECT_EQ(FramePixel(x, y), frame ? 0xFF0000u : kUntouched) << x << "," << y;
        }

    // Flat: the copy lies 10 pixels lower; steep: 10 pixels to the right.
    DrawBandOutline(HDC_SCREEN, 100, 100, 140, 110);
    for (auto [x, y] : {std::pair{100, 100}, {100, 109}, {140, 110}, {120, 115}, {140, 120}})
        EXPECT_EQ(FramePixel(x, y), 0xFF0000u) << x << "," << y;
    DrawBandOutline(HDC_SCREEN, 200, 100, 205, 140);
    for (auto [x, y] : {std::pair{200, 100}, {210, 100}, {205, 100}})
        EXPECT_EQ(FramePixel(x, y), 0xFF0000u) << x << "," << y;
    ov_test::ClearFrame();
    DrawBandOutline(HDC_SCREEN, 300, 300, 300, 300);
    EXPECT_EQ(FramePixel(300, 300), kUntouched) << "a zero-length line draws nothing";
}

} // namespace
} // namespace paint_test
