// The property sheet's procedure: pages from templates, the tab widths and
// scroll state, switching pages, clicks on tabs and arrows, and the tab key.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "base/display_model.h"
#include "gui/controls/common/draw_util.h"
#include "gui/controls/common/static_base.h"
#include "gui/controls/propsheet/propsheet_internal.h"
#include "ov/control.h"
#include "ov/ctrl/static.h"
#include "ov/cursor.h"
#include "ov/dc.h"
#include "ov/dialog.h"
#include "ov/fixstr.h"
#include "ov/font.h"
#include "ov/gui.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/resource.h"
#include "ov/sysres.h"
#include "ov/text.h"

namespace propsheet {

namespace {

constexpr LRESULT kDlgCode = 7;
constexpr DWORD kSheetExStyle = 0x800;
constexpr DWORD kPageExStyle = 0x800;
constexpr int kMetricIconY = 7;
constexpr int kMetricArrowWidth = 23;
// The scroll arrows' width on an auxiliary output, whatever the metric says.
constexpr int kAuxArrowWidth = 16;
// Floor for the tab widths, in pixels; it wins over every upper limit.
constexpr int kMinTab = 10;
constexpr int kCaptionGap = 10;
constexpr int kCaptionRoom = 20;
constexpr int kRowPadding = 9;
constexpr int kBottomRowPadding = 8;
constexpr int kBitmapTabPadding = 8;
constexpr int kPlainTabPadding = 28;
constexpr int kPictureGap = 2;

// Shared by all sheets: each OnCreate sets both pictures again, and every sheet reads them through
// TabLight and TabDark. A null light picture means that tabs are drawn plain, which also changes
// their padding and position.
std::atomic<const Bitmap*> g_light{nullptr};
std::atomic<const Bitmap*> g_dark{nullptr};

// Goes through a signed type, so that a caller's -1 stays negative and PageAt turns it down.
int Index(WPARAM w) {
    return static_cast<int>(static_cast<intptr_t>(w));
}

// Null for a negative index and for one past the last page; callers test the result and not the
// index.
Page* PageAt(const SheetState& s, int index) {
    if (index < 0) return nullptr;
    Page* p = s.first;
    while (p && index-- > 0)
        p = p->next;
    return p;
}

// -1 for a page that is not in the list, null included.
int IndexOf(const SheetState& s, const Page* page) {
    int i = 0;
    for (const Page* p = s.first; p; p = p->next, ++i)
        if (p == page) return i;
    return -1;
}

bool Enabled(const Page* p) {
    return p && !(p->flags & kPageDisabled);
}

// Starts behind from, or at the first page when from is null, which is how the wrapping search
// begins again at the front.
Page* NextEnabled(const SheetState& s, const Page* from) {
    for (Page* p = from ? from->next : s.first; p; p = p->next)
        if (Enabled(p)) return p;
    return nullptr;
}

// The list is linked forwards only, so it is walked from the front and the last enabled page met
// before the given one is kept.
Page* PrevEnabled(const SheetState& s, const Page* before) {
    Page* found = nullptr;
    for (Page* p = s.first; p && p != before; p = p->next)
        if (Enabled(p)) found = p;
    return found;
}

// The next enabled page after from, wrapping to the first; null when only
// from (or nothing) is enabled.
Page* NextEnabledWrapping(const SheetState& s, const Page* from) {
    Page* p = NextEnabled(s, from);
    if (!p) p = NextEnabled(s, nullptr);
    return p == from ? nullptr : p;
}

int RowWidth(const SheetState& s) {
    return s.row.right - s.row.left;
}

// Measured in the control's own font. Without a device context the width is 0, which Layout takes
// as having no caption to make room for.
int TitleWidth(HWND window, const char* title) {
    SIZE size{};
    const HDC dc = GetClientDC(window);
    if (dc == HDC_INVALID || dc == 0) return 0;
    SelectControlFont(window, dc);
    GetTextExtent(dc, title ? title : "", -1, &size);
    ReleaseDC(dc);
    return size.cx;
}

// A tab as wide as its title and picture, before any limit.
int NaturalWidth(HWND window, const Page& p) {
    int w = TitleWidth(window, p.title) + (TabLight() ? kBitmapTabPadding : kPlainTabPadding);
    // The page's own bitmap takes the place of its icon; only one of them adds to the width.
    if (p.tabBitmap)
        w += static_cast<int>(p.tabBitmap->width) + kPictureGap;
    else if (const Bitmap* icon = IconBitmap(p.icon))
        w += static_cast<int>(icon->width) + kPictureGap;
    return w;
}

// Caps the tab at the space between the two arrows, so that one tab alone always fits unless the
// floor is wider: a row of 200 with arrows of 20 allows 160.
void ScrollTabWidth(HWND window, const SheetState& s, Page& p) {
    const int most = RowWidth(s) - 2 * ArrowWidth();
    p.tabWidth = std::max(kMinTab, std::min(NaturalWidth(window, p), most));
}

// Sets the tab widths when the row does not scroll. The compact style starts from the natural
// widths and shrinks them to fit, the other gives all tabs the same width. tabTotal must end as
// the sum of the widths, because TabBoxes aligns the tabs to the right by it.
void AllTabWidths(HWND window, SheetState& s) {
    if (s.count == 0) return;
    const int room = RowWidth(s);
    if (Style(window) & SHEET_STYLE_COMPACT_TABS) {
        int sum = 0;
        for (Page* p = s.first; p; p = p->next)
            sum += p->tabWidth = std::max(kMinTab, NaturalWidth(window, *p));
        // Each round takes 2 pixels off every tab still above the floor. Tabs of 60, 40 and 10 in
        // a room of 100 go from 110 to 106, 102 and then 98, where the loop ends at 54, 34 and 10.
        while (sum > room) {
            bool shrunk = false;
            sum = 0;
            for (Page* p = s.first; p; p = p->next) {
                if (p->tabWidth > kMinTab) {
                    p->tabWidth = std::max(kMinTab, p->tabWidth - 2);
                    shrunk = true;
                }
                sum += p->tabWidth;
            }
            // With all tabs at the floor the sum cannot fall any more, and without this the loop
            // would never end.
            if (!shrunk) break;
        }
        s.tabTotal = sum;
        return;
    }
    // Four fifths of the row are shared out: 300 pixels and 4 tabs give 60 each. If that falls
    // under the floor the whole row is used, so 100 pixels and 9 tabs give 11 instead of 8.
    int w = room * 8 / (s.count * 10);
    if (w < kMinTab) w = room / s.count;
    for (Page* p = s.first; p; p = p->next)
        p->tabWidth = w;
    s.tabTotal = w * s.count;
}

// Works out whether the tabs overflow the row and which tab is the first one shown. It has to run
// again after a change of the pages, their widths or the active page, as TabBoxes and ClickArrows
// rely on its result.
void ScrollState(SheetState& s) {
    if (!s.firstVisible) s.firstVisible = s.first;
    s.overflow = 0;
    const int room = RowWidth(s) - 2 * ArrowWidth();
    int sum = 0;
    for (Page* p = s.first; p; p = p->next) {
        sum += p->tabWidth;
        // On overflow both arrows take their share of the row, and tabTotal becomes the space left
        // between them.
        if (sum > room) {
            s.overflow = 1;
            s.tabTotal = room;
            break;
        }
    }
    if (!s.overflow) s.firstVisible = s.first;
    if (!s.active || !s.firstVisible) return;
    // An active tab to the left of the shown ones becomes the first shown. This also makes sure
    // that the loop below meets the active tab on its way right.
    if (IndexOf(s, s.firstVisible) > IndexOf(s, s.active)) s.firstVisible = s.active;
    // Moves right until the active tab fits.
    for (;;) {
        int width = 0;
        for (Page* p = s.firstVisible; p; p = p->next) {
            width += p->tabWidth;
            if (p == s.active) break;
        }
        // With tabs of 50 and a space of 120, A first and C active need 150, so B becomes first,
        // and 100 fits. An active tab wider than the space stops the loop by being first itself.
        if (width <= s.tabTotal || s.firstVisible == s.active) break;
        s.firstVisible = s.firstVisible->next;
    }
}

void InvalidateRow(HWND window, const SheetState& s) {
    InvalidateRect(window, &s.row, TRUE);
}

void ShowAndFocus(Page* p) {
    if (!p) return;
    ShowWindow(p->window, SW_SHOW);
    const HWND first = GetNextDlgGroupItem(p->window, 0, FALSE);
    // The focus moves only to a control found inside the page, never to the page itself.
    if (IsWindow(first) && first != p->window) SetFocusChild(first);
}

// Tells the parent; false when its handler destroyed the sheet or took pages
// out of it: the caller, which may hold one of them, stops there.
bool NotifyChanged(HWND window, const SheetState& s) {
    // The count is taken before the parent's handler runs and compared afterwards; Unlink and
    // OnDestroy raise it. IsWindow is asked first because the state behind s goes away with the
    // window.
    const uint32_t removals = s.removals;
    NotifyParent(window, GetDlgCtrlID(window), SHEET_NOTE_ACTIVE_CHANGED);
    return IsWindow(window) && s.removals == removals;
}

// The old page is hidden and the new one made active before the parent is told, so its handler
// already sees the new choice. The new page is shown only after that, and not at all if the
// handler took pages away, since p may be gone by then.
void SwitchTo(HWND window, SheetState& s, Page* p, bool recompute) {
    if (s.active) ShowWindow(s.active->window, SW_HIDE);
    s.active = p;
    if (recompute) ScrollState(s);
    if (!NotifyChanged(window, s)) return;
    ShowAndFocus(p);
    InvalidateRow(window, s);
}

// The page must be out of the list already, or the list about to be dropped. Its window may have
// been destroyed before, hence the check.
void FreePage(Page* p) {
    FreeFixStr(p->title);
    if (IsWindow(p->window)) DestroyWindow(p->window);
    delete p;
}

// Null is copied as an empty text, so a page always has a title. The copy comes from the fixed
// string heap and has to be released with FreeFixStr.
char* CopyText(const char* text) {
    if (!text) text = "";
    const size_t len = strlen(text);
    // The allocator takes its length as an int; a longer text is refused rather than cut.
    if (len > static_cast<size_t>(INT32_MAX - 1)) return nullptr;
    char* copy = FixStrAlloc(static_cast<int>(len));
    if (!copy) return nullptr;
    memcpy(copy, text, len + 1);
    return copy;
}

// The area a page fills under (or above) the tab row of a w x h sheet.
RECT PageRect(HWND window, const SheetState& s, int w, int h) {
    // Without tabs the page has the whole sheet. The limits below keep the height from going
    // negative: a row ending at 30 in a sheet 20 high gives an empty page, not an inverted one.
    if (Has(window, SHEET_STYLE_NO_TABS)) return RECT{0, 0, w, h};
    if (Has(window, SHEET_STYLE_BOTTOM_TABS)) return RECT{0, 0, w, std::max(0, s.row.top)};
    return RECT{0, s.row.bottom, w, std::max(s.row.bottom, h)};
}

// Makes the window, the record and the controls of a page without linking it into the list. Every
// failure takes back what was made so far and returns null.
Page* CreatePage(HWND window, const SheetState& s, const DialogTemplate* t, WNDPROC proc) {
    if (!t || (t->controlnr > 0 && !t->controls)) return nullptr;
    RECT client;
    GetClientRect(window, &client);
    const RECT rc = PageRect(window, s, client.right - client.left, client.bottom - client.top);
    // Created without the visible style, so the page stays hidden until ShowAndFocus puts it up.
    const HWND page =
        CreateWindowEx(STATIC_CLASS_NAME, "", STATIC_TYPE_LEFT_ALT, kPageExStyle, 0, rc.left,
                       rc.top, rc.right - rc.left, rc.bottom - rc.top, window, t->dwAddData);
    if (page == HWND_INVALID) return nullptr;
    Page* p = new (std::nothrow) Page{};
    char* title = CopyText(t->caption);
    // Either allocation may have failed, so both are given back together with the window.
    if (!p || !title) {
        delete p;
        FreeFixStr(title);
        DestroyWindow(page);
        return nullptr;
    }
    if (TabLight())
        SendMessage(page, WMSG_SET_BK_COLOR, 0,
                    static_cast<LPARAM>(GetExtraColorEx(EXC_LISTBOX_COMM_FILL0)));
    p->title = title;
    p->icon = static_cast<int>(t->hIcon);
    p->window = page;
    p->proc = proc;
    for (int i = 0; i < t->controlnr; ++i) {
        const ControlTemplate& c = t->controls[i];
        const HWND h = CreateWindowEx(c.class_name, c.caption, c.dwStyle | WSTYLE_CHILD,
                                      c.dwExStyle, c.id, c.x, c.y, c.w, c.h, page, c.dwAddData);
        if (h == HWND_INVALID) {
            // Cleared so that FreePage does not go for the window that is destroyed here. The
            // controls made so far are its children and go with it.
            p->window = 0;
            DestroyWindow(page);
            FreePage(p);
            return nullptr;
        }
    }
    if (proc) {
        // The page procedure owns the window from here; the static's own
        // state would never be freed by it.
        ReleaseStaticState(page);
        // Put in only when all controls exist, so that the page's procedure can reach them when
        // WMSG_INIT_PAGE arrives.
        SetWindowCallbackProc(page, proc);
    }
    SendMessage(page, WMSG_INIT_PAGE, 0, static_cast<LPARAM>(t->dwAddData));
    return p;
}

// Walks the links and not the pages, so an empty list needs no case of its own.
void Append(SheetState& s, Page* p) {
    Page** at = &s.first;
    while (*at)
        at = &(*at)->next;
    *at = p;
    ++s.count;
}

LRESULT AddPage(HWND window, SheetState& s, const DialogTemplate* t, WNDPROC proc) {
    const bool scroll = IsScroll(window);
    // Refuses a page that would leave less than 10 pixels for each tab: a row of 100 takes a tenth
    // page (100 / 10 = 10) but not an eleventh (100 / 11 = 9). A scrolling row has no such limit.
    if (!scroll && RowWidth(s) / (s.count + 1) <= 9) return -1;
    Page* p = CreatePage(window, s, t, proc);
    if (!p) return -1;
    Append(s, p);
    const int index = s.count - 1;
    // In a scrolling row the new page becomes the active one, but the parent is not told and the
    // page is not shown. Choosing it with SHEET_SET_ACTIVE_INDEX does both.
    if (scroll) {
        ScrollTabWidth(window, s, *p);
        // Pages are made hidden; one shown earlier must not stay up under
        // the new active page.
        if (s.active) ShowWindow(s.active->window, SW_HIDE);
        s.active = p;
        ScrollState(s);
        InvalidateRow(window, s);
        return index;
    }
    if (s.active) ShowWindow(s.active->window, SW_HIDE);
    s.active = p;
    // The page was added, so its index is returned even if the handler took pages out; p is not
    // touched any more in that case.
    if (!NotifyChanged(window, s)) return index;
    ShowAndFocus(p);
    AllTabWidths(window, s);
    InvalidateRow(window, s);
    return index;
}

// The counter goes up so that a NotifyChanged still running further up the call chain learns that
// its page pointers may be dead.
void Unlink(SheetState& s, Page* page) {
    ++s.removals;
    for (Page** at = &s.first; *at; at = &(*at)->next) {
        if (*at == page) {
            *at = page->next;
            --s.count;
            return;
        }
    }
}

// A fixed row makes the first page active when the active one goes, and tells the parent. A
// scrolling row passes on to a neighbour and sends no notice.
LRESULT RemovePage(HWND window, SheetState& s, int index) {
    Page* p = PageAt(s, index);
    if (!p) return -1;
    if (!IsScroll(window)) {
        Unlink(s, p);
        const bool wasActive = s.active == p;
        FreePage(p);
        AllTabWidths(window, s);
        if (wasActive) {
            s.active = s.first;
            if (!NotifyChanged(window, s)) return 0;
            ShowAndFocus(s.active);
        }
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    // Found while the page is still linked, as both searches start from it. It is the page behind,
    // else the last enabled one in front, and null if no such page exists.
    Page* successor = p->next ? p->next : PrevEnabled(s, p);
    // Both pointers are moved off the page before it is freed; ScrollState follows them right
    // afterwards.
    if (s.active == p) {
        s.active = successor;
        if (s.firstVisible == p) s.firstVisible = successor;
    } else if (s.firstVisible == p) {
        s.firstVisible = successor;
    }
    Unlink(s, p);
    FreePage(p);
    if (s.count > 0) ScrollState(s);
    ShowAndFocus(s.active);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT SetActiveIndex(HWND window, SheetState& s, int index) {
    Page* p = PageAt(s, index);
    // A missing page and a disabled one are refused alike, and the active page stays.
    if (!Enabled(p)) return -1;
    SwitchTo(window, s, p, true);
    return 0;
}

LRESULT EnablePage(HWND window, SheetState& s, int index, LPARAM enable) {
    Page* p = PageAt(s, index);
    if (!p || (enable != 0 && enable != 1)) return -1;
    const bool disabled = (p->flags & kPageDisabled) != 0;
    // Asking for the state the page is already in counts as a failure, not as a success without
    // effect.
    if (disabled == (enable == 0)) return -1;
    if (enable) {
        p->flags &= ~kPageDisabled;
        ScrollState(s);
    } else {
        p->flags |= kPageDisabled;
        if (s.active == p) {
            // A disabled page cannot stay chosen: the next enabled one takes
            // over (round to the first); with none left it stays.
            Page* next = NextEnabledWrapping(s, p);
            if (next) {
                // SwitchTo works out the scroll state and invalidates the row itself, so nothing
                // is left to do here.
                SwitchTo(window, s, next, true);
                return 0;
            }
        }
        ScrollState(s);
    }
    InvalidateRow(window, s);
    return 0;
}

LRESULT SetTitle(HWND window, SheetState& s, int index, const char* text) {
    Page* p = PageAt(s, index);
    if (!p) return -1;
    // The copy is made before the old title is released: a failure leaves the page with its old
    // title, and the text passed in may even be that title.
    char* copy = CopyText(text);
    if (!copy) return -1;
    FreeFixStr(p->title);
    p->title = copy;
    if (IsScroll(window)) {
        ScrollTabWidth(window, s, *p);
        ScrollState(s);
    } else {
        AllTabWidths(window, s);
    }
    InvalidateRow(window, s);
    return 0;
}

LRESULT SendToPages(const SheetState& s, WPARAM wParam, LPARAM lParam) {
    int position = 1;
    for (const Page* p = s.first; p; p = p->next, ++position)
        if (SendMessage(p->window, WMSG_SHEET_CMD, wParam, lParam) != 0) return position;
    return 0;
}

// The order matters: the row's rectangle comes first, then the tab widths, which depend on its
// width, and last the pages, which fill what the row leaves free.
void Layout(HWND window, SheetState& s, int width, int height) {
    s.row.right = width;
    s.row.left = 0;
    const char* caption = GetWindowCaption(window);
    if (!TabLight() && caption && *caption) {
        const int cw = TitleWidth(window, caption);
        // The caption stands to the left of plain tabs if it leaves them enough room. In a sheet
        // 300 wide, a caption of 80 lets the row start at 90; one of 280 or more gets no room and
        // the row starts at 0.
        if (cw > 0 && cw < width - kCaptionRoom) s.row.left = cw + kCaptionGap;
    }
    const int iconY = GetSystemElementMetric(kMetricIconY);
    if (Has(window, SHEET_STYLE_NO_TABS)) {
        s.row.top = s.row.bottom = 0;
    } else if (Has(window, SHEET_STYLE_BOTTOM_TABS)) {
        s.row.top = height - iconY - kBottomRowPadding;
        s.row.bottom = height;
    } else {
        // The auxiliary output's smaller font sets the row without extra room.
        const bool aux = IsAuxOutput(CurrentDisplayIndex) != 0;
        const LogFont* font = g_SysLogFont[aux ? SYSFONT_AUX : SYSFONT_CONTROL];
        const int h = !font ? 0 : aux ? font->size : font->size * 3 / 2;
        s.row.top = 0;
        // Clearing the lowest bit makes the height even. A font of 12 gives h = 18; with an icon
        // measure of 16 that makes 18 + 9 = 27, and so 26.
        s.row.bottom = (std::max(iconY, h) + kRowPadding) & ~1;
        // With pictured tabs, the picture's height replaces the one worked out from the font.
        if (const Bitmap* light = TabLight()) s.row.bottom = static_cast<int>(light->height);
    }
    if (IsScroll(window))
        s.tabTotal = RowWidth(s);
    else
        AllTabWidths(window, s);
    // The client rectangle is not yet the new one while the size changes.
    const RECT rc = PageRect(window, s, width, height);
    // All pages are moved, so that a later switch needs no layout, but only the active one is
    // asked to repaint.
    for (Page* p = s.first; p; p = p->next)
        MoveWindow(p->window, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                   p == s.active);
    InvalidateRow(window, s);
}

// Clicks on the scroll arrows; true when the point was on one.
bool ClickArrows(HWND window, SheetState& s, int x) {
    if (!IsScroll(window) || !s.overflow || !s.active) return false;
    const int arrow = ArrowWidth();
    const int left = TabLight() ? 0 : s.row.left;
    Page* target = nullptr;
    // The right border does not belong to the arrow: with the left edge at 0 and an arrow of 20, x
    // from 0 to 19 hits it.
    if (x >= left && x < left + arrow)
        target = PrevEnabled(s, s.active);
    else if (x >= s.row.right - arrow && x < s.row.right)
        target = NextEnabled(s, s.active);
    else
        return false;
    // With no enabled page further that way nothing switches, but the press still counts as used
    // and does not reach a tab.
    if (target) SwitchTo(window, s, target, true);
    InvalidateRow(window, s);
    return true;
}

// Goes right through the enabled pages one at a time, and the parent is told of each page passed,
// not only of the last. Pages are shown only at the end. A tab in front of the active one is left
// alone.
void ClickHalfHidden(HWND window, SheetState& s, Page* clicked) {
    if (clicked == s.active || IndexOf(s, clicked) < IndexOf(s, s.active)) return;
    if (s.active) ShowWindow(s.active->window, SW_HIDE);
    for (int steps = IndexOf(s, clicked) - IndexOf(s, s.active); steps > 0; --steps) {
        Page* next = NextEnabled(s, s.active);
        if (!next) break;
        s.active = next;
        // The handler may have taken pages out or destroyed the sheet, so neither s nor its pages
        // are touched again.
        if (!NotifyChanged(window, s)) return;
        ScrollState(s);
    }
    ShowAndFocus(s.active);
    InvalidateRow(window, s);
}

// False for a press outside the tab row: it belongs to the page's control
// under the pointer, which the default procedure hands it to.
bool OnClick(HWND window, SheetState& s, int x, int y) {
    if (y < s.row.top || y >= s.row.bottom) return false;
    if (ClickArrows(window, s, x)) return true;
    for (const TabBox& box : TabBoxes(window, s)) {
        if (x < box.left || x >= box.right) continue;
        // A tab that ends within two arrow widths of the right edge counts as partly hidden: in a
        // row up to 300 with arrows of 20, this holds for one that ends past 260.
        if (IsScroll(window) && box.right > s.row.right - 2 * ArrowWidth()) {
            ClickHalfHidden(window, s, box.page);
            return true;
        }
        // The loop is left right after a switch, because the boxes hold page pointers that the
        // parent's handler may have made invalid.
        if (box.page != s.active && Enabled(box.page)) SwitchTo(window, s, box.page, false);
        return true;
    }
    return true;
}

// Key 156: the next enabled tab. False when the key is left to the default.
bool NextTabKey(HWND window, SheetState& s) {
    // A scrolling row uses up the key even when there is no other page to go to; a fixed row
    // leaves it to the default then.
    if (IsScroll(window)) {
        if (s.count <= 1) return true;
        Page* next = NextEnabledWrapping(s, s.active);
        if (next) SwitchTo(window, s, next, true);
        return true;
    }
    Page* next = NextEnabledWrapping(s, s.active);
    if (!next) return false;
    SwitchTo(window, s, next, false);
    return true;
}

LRESULT OnCreate(HWND window) {
    SheetState* s = CreateControlState<SheetState>(window);
    if (!s) return -1;
    if (Has(window, SHEET_STYLE_PLAIN_TABS)) {
        g_light = nullptr;
        g_dark = nullptr;
    } else {
        const Bitmap* light = ctrl::Stock("propsheet_h_light");
        g_light = light;
        // The dark picture is looked up only when the light one exists, so testing TabLight alone
        // is enough to tell pictured tabs from plain ones.
        g_dark = light ? ctrl::Stock("propsheet_h_dark") : nullptr;
    }
    IncludeWindowExStyle(window, kSheetExStyle);
    RECT rc;
    GetClientRect(window, &rc);
    // Layout has to run once before any page is added, since AddPage and PageRect read the row it
    // sets.
    Layout(window, *s, rc.right - rc.left, rc.bottom - rc.top);
    return 0;
}

void OnDestroy(HWND window, SheetState* s) {
    Page* p = s->first;
    while (p) {
        // Read before the page is freed, as the link lies inside it.
        Page* next = p->next;
        FreePage(p);
        p = next;
    }
    // A call still running for the sheet finds no page.
    ++s->removals;
    s->first = s->active = s->firstVisible = nullptr;
    s->count = 0;
    DestroyControlState<SheetState>(window);
}

} // namespace

const Bitmap* TabLight() {
    return g_light.load();
}
const Bitmap* TabDark() {
    return g_dark.load();
}

// Tab widths, the overflow test and the click areas all take the width from here, so they agree
// with each other on either output.
int ArrowWidth() {
    return IsAuxOutput(CurrentDisplayIndex) ? kAuxArrowWidth
                                            : GetSystemElementMetric(kMetricArrowWidth);
}

const Bitmap* IconBitmap(int icon) {
    if (icon <= 0 || icon >= SYSTEM_BITMAP_COUNT) return nullptr;
    // Each display has its own stock pictures; a sheet on the auxiliary
    // display takes its icons from there.
    const bool auxDisplay = CurrentDisplayIndex != MainDisplayIndex;
    const Bitmap* b = auxDisplay ? &SystemAuxBitmap[icon] : &SystemBitmap[icon];
    // An entry without pixels counts as having no icon, so callers add no room for it.
    return b->bits ? b : nullptr;
}

bool IsLast(const SheetState& s, const Page* page) {
    return page && !page->next && s.first;
}

// Lays the tabs out from left to right in screen order; OnClick finds the tab under the pointer
// from this list. Boxes beyond the right edge are included, so the caller has to mind the edge
// itself.
std::vector<TabBox> TabBoxes(HWND window, const SheetState& s) {
    std::vector<TabBox> out;
    int x = 0;
    // Plain tabs that fit are aligned to the right: a row from 0 to 300 with a total of 240 starts
    // them at 60.
    if (!TabLight()) x = s.overflow ? s.row.left : s.row.right - s.tabTotal;
    if (IsScroll(window) && s.overflow) x += ArrowWidth();
    // Pictured tabs stand 2 pixels apart, while plain ones overlap by one so that neighbours share
    // a border: starting at 60 with a width of 60, they cover 59 to 119 and 118 to 178.
    const int shift = TabLight() ? 2 : -1;
    for (Page* p = IsScroll(window) ? s.firstVisible : s.first; p; p = p->next) {
        const int left = x + shift;
        out.push_back(TabBox{p, left, left + p->tabWidth});
        x = left + p->tabWidth;
    }
    return out;
}

} // namespace propsheet

using namespace propsheet;

namespace {

LRESULT OnMessage(HWND window, SheetState* s, int message, WPARAM wParam, LPARAM lParam) {
    if (!s) { // WMSG_CREATE
        if (OnCreate(window) != 0) return -1;
        return PassOn(window, message, wParam, lParam);
    }
    // Worked out for every message, but it has a meaning only for those that carry a page index in
    // wParam.
    const int index = Index(wParam);
    switch (message) {
        case WMSG_DESTROY:
            // The state is gone after this; the default handling below the switch does not use it.
            OnDestroy(window, s);
            break;
        // wParam holds the new window rectangle and lParam receives the client one. They are made
        // equal, so the sheet has no border outside its client area, and the layout uses the size
        // given here.
        case WMSG_SIZE_CHANGED: {
            const auto* win = reinterpret_cast<const RECT*>(wParam);
            auto* client = reinterpret_cast<RECT*>(lParam);
            if (win && client) {
                *client = *win;
                Layout(window, *s, win->right - win->left, win->bottom - win->top);
            }
            return 1;
        }
        case WMSG_PAINT:
            PaintSheet(window, *s);
            return 0;
        case WMSG_ERASE_BACKGROUND:
        case WMSG_NC_PAINT:
            return 0;
        case WMSG_GET_DLG_CODE:
            return kDlgCode;
        case WMSG_LBUTTON_DOWN:
            // The coordinates are packed as two 16-bit halves, and the casts keep their sign.
            if (OnClick(window, *s, static_cast<int16_t> LOWORD(lParam),
                        static_cast<int16_t>(HIWORD(lParam))))
                return 0;
            break;
        case WMSG_KEY_DOWN:
            if (LOWORD(wParam) == SHEET_KEY_NEXT_TAB && NextTabKey(window, *s)) return 0;
            break;
        case WMSG_HIT_TEST: {
            RECT rc;
            GetWindowRect(window, &rc);
            const int x = static_cast<int>(static_cast<intptr_t>(wParam));
            const int y = static_cast<int>(lParam);
            // Every point in the window counts as client area, so presses on the tab row arrive as
            // ordinary button messages.
            return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom ? HIT_CLIENT
                                                                                : HIT_OUT;
        }
        case SHEET_GET_ACTIVE_PAGE:
            return static_cast<LRESULT>(s->active ? s->active->window : HWND_INVALID);
        case SHEET_SET_ACTIVE_INDEX:
            return SetActiveIndex(window, *s, index);
        case SHEET_GET_PAGE: {
            const Page* p = PageAt(*s, index);
            return static_cast<LRESULT>(p ? p->window : HWND_INVALID);
        }
        case SHEET_GET_ACTIVE_INDEX:
            return s->active ? IndexOf(*s, s->active) : -1;
        case SHEET_GET_PAGE_INDEX: {
            int i = 0;
            for (const Page* p = s->first; p; p = p->next, ++i)
                if (p->window == static_cast<HWND>(wParam)) return i;
            return -1;
        }
        case SHEET_GET_PAGE_COUNT:
            return s->count;
        case SHEET_GET_TITLE_LENGTH: {
            const Page* p = PageAt(*s, index);
            return p ? static_cast<LRESULT>(strlen(p->title)) : -1;
        }
        case SHEET_GET_TITLE: {
            const Page* p = PageAt(*s, index);
            auto* buffer = reinterpret_cast<char*>(lParam);
            if (!p || !buffer) return -1;
            // The caller sized the buffer by SHEET_GET_TITLE_LENGTH + 1.
            memcpy(buffer, p->title, strlen(p->title) + 1);
            return 0;
        }
        case SHEET_SET_TITLE:
            return SetTitle(window, *s, index, reinterpret_cast<const char*>(lParam));
        case SHEET_ENABLE_PAGE:
            return EnablePage(window, *s, index, lParam);
        case SHEET_ADD_PAGE:
            return AddPage(window, *s, reinterpret_cast<const DialogTemplate*>(wParam),
                           reinterpret_cast<WNDPROC>(lParam));
        case SHEET_REMOVE_PAGE:
            return RemovePage(window, *s, index);
        case SHEET_SEND_TO_PAGES:
            return SendToPages(*s, wParam, lParam);
        case SHEET_SET_TAB_BITMAP: {
            Page* p = PageAt(*s, static_cast<int>(lParam));
            if (p) {
                // Only the pointer is kept and FreePage does not release it: the caller has to
                // keep the bitmap alive as long as the page uses it.
                p->tabBitmap = reinterpret_cast<const Bitmap*>(wParam);
                const int most = RowWidth(*s) - 2 * ArrowWidth();
                p->tabWidth = std::max(kMinTab, std::min(NaturalWidth(window, *p), most));
                if (!IsScroll(window)) {
                    // Only this one tab changed its width, so the total is added up again without
                    // sharing out the row anew. The next AllTabWidths sets all the widths afresh.
                    s->tabTotal = 0;
                    for (const Page* q = s->first; q; q = q->next)
                        s->tabTotal += q->tabWidth;
                }
                InvalidateRow(window, *s);
            }
            return 0;
        }
        default:
            break;
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

extern "C" LRESULT PropSheetCtrlProc(HWND window, int message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<SheetState, OnMessage>(window, message, wParam, lParam);
}

const ControlClassDescriptor kPropSheetClass = {
    .name = PROPSHEET_CLASS_NAME,
    .cursor = IDC_ARROW,
    .background = {ColorTable::kElement, WEC_BKC_CONTROL_SELECTED},
    .proc = PropSheetCtrlProc,
    .behaviour = {CLASS_KEEPS_SOFT_KEYBOARD, nullptr, nullptr, nullptr, SheetPaintsOpaque},
};
