// Invalidation and painting: the invalid region, the posted paint, the erase
// and non-client work an invalidation leaves for the paint, children,
// transparent controls, frozen windows and UpdateWindow.
#include <algorithm>
#include <string>

#include "paint_fixture.h"
#include "support/wait.h"

namespace paint_test {
namespace {

class InvalidateTest : public PaintTest {};

constexpr RECT kWhole = {0, 0, 400, 300};

TEST_F(InvalidateTest, MainWindowErasesInScreenCoordinatesWhenItPaints) {
    const HWND w = Main({100, 50, 300, 250});
    Settle();
    ASSERT_EQ(InvalidateRect(w, nullptr, TRUE), 1);
    EXPECT_TRUE(Of(Calls::Get().Take(), w).empty()) << "an invalidation only marks";
    ASSERT_EQ(InvalidRegionOf(w).size(), 1u);
    EXPECT_TRUE(SameRect(InvalidRegionOf(w)[0], RECT{0, 0, 200, 200}));

    Pump();
    const auto calls = Calls::Get().Take();
    EXPECT_EQ(Messages(calls, w, {WMSG_ERASE_BACKGROUND, WMSG_PAINT}),
              (std::vector<int>{WMSG_ERASE_BACKGROUND, WMSG_PAINT}))
        << "the background first, once";
    const auto erase = Of(calls, w, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(erase.size(), 1u);
    ASSERT_TRUE(erase[0].hasRect);
    EXPECT_TRUE(SameRect(erase[0].rc, RECT{100, 50, 300, 250}));
    EXPECT_TRUE(InvalidRegionOf(w).empty()) << "the default paint empties the region";
}

TEST_F(InvalidateTest, TwoRectanglesGiveOneRegionAndTheirBoundingUpdateRect) {
    const HWND w = Main({0, 0, 200, 200});
    Settle();
    const RECT a = {10, 10, 30, 30}, b = {50, 40, 80, 60};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    EXPECT_TRUE(Of(Calls::Get().Take(), w, WMSG_ERASE_BACKGROUND).empty());
    RECT update;
    ASSERT_TRUE(GetUpdateRect(w, &update));
    EXPECT_TRUE(SameRect(update, RECT{10, 10, 80, 60}));
    long area = 0;
    for (const RECT& r : InvalidRegionOf(w))
        area += long(r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, 20 * 20 + 30 * 20);
    Pump();
    EXPECT_EQ(Of(Calls::Get().Take(), w, WMSG_PAINT).size(), 1u) << "one paint for both";
}

TEST_F(InvalidateTest, RectanglesAreNormalisedAndCutToTheClientArea) {
    const HWND w = Main({0, 0, 100, 100});
    Settle();
    const RECT reversed = {150, 40, 60, -10};
    ASSERT_EQ(InvalidateRect(w, &reversed, TRUE), 1);
    ASSERT_EQ(InvalidRegionOf(w).size(), 1u);
    EXPECT_TRUE(SameRect(InvalidRegionOf(w)[0], RECT{60, 0, 100, 40}));
    // The erase rectangle of a main window is not cut to the client area.
    Pump();
    const auto erase = Of(Calls::Get().Take(), w, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(erase.size(), 1u);
    EXPECT_TRUE(SameRect(erase[0].rc, RECT{60, -10, 150, 40}));

    const RECT outside = {200, 200, 300, 300};
    Pump();
    EXPECT_EQ(InvalidateRect(w, &outside, FALSE), 1);
    EXPECT_TRUE(InvalidRegionOf(w).empty()) << "nothing added";
}

TEST_F(InvalidateTest, RefusedHandlesChangeNothing) {
    const RECT rc = {0, 0, 10, 10};
    for (HWND bad : {HWND_NULL, HWND_INVALID, __ov_hwnd_desktop}) {
        EXPECT_EQ(InvalidateRect(bad, &rc, TRUE), 0);
        RECT update;
        EXPECT_FALSE(GetUpdateRect(bad, &update));
        EXPECT_EQ(BeginPaint(bad), HDC_INVALID) << "never 0, the screen DC";
        EXPECT_EQ(UpdateWindow(bad, TRUE), 0);
    }
    EXPECT_TRUE(Calls::Get().Take().empty());
}

TEST_F(InvalidateTest, ChildrenGetNonClientEraseAndRegionInTheirOwnCoordinates) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND c = Child(w, {50, 50, 150, 130}, WSTYLE_VISIBLE | WSTYLE_BORDER);
    const HWND g = Child(c, {10, 10, 40, 40});
    const HWND hidden = Child(w, {60, 60, 100, 100}, 0);
    Settle();
    const RECT client = WindowFromHandle(c)->client; // border 2: {52, 52, 148, 128}
    ASSERT_EQ(client.left, 52);

    const RECT rc = {40, 100, 100, 200};
    InvalidateRect(w, &rc, TRUE);
    EXPECT_TRUE(Calls::Get().Take().empty()) << "an invalidation only marks";
    ASSERT_EQ(InvalidRegionOf(c).size(), 1u);
    EXPECT_TRUE(SameRect(InvalidRegionOf(c)[0], RECT{0, 48, 48, 76}));
    Pump();
    const auto calls = Calls::Get().Take();
    EXPECT_EQ(Messages(calls, c, {WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT}),
              (std::vector<int>{WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT}));
    const auto nc = Of(calls, c, WMSG_NC_PAINT);
    ASSERT_EQ(nc.size(), 1u);
    EXPECT_TRUE(SameRect(nc[0].rc, RECT{0, 50, 50, 80})) << "window coordinates, clamped";
    const auto erase = Of(calls, c, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(erase.size(), 1u);
    EXPECT_TRUE(SameRect(erase[0].rc, RECT{0, 48, 48, 76})) << "client coordinates, clamped";
    // The grandchild at (10, 10, 40, 40) of c's client area misses (-12, 48, 48, 148).
    EXPECT_TRUE(Of(calls, g).empty());
    EXPECT_TRUE(Of(calls, hidden).empty()) << "hidden children are skipped";

    InvalidateRect(w, nullptr, FALSE);
    Pump();
    const auto all = Calls::Get().Take();
    EXPECT_EQ(Messages(all, g, {WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND}),
              (std::vector<int>{WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND}))
        << "a whole invalidation reaches every visible descendant";
    EXPECT_TRUE(Of(all, w, WMSG_ERASE_BACKGROUND).empty());
    const auto whole = Of(all, c, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_FALSE(whole[0].hasRect);
}

// Each control of an invalidated parent is drawn once, after the parent: its
// non-client part, its background and its client area, all at paint time.
TEST_F(InvalidateTest, AParentInvalidationErasesAndPaintsEachControlOnce) {
    const HWND w = Main({0, 0, 400, 300});
    std::vector<HWND> controls;
    for (int i = 0; i < 4; ++i)
        controls.push_back(Child(w, {10 + 90 * i, 10, 90 + 90 * i, 60},
                                 WSTYLE_VISIBLE | (i % 2 ? WSTYLE_BORDER : 0), 0, "tstatic",
                                 i + 1));
    const HWND nested = Child(controls[0], {5, 5, 30, 30});
    Settle();
    for (const RECT* rc : {static_cast<const RECT*>(nullptr), &kWhole}) {
        InvalidateRect(w, rc, TRUE);
        const auto atOnce = Calls::Get().Take();
        Pump();
        const auto later = Calls::Get().Take();
        controls.push_back(nested);
        for (HWND c : controls) {
            EXPECT_TRUE(Of(atOnce, c).empty());
            EXPECT_EQ(Messages(later, c, {WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT}),
                      (std::vector<int>{WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT}));
        }
        controls.pop_back();
        ASSERT_FALSE(later.empty());
        EXPECT_EQ(later.front().window, w) << "the parent paints first";
    }
}

TEST_F(InvalidateTest, TransparentControlIsPaintedByItsParent) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND t = Child(w, {100, 100, 160, 140}, WSTYLE_VISIBLE, WEXSTYLE_TRANSPARENT);
    Settle();
    const RECT outside = {100, 100, 120, 120};
    EXPECT_EQ(InvalidateRect(t, &outside, TRUE), 0);
    EXPECT_TRUE(Calls::Get().Take().empty());
    Pump();
    EXPECT_TRUE(Of(Calls::Get().Take(), w, WMSG_PAINT).empty()) << "nothing was posted";

    const RECT part = {10, 5, 200, 30};
    EXPECT_EQ(InvalidateRect(t, &part, FALSE), 1);
    ASSERT_EQ(InvalidRegionOf(w).size(), 1u);
    EXPECT_TRUE(SameRect(InvalidRegionOf(w)[0], RECT{110, 105, 160, 130}));
    Pump();
    const auto calls = Calls::Get().Take();
    const auto erase = Of(calls, w, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(erase.size(), 1u) << "the parent erases, whatever was asked";
    EXPECT_TRUE(SameRect(erase[0].rc, RECT{110, 105, 160, 130}));
    EXPECT_TRUE(Of(calls, t, WMSG_ERASE_BACKGROUND).size() == 1u);
}

TEST_F(InvalidateTest, FrozenWindowsDropInvalidations) {
    const HWND w = Main({0, 0, 100, 100});
    const HWND c = Child(w, {10, 10, 50, 50});
    Settle();
    const RECT rc = {0, 0, 20, 20};
    WindowFromHandle(w)->frozen = 1;
    EXPECT_EQ(InvalidateRect(w, &rc, TRUE), 0);
    EXPECT_TRUE(Of(Calls::Get().Take(), w, WMSG_ERASE_BACKGROUND).empty());
    EXPECT_TRUE(InvalidRegionOf(w).empty());
    WindowFromHandle(w)->frozen = 0;

    WindowFromHandle(c)->frozen = 1;
    EXPECT_EQ(InvalidateRect(c, &rc, TRUE), 1);
    EXPECT_TRUE(InvalidRegionOf(c).empty());
    WindowFromHandle(c)->frozen = 0;
    // A frozen control still keeps its erase, for its next paint.
    InvalidateRect(c, nullptr, FALSE);
    Pump();
    const auto erase = Of(Calls::Get().Take(), c, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(erase.size(), 1u);
    EXPECT_TRUE(SameRect(erase[0].rc, rc));
}

// The erases asked before a paint are done with it as they were asked, one
// asked twice twice (a background drawn with alpha shows it); past the few a
// window keeps, the whole window is erased and painted.
TEST_F(InvalidateTest, ErasesAreKeptAsAskedUntilThePaint) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND c = Child(w, {10, 10, 210, 110});
    Settle();
    const RECT a = {0, 0, 10, 10}, b = {50, 50, 60, 60};
    for (const RECT& rc : {a, b, a})
        InvalidateRect(c, &rc, TRUE);
    Pump();
    auto erase = Of(Calls::Get().Take(), c, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(erase.size(), 3u);
    EXPECT_TRUE(SameRect(erase[0].rc, a));
    EXPECT_TRUE(SameRect(erase[1].rc, b));
    EXPECT_TRUE(SameRect(erase[2].rc, a));

    for (int i = 0; i < 10; ++i) {
        const RECT rc = {10 * i, 0, 10 * i + 5, 5};
        InvalidateRect(c, &rc, TRUE);
    }
    ASSERT_EQ(InvalidRegionOf(c).size(), 1u);
    EXPECT_TRUE(SameRect(InvalidRegionOf(c)[0], RECT{0, 0, 200, 100})) << "painted whole";
    Pump();
    erase = Of(Calls::Get().Take(), c, WMSG_ERASE_BACKGROUND);
    ASSERT_EQ(erase.size(), 1u);
    EXPECT_FALSE(erase[0].hasRect) << "erased whole";
}

// Past the few erases a window keeps, its one whole erase comes after
// everything asked before it, over its controls: they are framed, erased
// and painted again after it, though no area asked touched them, down to
// the controls of its controls. Asked many more times, the controls are
// still drawn a few times, not once an asking.
TEST_F(InvalidateTest, AWholeEraseIsFollowedByTheControlsItCovers) {
    struct Case {
        const char* parent;
        bool control;
        int asks;
    } const cases[] = {{"main window", false, 10}, {"control", true, 10}, {"control", true, 60}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.parent) + " asked " + std::to_string(k.asks));
        const HWND w = Main({0, 0, 300, 300});
        const HWND p = k.control ? Child(w, {0, 0, 280, 280}) : w;
        const HWND c = Child(p, {150, 150, 250, 250}, WSTYLE_VISIBLE | WSTYLE_BORDER);
        const HWND g = Child(c, {10, 10, 40, 40}, WSTYLE_VISIBLE | WSTYLE_BORDER);
        Settle();
        for (int i = 0; i < k.asks; ++i) {
            const RECT rc = {10 * (i % 10), 0, 10 * (i % 10) + 5, 5};
            InvalidateRect(p, &rc, TRUE);
        }
        Pump();
        std::vector<std::pair<HWND, int>> steps;
        for (const Call& call : Calls::Get().Take())
            if (call.window == p || call.window == c || call.window == g)
                if (call.message == WMSG_ERASE_BACKGROUND || call.message == WMSG_NC_PAINT ||
                    call.message == WMSG_PAINT)
                    steps.emplace_back(call.window, call.message);
        const auto erased = std::find(steps.rbegin(), steps.rend(),
                                      std::make_pair(p, static_cast<int>(WMSG_ERASE_BACKGROUND)));
        ASSERT_NE(erased, steps.rend());
        const std::vector<std::pair<HWND, int>> after(erased.base(), steps.end());
        for (const HWND covered : {c, g})
            for (const int message : {WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT})
                EXPECT_NE(std::find(after.begin(), after.end(), std::make_pair(covered, message)),
                          after.end())
                    << message;
        EXPECT_LE(std::count(steps.begin(), steps.end(),
                             std::make_pair(c, static_cast<int>(WMSG_ERASE_BACKGROUND))),
                  5);
    }
}

// A window with controls (a tab, a sheet, a page) fills its whole box in its
// background: of the erases asked of it before a paint, the ones a later
// erase of it draws over again are left out, and its controls come after the
// last. A part after the whole, not covered by anything later, still comes
// after it; a window without controls, whose erase may blend, keeps all of
// its erases.
TEST_F(InvalidateTest, ErasesOfAWindowWithControlsThatALaterOneCoversAreLeftOut) {
    const RECT part = {0, 0, 50, 20}, other = {0, 25, 50, 45};
    struct Case {
        const char* name;
        std::vector<const RECT*> asks; // null: all of it
        std::vector<bool> kept;        // the parent's erases drawn: whole, or the part's index
        size_t leafErases;
    } const cases[] = {
        {"whole three times", {nullptr, nullptr, nullptr}, {true}, 3},
        {"a part, then the whole", {&part, nullptr}, {true}, 2},
        {"the whole, then a part", {nullptr, &part}, {true, false}, 2},
        {"two parts apart", {&part, &other}, {false, false}, 2},
        {"a part, again", {&part, &part}, {false}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const HWND w = Main({0, 0, 300, 300});
        const HWND p = Child(w, {0, 0, 280, 280});
        const HWND c = Child(p, {10, 10, 40, 40});
        const HWND leaf = Child(w, {200, 10, 250, 40});
        Settle();
        for (const RECT* rc : k.asks) {
            InvalidateRect(p, rc, TRUE);
            InvalidateRect(leaf, rc, TRUE);
        }
        Pump();
        const auto calls = Calls::Get().Take();
        const auto parent = Of(calls, p, WMSG_ERASE_BACKGROUND);
        ASSERT_EQ(parent.size(), k.kept.size());
        for (size_t i = 0; i < parent.size(); ++i)
            EXPECT_EQ(!parent[i].hasRect, k.kept[i]) << i;
        // The control comes again after the parent's last erase.
        std::vector<HWND> order;
        for (const Call& call : calls)
            if (call.message == WMSG_ERASE_BACKGROUND && (call.window == p || call.window == c))
                order.push_back(call.window);
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.back(), c);
        EXPECT_EQ(Of(calls, leaf, WMSG_ERASE_BACKGROUND).size(), k.leafErases);
    }
}

// Across the windows of one main window, the frames and erases come in the
// order they were asked, whichever window paints first: a parent erased after
// its control covers the control's own erase, and its control's frame and
// background then come again over it.
TEST_F(InvalidateTest, FramesAndErasesOfAllWindowsComeInTheOrderAsked) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND c = Child(w, {10, 10, 110, 60}, WSTYLE_VISIBLE | WSTYLE_BORDER);
    Settle();
    const auto steps = [](const std::vector<Call>& calls) {
        std::vector<std::pair<HWND, int>> out;
        for (const Call& k : calls)
            if (k.message == WMSG_ERASE_BACKGROUND || k.message == WMSG_NC_PAINT)
                out.emplace_back(k.window, k.message);
        return out;
    };
    InvalidateRect(c, nullptr, TRUE);
    InvalidateRect(w, nullptr, TRUE);
    InvalidateRect(c, nullptr, TRUE);
    EXPECT_TRUE(steps(Calls::Get().Take()).empty()) << "nothing drawn before the paint";
    Pump();
    const std::vector<std::pair<HWND, int>> expected = {
        {c, WMSG_ERASE_BACKGROUND}, {w, WMSG_ERASE_BACKGROUND}, {c, WMSG_NC_PAINT},
        {c, WMSG_ERASE_BACKGROUND}, {c, WMSG_ERASE_BACKGROUND},
    };
    EXPECT_EQ(steps(Calls::Get().Take()), expected);
}

// A parent erased whole, past the few erases it keeps, erases its controls
// too, wherever it was asked: their frames, backgrounds and client areas come
// again after it, in the same paint, and so does a grandchild's. The asking
// that makes it whole may come after the controls' own work (a dialog
// invalidated after its show) or again once it is whole.
TEST_F(InvalidateTest, AParentErasedWholeDrawsItsControlsAgainOverIt) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND c = Child(w, {10, 10, 110, 60}, WSTYLE_VISIBLE | WSTYLE_BORDER);
    const HWND g = Child(c, {5, 5, 30, 30});
    Settle();
    const auto steps = [&](const std::vector<Call>& calls) {
        std::vector<std::pair<HWND, int>> out;
        for (const Call& k : calls)
            if (k.message == WMSG_ERASE_BACKGROUND || k.message == WMSG_NC_PAINT)
                out.emplace_back(k.window, k.message);
        return out;
    };
    struct Case {
        const char* name;
        int partsBefore; // the parent's erases away from c before c's work
        int partsAfter;  // and after it
    } const cases[] = {
        {"the parent's last erase overflows its record", kPaintRequests, 1},
        {"the parent, whole already, is asked again", kPaintRequests + 1, 1},
        {"the control's work after the parent's whole erase", kPaintRequests + 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Strips along the foot of the window, away from c and g.
        int strip = 0;
        const auto eraseParts = [&](int count) {
            for (int i = 0; i < count; ++i, ++strip) {
                const RECT rc = {10 * strip, 280, 10 * strip + 5, 290};
                InvalidateRect(w, &rc, TRUE);
            }
        };
        eraseParts(k.partsBefore);
        InvalidateRect(c, nullptr, TRUE);
        eraseParts(k.partsAfter);
        Pump();
        const auto calls = Calls::Get().Take();
        const auto drawn = steps(calls);
        // The parent's last erase is its whole client area.
        const auto last =
            std::find(drawn.rbegin(), drawn.rend(), std::pair<HWND, int>{w, WMSG_ERASE_BACKGROUND});
        ASSERT_NE(last, drawn.rend());
        const std::vector<std::pair<HWND, int>> after(drawn.rbegin(), last);
        for (HWND h : {c, g})
            for (int m : {WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND})
                EXPECT_NE(std::find(after.begin(), after.end(), std::pair<HWND, int>{h, m}),
                          after.end())
                    << (h == c ? "control " : "grandchild ") << m << " drawn after it";
        EXPECT_TRUE(SameRect(Of(calls, w, WMSG_ERASE_BACKGROUND).back().rc, RECT{0, 0, 300, 300}));
        for (HWND h : {c, g})
            EXPECT_EQ(Messages(calls, h, {WMSG_PAINT}).size(), 1u) << "painted after it";
    }
}

// A page whose sheet was erased whole again is given a whole erase when the
// paint takes the work; joined to the page's own later erases (a focus frame
// drawn over it since) past the few it keeps, that whole erase comes where
// the last of them came, and the page's controls still come after it.
TEST_F(InvalidateTest, AWholeGivenAndJoinedToLaterErasesKeepsTheControlsOverIt) {
    const HWND w = Main({0, 0, 300, 300});
    const HWND sheet = Child(w, {0, 0, 280, 280});
    const HWND page = Child(sheet, {0, 0, 270, 240});
    const HWND c = Child(page, {150, 150, 250, 230}, WSTYLE_VISIBLE | WSTYLE_BORDER);
    Settle();
    // The sheet erased whole (past its record) below the page, then asked
    // again.
    for (int i = 0; i <= kPaintRequests; ++i) {
        const RECT rc = {10 * i, 250, 10 * i + 5, 260};
        InvalidateRect(sheet, &rc, TRUE);
    }
    InvalidateRect(sheet, nullptr, TRUE);
    // Parts of the page away from its control, asked after that: with the
    // whole the sheet's first whole erase gave it, as many as the page keeps.
    for (int i = 0; i < kPaintRequests - 2; ++i) {
        const RECT rc = {10 * i, 20, 10 * i + 5, 25};
        InvalidateRect(page, &rc, TRUE);
    }
    Pump();
    std::vector<HWND> erased;
    for (const Call& call : Calls::Get().Take())
        if (call.message == WMSG_ERASE_BACKGROUND && (call.window == page || call.window == c))
            erased.push_back(call.window);
    ASSERT_NE(std::find(erased.begin(), erased.end(), page), erased.end());
    EXPECT_EQ(erased.back(), c) << "the control erased after the page's last erase";
}

TEST_F(InvalidateTest, BeginPaintEmptiesTheRegionAndLeavesNothingFrozen) {
    const HWND w = Main({0, 0, 100, 100});
    Settle();
    const RECT rc = {5, 5, 25, 25};
    InvalidateRect(w, &rc, FALSE);
    const HDC dc = BeginPaint(w);
    EXPECT_TRUE(InvalidRegionOf(w).empty());
    EXPECT_EQ(WindowFromHandle(w)->frozen, 0);
    EndPaint(w, dc);
    Pump();
}

TEST_F(InvalidateTest, UpdateWindowPaintsAtOnceInOrder) {
    const HWND w = Main({0, 0, 120, 120});
    const HWND c = Child(w, {10, 10, 50, 50});
    Settle();
    ASSERT_EQ(UpdateWindow(c, TRUE), 1);
    auto calls = Calls::Get().Take();
    EXPECT_EQ(
        Messages(calls, c, {WMSG_CHANGE_SIZE, WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT}),
        (std::vector<int>{WMSG_CHANGE_SIZE, WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT}));
    EXPECT_TRUE(InvalidRegionOf(c).empty()) << "painted before UpdateWindow returned";

    UpdateWindow(c, FALSE);
    calls = Calls::Get().Take();
    EXPECT_EQ(
        Messages(calls, c, {WMSG_CHANGE_SIZE, WMSG_NC_PAINT, WMSG_ERASE_BACKGROUND, WMSG_PAINT}),
        (std::vector<int>{WMSG_NC_PAINT, WMSG_PAINT}));
    Pump();
}

// Whichever thread invalidates, the erase runs with the paint on the window's
// own thread.
TEST_F(InvalidateTest, EraseRunsWithThePaintOnTheOwner) {
    wm_test::ThreadWindow owner({0, 0, 100, 100});
    const HWND w = owner.Handle();
    ASSERT_NE(w, HWND_INVALID);
    // Showing the window left a paint of its own, which comes after posted
    // messages (so after a flush): let the owner paint it before recording,
    // or it could be counted with the one asked for below.
    ASSERT_TRUE(owner.WaitUntilPainted());
    WindowFromHandle(w)->proc = RecordingProc;
    Calls::Get().Take();
    InvalidateRect(w, nullptr, TRUE);
    // The paint comes after posted messages: wait for the owner to reach it.
    std::vector<Call> calls;
    ov_test::WaitUntil([&] {
        for (const Call& c : Calls::Get().Take())
            calls.push_back(c);
        return !Of(calls, w, WMSG_PAINT).empty();
    });
    const auto erase = Of(calls, w, WMSG_ERASE_BACKGROUND);
    const auto paint = Of(calls, w, WMSG_PAINT);
    ASSERT_EQ(erase.size(), 1u);
    ASSERT_EQ(paint.size(), 1u);
    EXPECT_TRUE(pthread_equal(erase[0].thread, paint[0].thread));
    EXPECT_FALSE(pthread_equal(paint[0].thread, pthread_self()));
}

} // namespace
} // namespace paint_test
