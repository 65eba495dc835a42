// The software cursor: cursor files good and broken, the system cursors of the
// configuration, showing and hiding, and a screen that never holds the
// cursor's image (the window shows it laid over the screen).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/etc_fixture.h"
#include "gdi/dc_fixture.h"
#include "base/clock.h"
#include "gui/engine/input_engine.h"
#include "gui/engine/screen_updates.h"
#include "base/config.h"
#include "gui/kernel/cursor_internal.h"
#include "host/host_input.h"
#include "host/host_window.h"
#include "support/wait.h"
#include "ov/cursor.h"
#include "ov/dc.h"

namespace {

// The name is appended as given and nothing checks that the file exists, so a wrong name shows up
// only when the file is opened.
std::string CursorFile(const char* name) {
    return std::string(OV_RES_ROOT) + "/cursor/" + name;
}

// A path that can't be opened reaches LoadCursorFile as a null stream, which it answers with null.
// A test therefore sees one result, a null cursor, for a file that won't open and for one that is
// refused.
Cursor* Load(const std::string& path) {
    return LoadCursorFile(fopen(path.c_str(), "rb"));
}

// The pitch is in bytes and a pixel takes four, so pixel (1, 2) at pitch 128 starts at byte 2 *
// 128 + 1 * 4 = 260. memcpy reads it without assuming that the block is aligned for uint32_t.
// Nothing checks the range: x and y must lie inside the image.
uint32_t BlockPixel(const uint8_t* block, int pitch, int x, int y) {
    uint32_t v;
    memcpy(&v, block + y * pitch + x * 4, 4);
    return v;
}

// Gives each test a screen, resolved configuration paths and a running input engine, but loads no
// system cursors. Tests call InitCursors() themselves, so that some can first point the
// configuration at files of their own.
class CursorTest : public dc_test::ScreenTest {
  protected:
    // The screen comes first, because cursors are converted to its pixel format. A failed ASSERT
    // here skips the test body, but TearDown still runs.
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_EQ(ResolveConfigPaths(), 1);
        ASSERT_EQ(StartInputEngine("Win", "/dev/mouse", "imps2"), 0);
    }
    // Undoes SetUp in reverse, with the cursors going before the engine and the screen. It also
    // runs after tests that loaded no system cursors or whose InitCursors() failed, so
    // FreeCursors() must cope with an empty table.
    void TearDown() override {
        FreeCursors();
        TerminateInputEngine();
        ScreenTest::TearDown();
    }
    // Puts the engine's pointer at (x, y) and lets the cursor follow it.
    static void MovePointer(int x, int y) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = x;
        ev.motion.y = y;
        // The event only waits in the queue here. update_mouse() then takes it into the engine,
        // and UpdateCursorFromEngine() carries the engine's position to the cursor; leave out
        // either step and the cursor stays where it was.
        ov_host::QueueSdlInputEvent(&ev);
        CurrentInputEngine->update_mouse();
        int px, py, buttons;
        UpdateCursorFromEngine(&px, &py, &buttons);
    }
    // Mapped through the screen's format because loaded cursor pixels are stored in it. Tests also
    // compare the result with Shown(), which needs a format whose white is 0x00FFFFFF.
    static uint32_t White() { return MapRGBColor(ScreenSurface->format, 255, 255, 255); }
    // What the window shows at (x, y), as 0xRRGGBB: the screen with the
    // cursor laid over it.
    static uint32_t Shown(int x, int y) {
        // A failed read is reported by the EXPECT and then yields 0, the same value as black.
        // ASSERT can't be used, as it needs a function that returns void.
        uint32_t v = 0;
        EXPECT_TRUE(ov_host::ReadWindowPixels({x, y, 1, 1}, &v));
        return v;
    }
};

