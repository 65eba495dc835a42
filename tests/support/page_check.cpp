/*
 * Runs a page's test from inside the modal loop of the frame that holds the page. WithAreaPage
 * creates a hidden window on the calling thread, posts it a message and then blocks in
 * menu_area_open; the frame's loop delivers that message to InsideProc, which posts it again until
 * the page exists, paints, runs the body and closes the frame. The golden and round-trip checks
 * are built on that call. What the two sides share is one Inside object on the stack of
 * WithAreaPage.
 */
#include "support/page_check.h"

#include <gtest/gtest.h>

#include "app/common/app_ids.h"
#include "app/core/menu_groups.h"
#include "app/core/menu_page.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/keyboard.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/window.h"
#include "support/golden.h"
#include "support/test_windows.h"

namespace ov_test {
namespace {

// Posted to the helper's own window, which the frame's loop dispatches.
constexpr int kRunInside = WMSG_USER + 0x7A;
// The page opens from a request the frame queues for itself: the helper
// looks again on every round of the frame's loop, this many times at most.
constexpr int kRoundsForThePage = 1000;

struct Inside {
    const menu_area* area;
    std::function<void(HWND)> body;
    // Counts only the rounds that found no page; the rounds for painting and for the body are not
    // included.
    int rounds = 0;
    bool painted = false;
    bool opened = false;
};

bool Valid(HWND w) {
    return w && w != HWND_INVALID && IsWindow(w);
}

// Paints wait behind posted messages: the frame, its column and the page
// now, the body on the next round.
void PaintFrameAndPage(const menu_area& area) {
    PaintPage(area.state->frame);
    PaintPage(area.state->page);
}

LRESULT InsideProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    if (message != kRunInside) return DefaultWindowProc(window, message, wParam, lParam);
    auto* in = reinterpret_cast<Inside*>(GetWindowAdditionalData(window));
    const HWND frame = in->area->state->frame;
    const HWND page = in->area->state->page;
    if (!Valid(frame) || !Valid(page)) {
        // The count goes up before the comparison, so the message is posted again 999 times and
        // the 1000th round without a page gives up.
        if (++in->rounds < kRoundsForThePage) {
            PostMessage(window, kRunInside, 0, 0);
        } else if (Valid(frame)) {
            // Closing the frame lets menu_area_open return; opened is still false then, which
            // WithAreaPage reports as a failure.
            SendMessage(frame, WMSG_CLOSE, 0, 0);
        }
        return 0;
    }
    if (!in->painted) {
        PaintFrameAndPage(*in->area);
        in->painted = true;
        PostMessage(window, kRunInside, 0, 0);
        return 0;
    }
    // Set before the body runs, so a body that closes the frame itself still counts as having had
    // its page.
    in->opened = true;
    if (in->body) in->body(page);
    // The body may have closed the frame itself.
    if (Valid(in->area->state->frame))
        SendMessage(in->area->state->frame, WMSG_KEY_DOWN, SCANCODE_ESCAPE, 0);
    return 0;
}

// Turns both a null and a dead handle into HWND_INVALID, so callers have one value to test.
HWND ControlOf(HWND page, intptr_t id) {
    const HWND control = GetDlgItem(page, id);
    return Valid(control) ? control : HWND_INVALID;
}

} // namespace

std::string RegisteredPage::name() const {
    return std::string(area->section) + " entry " + std::to_string(entry);
}

std::vector<RegisteredPage> RegisteredPages() {
    std::vector<RegisteredPage> pages;
    for (int group = 0; group < kMenuGroupCount; ++group) {
        const menu_area* area = menu_group_area(group);
        if (!area) continue;
        for (int e = 0; e < area->entry_count; ++e) {
            // An entry counts when its row carries a page descriptor or when its page_section has
            // a registered page; rows with neither are left out.
            const menu_entry_row& row = area->entries[e];
            if (row.page || registered_menu_page(row.page_section)) pages.push_back({area, e});
        }
    }
    return pages;
}

