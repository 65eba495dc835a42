// The PinYin and EN keyboards: the stroke window with the typed letters, the
// candidate view with its pages, and the input procedure both keyboards share
// (EN with the lookup switched off: its letters type directly).
#include <cctype>
#include <cstdio>
#include <cstring>

#include "gui/ime/softkbd/softkbd.h"
#include "ov/dc.h"
#include "ov/message.h"
#include "ov/paint.h"
#include "ov/sysres.h"
#include "ov/text.h"
#include "ov/window.h"
#include "ov/keyboard.h"

namespace skb {

namespace {

// Turns pointer and key messages into typed letters, candidate pages and actions for the caller.
// PinyinKeyProc sends presses and releases on the candidate area to ViewPress and ViewRelease,
// those on keys to PressKey and ReleaseKey, and arrows to MoveFocus. A new PinYin letter extends
// the stroke, TranslateStroke copies the stroke into the shared input, and ShowPage looks up, lays
// out and paints a page. Paging, focus and lookup mode live in the state behind Shared(), while
// results are left in kb->out for the caller to deliver. InitViewAndStroke must have succeeded
// before the input paths run.
constexpr int kTextColor = 5;
constexpr int kHighlightColor = 24;
constexpr int kStrokeFontSlot = 9;

// The stroke rectangle starts at y 18, where the candidate view ends, so either can be erased
// without touching the other. The arrows start at x 276, past the view's right edge at 272, so
// they must be painted outside the view's clip.
constexpr RECT kViewRect{2, 0, 272, 18};
constexpr RECT kUpArrowRect{276, 4, 300, 16};
constexpr RECT kDownArrowRect{276, 20, 300, 32};
constexpr RECT kStrokeRect{2, 18, 272, 34};

// The null entries leave EN without a lookup. Its letters are posted by ReleaseKey before any
// lookup would be tried.
ImeMethod g_enMethod = {0, "ovpti", nullptr, nullptr, nullptr, kCapsLower};

// The paint, press and hover paths use this to skip a view or stroke window without area;
// InitViewAndStroke sets rectangles only for PinYin.
bool Empty(const RECT& rc) {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

int TextWidth(HDC dc, const char* text, int len) {
    SIZE size{};
    GetTextExtent(dc, text, len, &size);
    return size.cx;
}

// ---- The candidate view.

void LayoutView(CandidateView* v, HWND window) {
    // Cuts the page into cells at its spaces. For "ab cde " the first cell takes 2 bytes at
    // position 0 and the second 3 bytes at position 3; pos is then 7, the length, and the loop
    // ends.
    v->count = 0;
    const HDC dc = GetClientDC(window);
    // The font has to be the one PaintView selects, or the measured cells would not match the
    // drawn text.
    SelectFont(dc, v->font);
    int pos = 0;
    const int len = int(strlen(v->page));
    while (pos < len && v->count < kCandidateCells) {
        // A candidate counts only when a space follows it; text after the last space gets no cell.
        const char* space = strchr(v->page + pos, ' ');
        if (!space) break;
        const int n = int(space - (v->page + pos));
        CandidateCell& c = v->cells[v->count++];
        // A long candidate is cut to leave room for the terminator, but pos still moves on by its
        // full length n, so the next cell starts at the right place.
        const int kept = n < kCellText - 1 ? n : kCellText - 1;
        memcpy(c.text, v->page + pos, size_t(kept));
        c.text[kept] = 0;
        c.pos = pos;
        // The width of everything before the candidate, spaces included, places the cell where it
        // would stand if the page were drawn as one line.
        c.rc.left = v->view.left + TextWidth(dc, v->page, pos);
        c.rc.right = c.rc.left + TextWidth(dc, c.text, kept);
        c.rc.top = v->view.top;
        c.rc.bottom = v->view.bottom;
        pos += n + 1;
    }
    ReleaseDC(dc);
}

void DrawCell(HDC dc, const CandidateView* v, int i, bool highlight) {
    const CandidateCell& c = v->cells[i];
    if (highlight) {
        SetDCAttr(dc, DC_ATTR_BRUSH_COLOR, WinElementColors[kHighlightColor]);
        FillBox(dc, c.rc.left, c.rc.top, c.rc.right - c.rc.left, c.rc.bottom - c.rc.top);
    }
    TextOut(dc, c.rc.left, c.rc.top + 1, c.text);
}

void DrawArrow(HDC dc, const RECT& rc, SoftPicture* picture) {
    if (const Bitmap* b = PictureBitmap(picture))
        FillBoxWithBitmapEx(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, b, 0);
}

// Paints the view: everything (cell < 0) or one cell.
void PaintView(SoftKeyboard* kb, HWND window, int cell = -1) {
    CandidateView* v = kb->view;
    if (!v || Empty(v->view)) return;
    const SharedState& s = Shared();
    if (cell >= 0 && cell < v->count) EraseSoftKeyRect(window, v->cells[cell].rc);
    if (cell < 0) {
        EraseSoftKeyRect(window, v->view);
        EraseSoftKeyRect(window, v->up);
        EraseSoftKeyRect(window, v->down);
    }
    const HDC dc = GetClientDC(window);
    // With no page in either direction both arrows stay erased. With one, both are drawn, and an
    // arrow that is unavailable or held down gets the second picture of its pair.
    if (cell < 0 && (v->flags & (kViewCanPageUp | kViewCanPageDown))) {
        const bool up = (v->flags & kViewCanPageUp) && !(v->flags & kViewUpPressed);
        const bool down = (v->flags & kViewCanPageDown) && !(v->flags & kViewDownPressed);
        // The arrows are drawn before the clip is narrowed to the view, because they lie outside
        // it and would be cut away.
        DrawArrow(dc, v->up, &v->arrows[up ? 0 : 1]);
        DrawArrow(dc, v->down, &v->arrows[down ? 2 : 3]);
    }
    // Candidates stay inside the view, where the next erase reaches.
    ClipRectIntersect(dc, &v->view);
    SelectFont(dc, v->font);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, WinElementColors[kTextColor]);
    // Transparent text lets the highlight box filled by DrawCell show behind the letters.
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    const bool highlight = v->flags & kViewHighlight;
    if (cell >= 0 && cell < v->count) {
        DrawCell(dc, v, cell, highlight && cell == s.focusCell);
    } else if (cell < 0 && (v->flags & kViewRepaintAll)) {
        for (int i = 0; i < v->count; ++i)
            DrawCell(dc, v, i, highlight && i == s.focusCell);
    }
    ReleaseDC(dc);
    v->paintedFlags = v->flags;
}

void PaintStroke(SoftKeyboard* kb, HWND window) {
    StrokeWindow* st = kb->stroke;
    if (!st || Empty(st->rc)) return;
    // Erasing comes before the test for letters, so an emptied stroke also wipes what was drawn
    // earlier.
    EraseSoftKeyRect(window, st->rc);
    if (!st->letters[0]) return;
    const HDC dc = GetClientDC(window);
    // Descenders stay inside the stroke window, where the next erase reaches.
    ClipRectIntersect(dc, &st->rc);
    SelectFont(dc, st->font);
    SetDCAttr(dc, DC_ATTR_TEXT_COLOR, WinElementColors[kTextColor]);
    SetDCAttr(dc, DC_ATTR_BK_MODE, BM_TRANSPARENT);
    TextOut(dc, st->rc.left + 2, st->rc.top, st->letters);
    ReleaseDC(dc);
}

// Drops the candidates together with the paging state. Zeroed flags make the final PaintView erase
// the view and both arrows and draw nothing back.
void ClearView(SoftKeyboard* kb, HWND window) {
    CandidateView* v = kb->view;
    if (!v) return;
    v->page[0] = 0;
    v->count = 0;
    v->flags = 0;
    SharedState& s = Shared();
    s.focusCell = -1;
    s.pageFirst = 0;
    s.nextFirst = -1;
    s.depth = 0;
    PaintView(kb, window);
}

// Also empties the shared lookup input, so a caller that wants a new lookup must fill the input
// after this call.
void ClearStroke(SoftKeyboard* kb, HWND window) {
    if (!kb->stroke) return;
    kb->stroke->letters[0] = 0;
    Shared().input[0] = 0;
    PaintStroke(kb, window);
}

// Runs the current lookup from candidate start into the view's page.
int LookUpPage(SoftKeyboard* kb, int start) {
    // Returns the method's value for where the next page starts, or -1 if the method has no
    // function for the current mode. The page is emptied first, so in that case LayoutView finds
    // no candidates.
    const SharedState& s = Shared();
    ImeMethod* m = kb->method;
    char* page = kb->view->page;
    page[0] = 0;
    if (s.op == LookupOp::kTranslate && m->translate)
        return m->translate(s.input, page, kPageSize, start);
    if (s.op == LookupOp::kContinue && m->continue_after)
        return m->continue_after(s.input, page, kPageSize, start);
    return -1;
}

// Shows the page from candidate first; page down is offered while the page
// itself says that more candidates follow.
void ShowPage(SoftKeyboard* kb, HWND window, int first, int keepFlags) {
    // The order matters: LookUpPage fills the page that LayoutView measures, and PaintView needs
    // both the cells and the new flags. Assigning the flags afresh also drops the highlight and
    // pressed states of the old page.
    SharedState& s = Shared();
    CandidateView* v = kb->view;
    s.pageFirst = first;
    s.nextFirst = LookUpPage(kb, first);
    s.focusCell = -1;
    LayoutView(v, window);
    v->flags = kViewRepaintAll | (keepFlags & kViewCanPageUp);
    // A next start of -1, or one not beyond first, offers no page down, so paging forward always
    // advances.
    if (s.nextFirst != -1 && s.nextFirst > first) v->flags |= kViewCanPageDown;
    PaintView(kb, window);
}

// The lookup gets lower case while the stroke keeps the case typed: "Ni" stays on screen and "ni"
// is looked up. The depth returns to 0 because the stacked page starts belong to the previous
// letters.
void TranslateStroke(SoftKeyboard* kb, HWND window) {
    SharedState& s = Shared();
    const char* letters = kb->stroke->letters;
    size_t i = 0;
    for (; letters[i] && i < sizeof s.input - 1; ++i)
        s.input[i] = char(tolower(uint8_t(letters[i])));
    s.input[i] = 0;
    s.depth = 0;
    ShowPage(kb, window, 0, 0);
}

// Remembers the current start on the stack so that PageUp can return to it. With pages starting at
// 0, 8 and 16, two calls leave 0 and 8 on the stack and show 16.
void PageDown(SoftKeyboard* kb, HWND window) {
    SharedState& s = Shared();
    if (!(kb->view->flags & kViewCanPageDown)) return;
    if (s.depth < kPageStack) s.stack[s.depth++] = s.pageFirst;
    ShowPage(kb, window, s.nextFirst, kViewCanPageUp);
}

// Pops the last start. From the stack 0, 8 the first call shows 8 with depth 1 and keeps page up
// on offer; the second shows 0 with depth 0 and withdraws it.
void PageUp(SoftKeyboard* kb, HWND window) {
    SharedState& s = Shared();
    CandidateView* v = kb->view;
    if (!(v->flags & kViewCanPageUp)) return;
    // With nothing stacked the depth is put back to 0 and only the arrow changes; the page stays.
    if (--s.depth < 0) {
        s.depth = 0;
        v->flags &= ~kViewCanPageUp;
        PaintView(kb, window);
        return;
    }
    ShowPage(kb, window, s.stack[s.depth], s.depth > 0 ? kViewCanPageUp : 0);
}

// Hands the chosen text to the caller through kb->out. EN then clears everything, while PinYin
// replaces the page with candidates that may follow the chosen text. The cell must be a valid
// index below v->count.
int Choose(SoftKeyboard* kb, HWND window, int cell) {
    SharedState& s = Shared();
    CandidateView* v = kb->view;
    // A copy is needed because ShowPage lays out new cells over the old ones.
    const std::string text = v->cells[cell].text;
    s.depth = 0;
    s.pageFirst = 0;
    kb->out.text = text;
    if (kb->type == kTypeEn) {
        ClearView(kb, window);
        ClearStroke(kb, window);
        return kb->out.action = kActionString;
    }
    // This must come before the input is filled, since ClearStroke empties that same buffer.
    ClearStroke(kb, window);
    // The last character chosen leads the follow-up lookup.
    const size_t from = text.size() >= 2 ? text.size() - 2 : 0;
    // A 4-byte text gives from 2, so its last two bytes become the input; a text shorter than two
    // bytes is used whole.
    snprintf(s.input, sizeof s.input, "%s", text.c_str() + from);
    s.op = LookupOp::kContinue;
    ShowPage(kb, window, 0, 0);
    return kb->out.action = kActionImeString;
}

int CellAt(const CandidateView* v, int x, int y) {
    for (int i = 0; i < v->count; ++i)
        if (InRect(v->cells[i].rc, x, y)) return i;
    return -1;
}

bool InView(const CandidateView* v, int x, int y) {
    return v && (InRect(v->view, x, y) || InRect(v->up, x, y) || InRect(v->down, x, y));
}

// Moves the highlight, or removes it when cell is -1. The new focus is stored before painting, so
// the old cell is redrawn plain and only the two affected cells are touched.
void FocusCell(SoftKeyboard* kb, HWND window, int cell) {
    SharedState& s = Shared();
    CandidateView* v = kb->view;
    const int old = s.focusCell;
    s.focusCell = cell;
    if (cell >= 0)
        v->flags |= kViewHighlight;
    else
        v->flags &= ~kViewHighlight;
    if (old >= 0 && old < v->count && old != cell) PaintView(kb, window, old);
    if (cell >= 0) PaintView(kb, window, cell);
}

void ViewPress(SoftKeyboard* kb, HWND window, int x, int y) {
    SharedState& s = Shared();
    CandidateView* v = kb->view;
    // Set even if neither an arrow nor a cell is hit, so that the matching release goes to
    // ViewRelease and not to a key.
    s.viewPressed = true;
    if (InRect(v->up, x, y) && (v->flags & kViewCanPageUp)) {
        v->flags |= kViewUpPressed;
        PaintView(kb, window);
    } else if (InRect(v->down, x, y) && (v->flags & kViewCanPageDown)) {
        v->flags |= kViewDownPressed;
        PaintView(kb, window);
    } else if (const int cell = CellAt(v, x, y); cell >= 0) {
        s.pressedCell = cell;
        FocusCell(kb, window, cell);
    }
}

// Completes a press only where it began: an arrow pages if the pointer is still on it, and a
// candidate is chosen if the release falls on the pressed cell. Sliding off cancels.
int ViewRelease(SoftKeyboard* kb, HWND window, int x, int y) {
    SharedState& s = Shared();
    CandidateView* v = kb->view;
    s.viewPressed = false;
    if (v->flags & (kViewUpPressed | kViewDownPressed)) {
        const bool up = v->flags & kViewUpPressed;
        // The pressed flags go before the repaint, so the arrow is shown released even when no
        // paging follows.
        v->flags &= ~(kViewUpPressed | kViewDownPressed);
        const bool onArrow = InRect(up ? v->up : v->down, x, y);
        PaintView(kb, window);
        if (onArrow) up ? PageUp(kb, window) : PageDown(kb, window);
        return kActionNone;
    }
    const int cell = CellAt(v, x, y);
    const int pressed = s.pressedCell;
    s.pressedCell = -1;
    if (cell < 0 || cell != pressed) return kActionNone;
    FocusCell(kb, window, -1);
    return Choose(kb, window, cell);
}

// ---- Keys.

int PostChar(SoftKeyboard* kb, int message, int code) {
    kb->out.message = message;
    kb->out.wParam = WPARAM(code);
    kb->out.lParam = 0;
    return kb->out.action = kActionPost;
}

// Backspace acts on the press so that it can repeat while held; other keys are just drawn pressed
// here and act in ReleaseKey.
int PressKey(SoftKeyboard* kb, HWND window, SoftKey* key, WPARAM wParam, LPARAM lParam) {
    key->flags |= kPressed;
    if (key->code != kCodeBackspace) {
        PaintSoftKey(key, window);
        return kActionNone;
    }
    // The repeat arrives as further button-down messages through this same path. kRepeating keeps
    // them from arming it again, until ReleaseKey clears the flag.
    if (!(key->flags & kRepeating)) {
        PaintSoftKey(key, window);
        key->flags |= kRepeating;
        SetAutoRepeatMessage(window, WMSG_LBUTTON_DOWN, wParam, lParam);
    }
    // Backspace deletes from the nearest thing first: the last typed letter, then a list of
    // candidates without letters, and only then a character in the target.
    StrokeWindow* st = kb->stroke;
    if (st && st->letters[0]) {
        st->letters[strlen(st->letters) - 1] = 0;
        PaintStroke(kb, window);
        TranslateStroke(kb, window);
        return kActionNone;
    }
    if (kb->view && kb->view->count > 0) {
        ClearView(kb, window);
        return kActionNone;
    }
    return PostChar(kb, WMSG_CHAR, kCharDelete);
}

void Unpress(SoftKey* key, HWND window) {
    key->flags &= ~kPressed;
    PaintSoftKey(key, window);
}

// Performs the key's function and returns the action for the caller. EN never adds to the stroke
// here, so Enter and Space take their untyped branches there.
int ReleaseKey(SoftKeyboard* kb, HWND window, SoftKey* key) {
    SharedState& s = Shared();
    StrokeWindow* st = kb->stroke;
    const bool typed = st && st->letters[0];
    kb->out.action = kActionNone;
    switch (key->code) {
        case kCodeBackspace:
            key->flags &= ~(kPressed | kRepeating);
            // Ends the repeat armed in PressKey; without this, Backspace would go on deleting
            // after the release.
            SetAutoRepeatMessage(0, 0, 0, 0);
            PaintSoftKey(key, window);
            return kActionNone;
        case kCodeEnter:
            Unpress(key, window);
            if (!typed) return kb->out.action = kActionHide;
            // Enter sends the letters as typed, not a candidate. They are taken before ClearStroke
            // empties them.
            kb->out.text = st->letters;
            ClearView(kb, window);
            ClearStroke(kb, window);
            return kb->out.action = kActionString;
        case kCodeCaps:
            SetCapsState(CapsState() == kCapsUpper ? kCapsLower : kCapsUpper);
            key->flags &= ~kPressed;
            // The whole window is invalidated instead of painting this key alone, as the caps
            // state concerns the letter keys and the background too.
            InvalidateRect(window, nullptr, TRUE);
            return kActionNone;
        case kCodeSpace:
            Unpress(key, window);
            // Without typed letters a space is posted, even while follow-up candidates are
            // showing.
            if (!typed) return PostChar(kb, WMSG_CHAR, ' ');
            // Space takes the first candidate, or the raw letters when the lookup found none.
            kb->out.text = kb->view && kb->view->count > 0 ? kb->view->cells[0].text : st->letters;
            ClearView(kb, window);
            ClearStroke(kb, window);
            return kb->out.action = kb->type == kTypePinyin ? kActionImeString : kActionString;
        case kCodePageUp:
        case kCodePageDown: {
            Unpress(key, window);
            const bool up = key->code == kCodePageUp;
            const int flag = up ? kViewCanPageUp : kViewCanPageDown;
            if (kb->view && (kb->view->flags & flag)) {
                up ? PageUp(kb, window) : PageDown(kb, window);
                return kActionNone;
            }
            // With no page to turn, the key moves the target's cursor instead, but not while
            // letters are pending.
            if (!typed)
                return PostChar(kb, WMSG_KEY_DOWN,
                                up ? SCANCODE_CURSORBLOCKLEFT : SCANCODE_CURSORBLOCKRIGHT);
            return kActionNone;
        }
        case kCodeNumSwitch:
        case kCodePinyinSwitch:
        case kCodeEnSwitch:
        case kCodePunctSwitch:
            Unpress(key, window);
            kb->out.wParam = WPARAM(key->code);
            return kb->out.action = kActionSwitch;
        default:
            break;
    }
    Unpress(key, window);
    if ((key->flags & kKindMask) != kCharKey) return kActionNone;
    // After a choice the shared mode is still kContinue. The first new letter switches it back, so
    // that TranslateStroke looks up the letters and not a follow-up.
    if (s.op != LookupOp::kTranslate) {
        if (st) st->letters[0] = 0;
        s.op = LookupOp::kTranslate;
    }
    int letter = key->character;
    // On PinYin, upper case affects the stroke and what Enter sends, not the lookup, which uses
    // lower case.
    if (CapsState() == kCapsUpper) letter = toupper(letter);
    if (kb->type == kTypeEn) return PostChar(kb, WMSG_CHAR, letter);
    const size_t n = strlen(st->letters);
    // A letter beyond kStrokeLetters is dropped; the buffer needs one more place for the
    // terminator.
    if (n >= size_t(kStrokeLetters)) return kActionNone;
    st->letters[n] = char(letter);
    st->letters[n + 1] = 0;
    PaintStroke(kb, window);
    TranslateStroke(kb, window);
    return kActionNone;
}

// Arrow keys while a candidate has the focus.
void MoveInView(SoftKeyboard* kb, HWND window, int arrow) {
    SharedState& s = Shared();
    CandidateView* v = kb->view;
    if (arrow == SCANCODE_CURSORBLOCKLEFT || arrow == SCANCODE_CURSORBLOCKRIGHT) {
        // Stepping left adds count - 1 to avoid a negative remainder: with 5 cells, focus 0 goes
        // to (0 + 4) % 5 = 4. MoveFocus has already checked that the focused cell is below count,
        // so count is not zero here.
        const int step = arrow == SCANCODE_CURSORBLOCKLEFT ? v->count - 1 : 1;
        FocusCell(kb, window, (s.focusCell + step) % v->count);
        return;
    }
    // Up and down leave the view relative to the key that led into it. Coming in by up from a key
    // linked up to the view, down returns to that key and up goes on to its toUp neighbour.
    const SoftKey* from = KeyAt(kb, s.viewReturnKey);
    int to = 0;
    if (from) {
        if (arrow == SCANCODE_CURSORBLOCKUP)
            to = from->link == kLinkDownToView ? s.viewReturnKey : from->toUp;
        else
            to = from->link == kLinkUpToView ? s.viewReturnKey : from->toDown;
    }
    FocusCell(kb, window, -1);
    PaintView(kb, window);
    SetKeyFocus(kb, window, to);
}

void MoveFocus(SoftKeyboard* kb, HWND window, int arrow) {
    SharedState& s = Shared();
    if (kb->view && s.focusCell >= 0 && s.focusCell < kb->view->count) {
        MoveInView(kb, window, arrow);
        return;
    }
    const int f = s.focus[kb->index];
    const SoftKey* k = KeyAt(kb, f);
    // The view is entered only when it has candidates and the focused key links to it in the
    // arrow's direction; otherwise the focus moves among the keys.
    const bool enter = k && kb->view && kb->view->count > 0 &&
                       ((arrow == SCANCODE_CURSORBLOCKUP && k->link == kLinkUpToView) ||
                        (arrow == SCANCODE_CURSORBLOCKDOWN && k->link == kLinkDownToView));
    if (!enter) {
        MoveKeyFocus(kb, window, arrow);
        return;
    }
    // The key gives up its focus first, then is remembered in viewReturnKey so that MoveInView can
    // find the way back.
    SetKeyFocus(kb, window, -1);
    s.viewReturnKey = f;
    FocusCell(kb, window, 0);
}

void TrackView(SoftKeyboard* kb, HWND window, int x, int y) {
    CandidateView* v = kb->view;
    if (!v || Empty(v->view)) return;
    const int cell = InRect(v->view, x, y) ? CellAt(v, x, y) : -1;
    // Repaints only when the pointer reaches another cell; leaving the cells gives -1 and removes
    // the highlight.
    if (cell != Shared().focusCell) FocusCell(kb, window, cell);
}

} // namespace

// Returns 0 on success and -1 on failure. After a failure the allocated objects stay attached to
// kb, where FreeViewAndStroke can release them.
int InitViewAndStroke(SoftKeyboard* kb, bool pinyin) {
    kb->view = new CandidateView;
    kb->stroke = new StrokeWindow;
    CandidateView* v = kb->view;
    v->font = g_SysLogFont[0];
    if (!v->font) {
        printf("create logfont for view window error.\n");
        printf("error for initalizing view window.\n");
        return -1;
    }
    kb->stroke->font = g_SysLogFont[kStrokeFontSlot] ? g_SysLogFont[kStrokeFontSlot] : v->font;
    if (!pinyin) return 0;
    v->view = kViewRect;
    v->up = kUpArrowRect;
    v->down = kDownArrowRect;
    kb->stroke->rc = kStrokeRect;
    if (!LoadPicture(&v->arrows[0], "left_arrow_enbale.png") ||
        !LoadPicture(&v->arrows[1], "left_arrow_disable.png")) {
        printf("Fail to get page-up mask bitmap.\n");
        printf("error for initalizing view window.\n");
        return -1;
    }
    if (!LoadPicture(&v->arrows[2], "right_arrow_enable.png") ||
        !LoadPicture(&v->arrows[3], "right_arrow_disable.png")) {
        printf("Fail to get page-down mask bitmap.\n");
        printf("error for initalizing view window.\n");
        return -1;
    }
    return 0;
}

// The pictures are freed before the view that holds them, and the pointers are then cleared, so a
// second call finds nothing to free.
void FreeViewAndStroke(SoftKeyboard* kb) {
    if (kb->view)
        for (SoftPicture& p : kb->view->arrows)
            FreePicture(&p);
    delete kb->view;
    delete kb->stroke;
    kb->view = nullptr;
    kb->stroke = nullptr;
}

namespace {

int InitLetterKeyboard(SoftKeyboard* kb, bool pinyin) {
    kb->type = pinyin ? kTypePinyin : kTypeEn;
    kb->index = pinyin ? kLayoutPinyin : kLayoutEn;
    kb->input = PinyinKeyProc;
    if (InitViewAndStroke(kb, pinyin) != 0) return -1;
    const Layout layout = pinyin ? kLayoutPinyin : kLayoutEn;
    const char* charFail = pinyin ? "Fail to get py char key mask bitmap.\n"
                                  : "Fail to get en char key mask bitmap.\n";
    const char* funcFail = pinyin ? "Fail to get py func key mask bitmap.\n"
                                  : "Fail to get en func key mask bitmap.\n";
    if (InitSoftKeyWindow(&kb->keys, layout, charFail, funcFail) != 0) {
        printf("error for initalizing key window.\n");
        return -1;
    }
    const char* bg = pinyin ? "pinyin_kdb_bkg.png" : "en_kdb_bkg.png";
    const char* caps = pinyin ? "pinyin_kdb_caps_bkg.png" : "en_kdb_caps_bkg.png";
    if (!LoadPicture(&kb->background, bg) || !LoadPicture(&kb->capsBackground, caps)) {
        printf(pinyin ? "Fail to get pinyin kbd bkgnd bitmap.\n"
                      : "Fail to get en keyboard back ground bitmap.\n");
        return -1;
    }
    kb->hasCapsBackground = true;
    // InitPinyinKeyboard calls through this pointer as soon as this function succeeds, so it must
    // be set before returning 0.
    kb->method = pinyin ? &g_pinyinMethod : &g_enMethod;
    return 0;
}

} // namespace

int InitPinyinKeyboard(SoftKeyboard* kb) {
    if (InitLetterKeyboard(kb, true) != 0) return -1;
    // Without its tables the PinYin keyboard still types; it offers nothing.
    kb->method->initialise();
    return 0;
}

int InitEnKeyboard(SoftKeyboard* kb) {
    return InitLetterKeyboard(kb, false);
}

void PaintViewAndStroke(SoftKeyboard* kb, HWND window, HDC) {
    if (!kb->view || !kb->stroke) return;
    // PaintView draws the candidates in a full paint only with this flag, which ClearView removes.
    // The highlight is dropped along with the focused cell, so the two stay in step.
    kb->view->flags |= kViewRepaintAll;
    kb->view->flags &= ~kViewHighlight;
    Shared().focusCell = -1;
    PaintView(kb, window);
    PaintStroke(kb, window);
}

int PinyinKeyProc(SoftKeyboard* kb, HWND window, int message, WPARAM wParam, LPARAM lParam) {
    SharedState& s = Shared();
    const int x = PointX(lParam), y = PointY(lParam);
    kb->out.action = kActionNone;
    switch (message) {
        case WMSG_LBUTTON_DOWN: {
            s.buttonHeld = true;
            // The candidate area is tested before the keys, so it wins where both could match.
            // InView is false for a null view, which protects the dereference after it.
            if (InView(kb->view, x, y) && !Empty(kb->view->view)) {
                ViewPress(kb, window, x, y);
                return kActionNone;
            }
            int index = -1;
            SoftKey* key = HitTestSoftKey(&kb->keys, x, y, &index);
            if (!key) return kActionNone;
            s.pressedKey = index;
            return PressKey(kb, window, key, wParam, lParam);
        }
        case WMSG_LBUTTON_UP: {
            // A release whose press was not seen here does nothing.
            if (!s.buttonHeld) return kActionNone;
            s.buttonHeld = false;
            // Decided by where the press began, so a pointer dragged from the view onto a key does
            // not type.
            if (s.viewPressed) return ViewRelease(kb, window, x, y);
            // The key under the pointer at release is the one that acts; a release on no key only
            // drops the pressed one.
            SoftKey* key = HitTestSoftKey(&kb->keys, x, y, nullptr);
            DropPressedKey(kb, window, key);
            return key ? ReleaseKey(kb, window, key) : kActionNone;
        }
        case WMSG_MOUSE_MOVE:
            TrackPointer(kb, window, x, y);
            TrackView(kb, window, x, y);
            return kActionNone;
        case WMSG_NC_MOUSE_MOVE:
            if (wParam == 1) {
                ReleaseKeysOnLeave(kb, window);
                if (kb->view && s.focusCell >= 0) FocusCell(kb, window, -1);
            }
            return kActionNone;
        case WMSG_KEY_DOWN: {
            const int code = int(wParam);
            // Enter on a focused candidate chooses it.
            if (code == SCANCODE_ENTER && kb->view && s.focusCell >= 0 &&
                s.focusCell < kb->view->count) {
                ClickKeyCentre(window, kb->view->cells[s.focusCell].rc);
                return kActionNone;
            }
            const int next = kb->type == kTypePinyin ? kCodeEnSwitch : kCodeNumSwitch;
            int action = kActionNone;
            const bool arrow = code == SCANCODE_CURSORBLOCKUP || code == SCANCODE_CURSORBLOCKLEFT ||
                               code == SCANCODE_CURSORBLOCKRIGHT ||
                               code == SCANCODE_CURSORBLOCKDOWN;
            // CommonPanelKey gets the key first, and only an arrow it did not handle moves the
            // focus.
            if (!CommonPanelKey(kb, window, code, next, &action) && arrow)
                MoveFocus(kb, window, code);
            return action;
        }
        default:
            return kActionNone;
    }
}

} // namespace skb