TEST_F(CursorTest, OneAndFourBitFilesLoadInTheScreensFormat) {
    Cursor* arrow = Load(CursorFile("arrow.cur"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->hot_x, 1);
    EXPECT_EQ(arrow->hot_y, 1);
    EXPECT_EQ(arrow->width, 32);
    // 32 pixels of 4 bytes each: the one-bit file has been widened to the screen's depth.
    EXPECT_EQ(arrow->pitch, 128);
    // The tip is drawn white; the far corner keeps the screen.
    EXPECT_EQ(BlockPixel(arrow->and_bits, arrow->pitch, 1, 2), 0u);
    // A cursor pixel is drawn as (screen & and) ^ xor. With and = 0 and xor = white the result is
    // white, whatever lies beneath.
    EXPECT_EQ(BlockPixel(arrow->xor_bits, arrow->pitch, 1, 2), White());
    // With and = 0xFFFFFFFF and xor = 0 the same formula gives back the screen's pixel unchanged,
    // which makes this corner transparent.
    EXPECT_EQ(BlockPixel(arrow->and_bits, arrow->pitch, 31, 31), 0xFFFFFFFFu);
    EXPECT_EQ(BlockPixel(arrow->xor_bits, arrow->pitch, 31, 31), 0u);
    FreeCursor(arrow);

    Cursor* wait = Load(CursorFile("wait.cur"));
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->hot_x, 15);
    const uint32_t yellow = MapRGBColor(ScreenSurface->format, 255, 255, 0);
    int yellows = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            yellows += BlockPixel(wait->xor_bits, wait->pitch, x, y) == yellow;
    // A lower bound and not an exact count, so small changes to the drawing don't break the test,
    // while a wrong palette leaves hardly a pixel of this exact yellow.
    EXPECT_GT(yellows, 20); // the sand, from the built-in 16-colour palette
    FreeCursor(wait);
}

// Each broken case differs from a good file in one respect, so a case that loads points at the
// check that let it through.
TEST_F(CursorTest, FilesWhoseSizesDoNotAddUpAreRefused) {
    const std::string good = etc_test::ReadFile(CursorFile("arrow.cur"));
    // The offsets below rest on this layout: 6 bytes of file header, 16 of directory entry, 40 of
    // bitmap header, 8 of palette (2 colours), then 128 bytes each for the image and the mask, 326
    // in all.
    ASSERT_EQ(good.size(), 326u);
    // Returns a changed copy and leaves the good data alone, so cases don't build on one another.
    // Values are written byte by byte, low byte first, as the file stores its numbers.
    auto with = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        std::string s = good;
        for (uint8_t b : bytes)
            s[offset++] = char(b);
        return s;
    };
    // Offsets 2 to 21 lie in the file header and directory entry, those from 22 on in the bitmap
    // header. The height there counts image and mask together, 64 for a 32-pixel cursor, so 32
    // leaves no mask. A one-bit row takes 4 bytes, so 0xFC = 252 is one row less than the full
    // 256. The bytes E8 03 claim a resource of 1000 bytes, and 10 27 an image starting at byte
    // 10000 of a 326-byte file.
    const struct {
        const char* what;
        std::string data;
        bool loads;
    } cases[] = {
        {"as made", good, true},
        {"image size 0 (uncompressed)", with(42, {0, 0, 0, 0}), true},
        {"an icon, not a cursor", with(2, {1}), false},
        {"16 x 16 image", with(6, {16, 16}), false},
        {"two planes", with(34, {2}), false},
        {"2 bits per pixel", with(36, {2}), false},
        {"8 bits per pixel", with(36, {8}), false},
        {"short header", with(22, {12}), false},
        {"compressed", with(38, {1}), false},
        {"height without the mask", with(30, {32}), false},
        {"image size beyond the data", with(42, {0xFF, 0xFF, 0xFF, 0x7F}), false},
        {"image size one row short", with(42, {0xFC, 0, 0, 0}), false},
        {"resource size off", with(14, {0xE8, 0x03, 0, 0}), false},
        {"image past the end", with(18, {0x10, 0x27, 0, 0}), false},
        {"truncated", good.substr(0, 200), false},
        {"empty", "", false},
    };
    etc_test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("test.cur");
        etc_test::WriteFile(path, c.data);
        Cursor* cursor = Load(path);
        EXPECT_EQ(cursor != nullptr, c.loads);
        // Runs for the refused files too, so FreeCursor must accept null.
        FreeCursor(cursor);
    }
    EXPECT_EQ(LoadCursorFile(nullptr), nullptr);
}