int WithAreaPage(const menu_area& area, int entry, HWND owner,
                 const std::function<void(HWND page)>& body, bool* opened) {
    // The runner window keeps a plain pointer to this object, so it must outlive the window.
    Inside in{&area, body};
    // A hidden window of the calling thread, so the frame's loop runs the body.
    MainWindowCreateInfo info = MainWindowInfo(RECT{0, 0, 1, 1}, InsideProc, "", 0);
    info.dwAddData = reinterpret_cast<uintptr_t>(&in);
    const HWND runner = CreateMainWindow(&info);
    if (runner == HWND_INVALID) {
        ADD_FAILURE() << "no window to run the page's test in";
        return -1;
    }
    // Posted before the frame opens, because menu_area_open returns only once the frame has
    // closed; the message waits in the queue until the frame's loop takes it.
    PostMessage(runner, kRunInside, 0, 0);
    const int code = menu_area_open(area, owner, entry);
    // The runner is destroyed while in still exists, as InsideProc reaches in through the window's
    // data.
    if (DestroyMainWindow(runner)) MainWindowThreadCleanup(runner);
    if (opened) *opened = in.opened;
    EXPECT_TRUE(in.opened) << "the page of entry " << entry << " of " << area.section
                           << " did not open";
    return code;
}

void PaintPage(HWND window) {
    // The screen paints nothing of a hidden window, nor of what it holds.
    if (!(GetWindowStyle(window) & WSTYLE_VISIBLE)) return;
    UpdateWindow(window, TRUE);
    for (HWND h = GetNextChild(window, 0); h && h != HWND_INVALID; h = GetNextChild(window, h))
        PaintPage(h);
}

RgbImage PagePicture(HWND page) {
    RECT rc{};
    GetWindowRect(page, &rc);
    RgbImage image(rc.right - rc.left, rc.bottom - rc.top);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            uint8_t r = 0, g = 0, b = 0;
            // The pixels come from the screen, not from the window, so whatever lies over the page
            // is in the picture too.
            GetPixelRGB(HDC_SCREEN, rc.left + x, rc.top + y, &r, &g, &b);
            // Packed as 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000.
            image.Set(x, y, uint32_t(r) << 16 | uint32_t(g) << 8 | b);
        }
    return image;
}

void ExpectPageGoldens(const menu_area& area, int entry, const std::string& name,
                       const std::function<HWND(int languageId)>& startIn) {
    const struct {
        int languageId;
        const char* suffix;
    } languages[] = {{1, "en"}, {2, "zh"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.suffix);
        // Called anew for each language, since restarting the toolkit may replace the owner
        // window; an owner from the round before must not be reused.
        const HWND owner = startIn(l.languageId);
        RgbImage picture;
        // If the page never opens, the picture stays empty; WithAreaPage has then already recorded
        // a failure, and the comparison still runs.
        WithAreaPage(area, entry, owner, [&](HWND page) { picture = PagePicture(page); });
        ExpectMatchesGolden(name + "_" + l.suffix, picture);
    }
}

std::string FieldAfterRoundTrip(const menu_area& area, int entry, HWND owner,
                                const PageField& field) {
    // Two separate openings: the first changes and applies, the second reads from a newly built
    // page, so the answer cannot be left over in the first control.
    WithAreaPage(area, entry, owner, [&](HWND page) {
        const HWND control = ControlOf(page, field.id);
        if (control == HWND_INVALID) return;
        field.change(control);
        // Sends the command a click on Apply would cause, without touching the button. SendMessage
        // returns after the page has handled it, so the handler is done before the frame gets its
        // Esc.
        SendMessage(page, WMSG_COMMAND, static_cast<WPARAM>(kPageApplyId), 0);
    });
    std::string shown;
    WithAreaPage(area, entry, owner, [&](HWND page) {
        const HWND control = ControlOf(page, field.id);
        if (control != HWND_INVALID) shown = field.shown(control);
    });
    return shown;
}

} // namespace ov_test