TEST_F(CursorTest, TheConfigurationNamesTwentyOneSystemCursors) {
    ASSERT_EQ(InitCursors(), 1);
    for (int i = 0; i < SYSTEM_CURSOR_COUNT; ++i)
        EXPECT_NE(GetSystemCursor(i), 0u) << i;
    // One past the last index, then one below the first: both must give 0 and not read outside the
    // table.
    EXPECT_EQ(GetSystemCursor(21), 0u);
    EXPECT_EQ(GetSystemCursor(-1), 0u);
    const HCURSOR waitCursor = GetSystemCursor(IDC_WAIT);
    // With FALSE the return value is the previous current cursor, 0 here because none has been set
    // yet. The default stays untouched, as GetDefaultCursor() shows below.
    EXPECT_EQ(SetCursorEx(waitCursor, FALSE), 0u);
    EXPECT_EQ(GetCurrentCursor(), waitCursor);
    EXPECT_EQ(GetCurrentSystemCursorIndex(), IDC_WAIT);
    EXPECT_EQ(GetDefaultCursor(), 0u);
    // With TRUE the return value is the previous default, hence 0 although the wait cursor is
    // current at this point.
    EXPECT_EQ(SetCursorEx(GetSystemCursor(0), TRUE), 0u); // the previous default
    EXPECT_EQ(GetDefaultCursor(), GetSystemCursor(0));
}

TEST_F(CursorTest, AMissingCursorFileFailsTheStartAndFreesEverything) {
    etc_test::TempDir dir;
    mkdir((dir.Path() + "/conf").c_str(), 0755);
    etc_test::WriteFile(dir.File("conf/1024x768.cfg"),
                        "[system]\ngal_engine=windib\n[cursorinfo]\ncursorpath=" + CursorFile("") +
                            "\ncursornumber=2\ncursor0=arrow.cur\ncursor1=missing.cur\n");
    // Moves the configuration lookup to the temporary folder. The paths were already resolved in
    // SetUp, so they must be resolved again to take effect.
    SetResourceRoot(dir.Path().c_str());
    ASSERT_EQ(ResolveConfigPaths(), 1);
    EXPECT_EQ(InitCursors(), 0);
    // Cursor 0 names a good file, yet it must be gone as well: a start that fails halfway keeps
    // none of the cursors it had loaded.
    EXPECT_EQ(GetSystemCursor(0), 0u);
    etc_test::WriteFile(dir.File("conf/1024x768.cfg"), "[system]\ngal_engine=windib\n");
    EXPECT_EQ(InitCursors(), 0); // no cursornumber
    // The resource root outlives the test object, so it is put back here, or later tests would
    // look for their configuration in this test's folder.
    SetResourceRoot(nullptr);
    ResolveConfigPaths();
}

// A cursor name that leads to a pipe, a folder or a device fails the start
// at once, as a missing file does; the pipe has no writer and would block.
TEST_F(CursorTest, ACursorThatIsNoRegularFileFailsTheStartAtOnce) {
    etc_test::TempDir dir;
    mkdir((dir.Path() + "/conf").c_str(), 0755);
    mkdir((dir.Path() + "/cur").c_str(), 0755);
    // The good cursor is a link to a regular file and must load, so the check has to judge what a
    // link leads to, not the link itself.
    ASSERT_EQ(symlink(CursorFile("arrow.cur").c_str(), dir.File("cur/arrow.cur").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.File("cur/pipe.cur").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(dir.File("cur/folder.cur").c_str(), 0755), 0);
    // A device that opens at once but has no end, so reading it up to the end of the file would
    // not finish.
    ASSERT_EQ(symlink("/dev/zero", dir.File("cur/device.cur").c_str()), 0);
    SetResourceRoot(dir.Path().c_str());
    alarm(20); // a blocked open ends the run instead of hanging it
    for (const char* second : {"arrow.cur", "pipe.cur", "folder.cur", "device.cur"}) {
        SCOPED_TRACE(second);
        // Drops the cursors of the round before. Otherwise cursor 1 from the arrow.cur round could
        // still be there when the pipe is checked.
        FreeCursors();
        etc_test::WriteFile(dir.File("conf/1024x768.cfg"),
                            "[system]\ngal_engine=windib\n[cursorinfo]\ncursorpath=" + dir.Path() +
                                "/cur/\ncursornumber=2\ncursor0=arrow.cur\ncursor1=" + second +
                                "\n");
        ASSERT_EQ(ResolveConfigPaths(), 1);
        const bool regular = strcmp(second, "arrow.cur") == 0;
        EXPECT_EQ(InitCursors(), regular ? 1 : 0);
        EXPECT_EQ(GetSystemCursor(1) != 0u, regular);
    }
    // Cancels the pending alarm, which would otherwise end the process in the middle of a later
    // test.
    alarm(0);
    SetResourceRoot(nullptr);
    ResolveConfigPaths();
}

TEST_F(CursorTest, ShowCountsAndSettingTheSameCursorAgain) {
    ASSERT_EQ(InitCursors(), 1);
    MovePointer(300, 200);
    const HCURSOR arrow = GetSystemCursor(0);
    SetCursorEx(arrow, TRUE);
    // A cursor handle is the address of its Cursor, which lets the test read the hot spot
    // directly.
    const auto* c = reinterpret_cast<const Cursor*>(arrow);
    // Image pixel (1, 2), known to be white from the load test. The image's corner lies at the
    // pointer minus the hot spot, so with hot spot (1, 1) the tip shows at (300, 201).
    const int tipX = 300 - c->hot_x + 1, tipY = 200 - c->hot_y + 2;
    EXPECT_EQ(Shown(tipX, tipY), White());
    const int savedTick = SetScreenUpdateTick(0);
    // Sends out what is still pending, so that a present counted after this point can only come
    // from the second SetCursorEx.
    FlushScreenUpdates();
    const uint64_t before = ov_host::GetPresentStats().count;
    EXPECT_EQ(SetCursorEx(arrow, FALSE), arrow); // already current: nothing shown again
    FlushScreenUpdates();
    EXPECT_EQ(ov_host::GetPresentStats().count, before);
    SetScreenUpdateTick(savedTick);

    // The count starts at 0 and the cursor shows only while it isn't negative. Two hides therefore
    // need two shows: at -1 on the way back it is still hidden.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(Shown(tipX, tipY), 0u);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(Shown(tipX, tipY), 0u);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(Shown(tipX, tipY), White());
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, 200);
}

// The screen holds what was drawn and nothing of the cursor, whatever the
// cursor does; the window shows the cursor over it.
TEST_F(CursorTest, TheCursorNeverLeavesAnImageInTheScreen) {
    ASSERT_EQ(InitCursors(), 1);
    const uint32_t red = MapRGBColor(ScreenSurface->format, 255, 0, 0);
    const auto drawBand = [red] {
        SetDCAttr(HDC_SCREEN, DC_ATTR_BRUSH_COLOR, red);
        FillBox(HDC_SCREEN, 0, 90, 400, 40);
    };
    // What the screen must hold after every step: the band, black elsewhere.
    const auto expectOnlyTheBand = [red](const char* step) {
        // The scan reaches 30 rows above the band, 50 below and 20 columns beyond its end, to
        // catch cursor pixels left outside it. A failed ASSERT leaves only this lambda, so the
        // later steps still run.
        for (int y = 60; y < 180; ++y)
            for (int x = 0; x < 420; ++x) {
                const bool band = y >= 90 && y < 130 && x < 400;
                ASSERT_EQ(FramePixel(x, y), band ? red : 0u) << step << " at " << x << "," << y;
            }
    };
    // The order matters, as each step starts from the state the last one left. Hide and show come
    // as a pair, so the cursor is visible again for the final move.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"shown over the band", [] { SetCursorEx(GetSystemCursor(0), TRUE); }},
        {"moved along it", [] { MovePointer(120, 100); }},
        {"drawn under", drawBand},
        {"another cursor", [] { SetCursorEx(GetSystemCursor(IDC_WAIT), FALSE); }},
        {"hidden", [] { ShowCursor(FALSE); }},
        {"shown again", [] { ShowCursor(TRUE); }},
        {"moved away", [] { MovePointer(300, 150); }},
    };
    MovePointer(100, 100);
    drawBand();
    for (const auto& step : steps) {
        step.act();
        // Brings the window up to date before the check, so the cursor has really been laid over
        // the band when the screen is read.
        FlushScreenUpdates();
        expectOnlyTheBand(step.what);
    }
    // The window shows the cursor where it now is, and the band elsewhere.
    const auto* c = reinterpret_cast<const Cursor*>(GetCurrentCursor());
    // Both points were under the cursor at some step and are clear of it now, so red means that
    // the window was repaired from the screen.
    EXPECT_EQ(Shown(100, 110), red);
    EXPECT_EQ(Shown(120, 100), red);
    bool cursorShows = false;
    // Looks for one non-black pixel in the cursor's 32 x 32 box, so the test needn't know the
    // shape. It stops at the first hit, since each Shown() is a separate read of the window.
    for (int y = 0; y < 32 && !cursorShows; ++y)
        for (int x = 0; x < 32 && !cursorShows; ++x)
            cursorShows = Shown(300 - c->hot_x + x, 150 - c->hot_y + y) != 0u;
    EXPECT_TRUE(cursorShows);
}

TEST_F(CursorTest, ADrawingThatCrossesTheCursorIsShownUnderIt) {
    ASSERT_EQ(InitCursors(), 1);
    MovePointer(100, 100);
    const HCURSOR arrow = GetSystemCursor(0);
    SetCursorEx(arrow, TRUE);
    const auto* c = reinterpret_cast<const Cursor*>(arrow);
    const int boxX = 100 - c->hot_x, boxY = 100 - c->hot_y;
    const int y = boxY + 5; // a row through the arrow's white body
    const int under = boxX + 2;
    ASSERT_EQ(Shown(under, y), White());

    const uint32_t red = MapRGBColor(ScreenSurface->format, 255, 0, 0);
    SetDCAttr(HDC_SCREEN, DC_ATTR_PEN_COLOR, red);
    MoveTo(HDC_SCREEN, 10, y);
    LineTo(HDC_SCREEN, 300, y);
    // The drawing goes through to the screen's own pixels, which both FramePixel and GetPixel
    // read. Only Shown() includes the cursor, so only there does the arrow cover the line.
    EXPECT_EQ(FramePixel(under, y), red) << "the screen holds the whole line";
    EXPECT_EQ(GetPixel(HDC_SCREEN, under, y), red);
    EXPECT_EQ(Shown(50, y), red);
    EXPECT_EQ(Shown(under, y), White()) << "the cursor stays on top";
    // Without the cursor the line is whole on the window too.
    ShowCursor(FALSE);
    EXPECT_EQ(Shown(under, y), red);
    ShowCursor(TRUE);
}

TEST_F(CursorTest, TheCursorFollowsThePointer) {
    ASSERT_EQ(InitCursors(), 1);
    MovePointer(400, 400);
    SetCursorEx(GetSystemCursor(0), TRUE);
    MovePointer(600, 500);
    // The arrow's white tip lies one row below the pointer: 400 - 1 + 2 = 401. The old place must
    // be black again and the new one white.
    EXPECT_EQ(Shown(400, 401), 0u);
    EXPECT_EQ(Shown(600, 501), White());
    EXPECT_EQ(FramePixel(600, 501), 0u);
    // Positions are clamped to the screen.
    MovePointer(1023, 767);
    POINT p{};
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 1023);
    EXPECT_EQ(p.y, 767);
}

// Moves reach the window on their own (the tick), and the window keeps no
// image of the cursor where it was.
TEST_F(CursorTest, TheWindowShowsTheMovedCursorAndNoStaleImage) {
    ASSERT_EQ(InitCursors(), 1);
    // With the clock stopped, time moves only through AdvanceManualClock(), so the present counted
    // below comes from the tick and not from real time passing.
    ov_test::StoppedClock clock;
    MovePointer(400, 400);
    SetCursorEx(GetSystemCursor(0), TRUE);
    const uint64_t before = ov_host::GetPresentStats().count;
    MovePointer(600, 500);
    AdvanceManualClock(kScreenUpdateTickMs);
    // Nothing here calls FlushScreenUpdates(). Without a new present the pixels read below would
    // say nothing about the move.
    ASSERT_GT(ov_host::GetPresentStats().count, before);
    const auto* c = reinterpret_cast<const Cursor*>(GetSystemCursor(0));
    // The old place must show the bare screen, the new one the screen with the cursor. The two
    // boxes are far enough apart not to overlap.
    for (const POINT at : {POINT{400, 400}, POINT{600, 500}}) {
        const bool here = at.x == 600;
        const int left = at.x - c->hot_x, top = at.y - c->hot_y;
        std::vector<uint32_t> shown(32 * 32);
        ASSERT_TRUE(ov_host::ReadWindowPixels({left, top, 32, 32}, shown.data()));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Cursor rows are c->pitch bytes apart, whereas the window pixels were read
                // tightly packed at 32 a row; hence the two different indexes.
                const size_t i = size_t(y) * c->pitch + size_t(x) * 4;
                uint32_t andBits, xorBits;
                memcpy(&andBits, c->and_bits + i, 4);
                memcpy(&xorBits, c->xor_bits + i, 4);
                const uint32_t frame = FramePixel(left + x, top + y);
                // The cursor formula again, cut to 24 bits because window pixels come as 0xRRGGBB.
                // An and mask of 0 with xor 0xFFFFFF gives white; 0xFFFFFFFF with 0 gives the
                // frame pixel.
                const uint32_t expected = here ? ((frame & andBits) ^ xorBits) & 0xFFFFFF : frame;
                ASSERT_EQ(shown[y * 32 + x], expected)
                    << at.x << "," << at.y << " +" << x << "," << y;
            }
    }
}

TEST_F(CursorTest, ClipRectanglesAreNormalisedAndCutToTheScreen) {
    const RECT reversed{500, 400, 100, 50};
    ClipCursor(&reversed);
    RECT rc{};
    GetClipCursor(&rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 50);
    EXPECT_EQ(rc.right, 500);
    EXPECT_EQ(rc.bottom, 400);
    const RECT wide{-20, -20, 5000, 300};
    ClipCursor(&wide);
    GetClipCursor(&rc);
    // The new rectangle is cut to the clip already in force and not only to the screen: left stays
    // 100 and right 500 although the request ran from -20 to 5000. Only the bottom, 300 against
    // 400, gets smaller.
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.right, 500);
    EXPECT_EQ(rc.bottom, 300);
    // Null lifts the clip, the way back to a larger area. Right and bottom then name the last
    // pixel, 1023 and 767, not one past it.
    ClipCursor(nullptr);
    GetClipCursor(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 1023);
    EXPECT_EQ(rc.bottom, 767);
}

} // namespace
