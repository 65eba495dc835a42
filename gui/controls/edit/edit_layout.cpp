// The edit's geometry: its font, measuring by whole characters, the line's
// layout, scrolling a position into view and placing the caret.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "base/display_model.h"
#include "gui/controls/edit/edit_internal.h"
#include "ov/gui.h"
#include "ov/caret.h"
#include "ov/dc.h"
#include "ov/mbtext.h"
#include "ov/paint.h"
#include "ov/rect.h"
#include "ov/scrollbar.h"
#include "ov/text.h"

namespace {

// A client DC with the edit font, for measuring.
class MeasureDC {
  public:
    explicit MeasureDC(HWND window) : dc_(GetClientDC(window)) {
        if (ok()) SelectFont(dc_, EditFont(window));
    }
    ~MeasureDC() {
        if (ok()) ReleaseDC(dc_);
    }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    bool ok() const { return dc_ != HDC_INVALID && dc_ != HDC_SCREEN; }
    operator HDC() const { return dc_; }

  private:
    HDC dc_;
};

LogFont* FontOr(LogFont* font) {
    return font ? font : g_SysLogFont[SYSFONT_DEFAULT];
}

} // namespace

bool IsAuxDisplay() {
    return IsAuxOutput(CurrentDisplayIndex) != 0;
}

LogFont* EditFont(HWND window) {
    if (IsReadOnlyEdit(window) && GetWindowFont(window)) return GetWindowFont(window);
    return FontOr(g_SysLogFont[IsAuxDisplay() ? SYSFONT_AUX : SYSFONT_CAPTION]);
}

int EditFontHeight() {
    const LogFont* f = CurrentDisplayIndex == MainDisplayIndex ? g_SysLogFont[SYSFONT_DEFAULT]
                                                               : g_SysLogFont[SYSFONT_AUX];
    return f ? f->size : 0;
}

WipedText ShownText(HWND window, const EditState& s) {
    if (IsPasswordEdit(window)) return WipedText(s.text.size(), static_cast<char>(s.passwordChar));
    return s.text;
}

namespace {

bool SameFont(const EditWidths& w, const LogFont* font) {
    return w.fontAt == font && memcmp(&w.font, font, sizeof *font) == 0;
}

// The line as the field shows it, without a copy for plain edits.
const WipedText& ShownLine(HWND window, const EditState& s, WipedText* password) {
    if (!IsPasswordEdit(window)) return s.text;
    password->assign(s.text.size(), static_cast<char>(s.passwordChar));
    return *password;
}

// Measures line[from, to) and writes its pen positions (from x0 on) into x
// and start, x[to] too when to ends the line; false when the measure found no
// character somewhere in the run.
bool MeasureRun(HDC dc, EditWidths& w, const WipedText& line, int from, int to, int x0) {
    const int n = to - from;
    if (n <= 0) {
        if (to == static_cast<int>(line.size())) w.x[size_t(to)] = x0;
        return true;
    }
    w.posScratch.resize(size_t(n));
    w.dxScratch.resize(size_t(n));
    int count = 0;
    SIZE size{};
    const int bytes = GetTextExtentPoint(dc, line.data() + from, n, 0, &count, w.posScratch.data(),
                                         w.dxScratch.data(), &size);
    if (bytes != n) return false;
    for (int c = 0; c < count; ++c) {
        const int first = from + w.posScratch[size_t(c)];
        const int last = c + 1 < count ? from + w.posScratch[size_t(c) + 1] : to;
        for (int b = first; b < last; ++b) {
            w.x[size_t(b)] = x0 + w.dxScratch[size_t(c)];
            w.start[size_t(b)] = b == first;
        }
    }
    if (to == static_cast<int>(line.size())) w.x[size_t(to)] = x0 + int(size.cx);
    return true;
}

// Every character measured; a line the measure cannot walk to its end keeps
// the width of its whole extent, as drawing it would.
void MeasureWhole(HDC dc, EditWidths& w, const WipedText& line) {
    const int n = static_cast<int>(line.size());
    w.x.assign(size_t(n) + 1, 0);
    w.start.assign(size_t(n) + 1, 1);
    if (MeasureRun(dc, w, line, 0, n, 0)) return;
    SIZE size{};
    GetTextExtent(dc, line.data(), n, &size);
    std::fill(w.x.begin() + 1, w.x.end(), int(size.cx));
}

// A character may take this many bytes: the measure of a changed run goes
// this far past it, so the character that ends it is decoded whole.
constexpr int kLongestChar = 4;

// The line changed in [from, newEnd) (bytes of the new line); what lies
// before and after is the old line's. Measures the changed characters again
// and moves the old positions after them along; false when the two lines do
// not meet at a character start after the change.
bool MeasureChange(HDC dc, EditWidths& w, const WipedText& line, int from, int newEnd) {
    const int newSize = static_cast<int>(line.size());
    const int delta = newSize - static_cast<int>(w.line.size());
    // Before the change both lines hold the same characters.
    while (from > 0 && !w.start[size_t(from)])
        --from;
    // The first byte after the change where an old character starts.
    int to = newEnd;
    while (to < newSize && !w.start[size_t(to - delta)])
        ++to;
    const int x0 = w.x[size_t(from)];
    // The old positions from `to` on move to their new bytes.
    if (delta > 0) {
        w.x.insert(w.x.begin() + from, size_t(delta), 0);
        w.start.insert(w.start.begin() + from, size_t(delta), 1);
    } else if (delta < 0) {
        w.x.erase(w.x.begin() + from, w.x.begin() + from - delta);
        w.start.erase(w.start.begin() + from, w.start.begin() + from - delta);
    }
    // Measured a little past `to`, so that a character of the new line
    // running across it is seen whole; the old entries the measure writes
    // over are kept aside.
    const int until = std::min(newSize, to + kLongestChar);
    int keptX[kLongestChar + 1];
    uint8_t keptStart[kLongestChar + 1];
    for (int b = to; b <= until; ++b) {
        keptX[b - to] = w.x[size_t(b)];
        keptStart[b - to] = w.start[size_t(b)];
    }
    if (!MeasureRun(dc, w, line, from, until, x0)) return false;
    if (to == newSize) return true;
    if (!w.start[size_t(to)]) return false;
    const int shift = w.x[size_t(to)] - keptX[0];
    for (int b = to; b <= until; ++b) {
        w.x[size_t(b)] = keptX[b - to] + shift;
        w.start[size_t(b)] = keptStart[b - to];
    }
    if (shift != 0)
        for (int b = until + 1; b <= newSize; ++b)
            w.x[size_t(b)] += shift;
    return true;
}

// The length of the common head of a and b (n bytes each): blocks compared
// by memcmp first, since a key at the end of a long line compares it all.
size_t CommonHead(const char* a, const char* b, size_t n) {
    constexpr size_t kBlock = 64;
    size_t at = 0;
    while (at + kBlock <= n && memcmp(a + at, b + at, kBlock) == 0)
        at += kBlock;
    while (at < n && a[at] == b[at])
        ++at;
    return at;
}

} // namespace

bool WidthsStandAlone(const EditWidths& w) {
    return !(w.font.style & FS_OTHER_KERNING) && w.font.rotation == 0;
}

const EditWidths& LineWidths(HWND window, const EditState& s) {
    EditWidths& w = s.widths;
    WipedText password;
    const WipedText& line = ShownLine(window, s, &password);
    LogFont* font = EditFont(window);
    const bool sameFont = font && SameFont(w, font);
    if (sameFont && line == w.line) return w;
    MeasureDC dc(window);
    if (!font || !dc.ok()) {
        w = EditWidths{};
        w.x.assign(line.size() + 1, 0);
        w.start.assign(line.size() + 1, 1);
        return w;
    }
    if (!sameFont || !WidthsStandAlone(w) || w.x.size() != w.line.size() + 1) {
        w.fontAt = font;
        memcpy(&w.font, font, sizeof *font);
        MeasureWhole(dc, w, line);
    } else {
        // The common head and tail of the two lines, the change between.
        const size_t common = std::min(line.size(), w.line.size());
        const size_t head = CommonHead(line.data(), w.line.data(), common);
        size_t tail = 0;
        while (tail < common - head &&
               line[line.size() - 1 - tail] == w.line[w.line.size() - 1 - tail])
            ++tail;
        if (!MeasureChange(dc, w, line, int(head), int(line.size() - tail)))
            MeasureWhole(dc, w, line);
    }
    w.line.assign(line.data(), line.size());
    return w;
}

int TextWidth(HWND window, const EditState& s, int len) {
    len = std::clamp(len, 0, s.Len());
    if (len == 0) return 0;
    return LineWidths(window, s).x[size_t(len)];
}

int BytesWithin(HWND window, const EditState& s, int extent) {
    if (extent <= 0 || s.text.empty()) return 0;
    const EditWidths& w = LineWidths(window, s);
    // The whole characters whose right edge lies within extent.
    int bytes = int(std::upper_bound(w.x.begin(), w.x.end(), extent) - w.x.begin()) - 1;
    bytes = std::clamp(bytes, 0, s.Len());
    while (bytes > 0 && !w.start[size_t(bytes)])
        --bytes;
    return bytes;
}

int NextCharLen(HWND window, const EditState& s, int pos) {
    if (pos >= s.Len()) return 0;
    const int n = GetFirstMCharLen(EditFont(window), s.text.data() + pos, s.Len() - pos);
    return std::clamp(n, 1, s.Len() - pos);
}

// From the line's kept character starts, where pos is one: walking the text
// from its start again would cost the whole line for every step back.
int PrevCharLen(HWND window, const EditState& s, int pos) {
    if (pos <= 0) return 0;
    pos = std::min(pos, s.Len());
    const EditWidths& w = LineWidths(window, s);
    if (w.start.size() == size_t(s.Len()) + 1 && w.start[size_t(pos)]) {
        int from = pos - 1;
        while (from > 0 && !w.start[size_t(from)])
            --from;
        return pos - from;
    }
    const int n = GetLastMCharLen(EditFont(window), s.text.data(), pos);
    return std::clamp(n, 1, pos);
}

int ByteOfChar(HWND window, const EditState& s, int index) {
    if (index < 0) return -1;
    std::vector<int> offsets(static_cast<size_t>(s.Len()) + 1);
    const int count = GetTextMCharInfo(EditFont(window), s.text.data(), s.Len(), offsets.data());
    if (index > count) return -1;
    return index == count ? s.Len() : offsets[static_cast<size_t>(index)];
}

int CharOfByte(HWND window, const EditState& s, int pos) {
    pos = std::clamp(pos, 0, s.Len());
    return GetTextMCharInfo(EditFont(window), s.text.data(), pos, nullptr);
}

int WholeCharBytes(HWND window, const char* text, int len, int max) {
    LogFont* font = EditFont(window);
    int at = 0;
    while (at < len) {
        const int n = std::max(1, GetFirstMCharLen(font, text + at, len - at));
        if (at + n > max) break;
        at += n;
    }
    return at;
}

void ComputeEditRect(HWND window, EditState& s) {
    RECT rc{};
    GetClientRect(window, &rc);
    // A field of a multi-field control (a MAC byte) has no room to spare on
    // its right: its text is centred in its cell like a digits field's.
    const bool narrowRight =
        EditHas(window, EDIT_STYLE_DIGITS | EDIT_STYLE_READ_ONLY | EDIT_STYLE_FIELD);
    s.editRect = RECT{rc.left + s.leftMargin, rc.top + s.topMargin,
                      rc.right - (narrowRight ? s.rightMargin : 4 * s.rightMargin),
                      rc.bottom - s.bottomMargin};
    if (s.hasStrength)
        s.editRect.right -= s.rightMargin + (IsAuxDisplay() ? kStrengthWidthAux : kStrengthWidth);
    s.visibleWidth = s.editRect.right - s.editRect.left;
}

void ComputeTextY(EditState& s) {
    s.textY = (s.editRect.bottom - EditFontHeight() - s.editRect.top - 1) / 2 + s.topMargin;
}

void LayoutEdit(HWND window, EditState& s) {
    const int width = TextWidth(window, s, s.Len());
    const int old = s.textWidth;
    s.textWidth = std::max(s.visibleWidth, width);
    if (EditHas(window, EDIT_STYLE_RIGHT))
        s.scrollX += s.textWidth - old;
    else if (EditHas(window, EDIT_STYLE_CENTER))
        s.scrollX += (s.textWidth - old) >> 1;
    if (s.scrollX + s.visibleWidth > s.textWidth)
        s.scrollX = s.textWidth - s.visibleWidth;
    else if (s.scrollX < 0)
        s.scrollX = 0;
    const bool plainFlat = EditHas(window, EDIT_STYLE_FLAT) &&
                           !EditHas(window, EDIT_STYLE_DIGITS | EDIT_STYLE_READ_ONLY);
    if (width > s.visibleWidth)
        s.textOffset = plainFlat ? s.leftMargin + 2 : 0;
    else if (EditHas(window, EDIT_STYLE_RIGHT))
        s.textOffset = s.visibleWidth - width;
    else if (EditHas(window, EDIT_STYLE_CENTER))
        s.textOffset = (s.visibleWidth - width) >> 1;
    else
        s.textOffset = plainFlat ? s.leftMargin : 0;
}

int XOfPos(HWND window, const EditState& s, int pos) {
    return s.textOffset + TextWidth(window, s, pos);
}

namespace {

bool BringXIntoView(EditState& s, int x) {
    const int old = s.scrollX;
    if (x - s.scrollX > s.visibleWidth)
        s.scrollX = x - s.visibleWidth;
    else if (x < s.scrollX)
        s.scrollX = x;
    return s.scrollX != old;
}

} // namespace

bool BringIntoView(HWND window, EditState& s, int pos) {
    return BringXIntoView(s, XOfPos(window, s, pos));
}

// The caret's x is measured once: a move at the end of a long text costs one
// measure of the text before the caret.
void PlaceCaret(HWND window, EditState& s, bool repaintScroll) {
    const EditView before = ViewOf(s);
    const int caretX = XOfPos(window, s, s.caretPos);
    const bool scrolled = BringXIntoView(s, caretX);
    const int x = caretX - s.scrollX;
    if (x < 0 || x > s.visibleWidth)
        HideCaret(window);
    else if (!IsReadOnlyEdit(window))
        SetCaretPos(window, x + s.leftMargin, s.textY);
    if (scrolled && repaintScroll) MoveLine(window, s, before);
}

namespace {

// Whether the field's pixels may simply move with its line: under the text
// lies one plain fill (the framed field; a picture or the parent's background
// would move along), each character stands alone, and nothing beside the line
// (a hint, the strength strip, a corrected value) changes with it.
bool LineMovesByCopy(HWND window, const EditState& s) {
    if (EditHas(window, EDIT_STYLE_FLAT) || GetEditHostKind(window) != EDIT_HOST_NONE) return false;
    if (GetWindowExStyle(window) & (WEXSTYLE_TRANSPARENT | EDIT_EXSTYLE_SWATCH)) return false;
    if (s.hasHint || s.hasStrength || s.HasSelection()) return false;
    if (EditHas(window, EDIT_STYLE_DIGITS) && s.minValue >= 0 && s.maxValue >= 0) return false;
    return WidthsStandAlone(LineWidths(window, s));
}

} // namespace

bool FramedEdit(HWND window) {
    return !EditHas(window, EDIT_STYLE_FLAT) && GetEditHostKind(window) == EDIT_HOST_NONE &&
           !(GetWindowExStyle(window) & WEXSTYLE_TRANSPARENT);
}

namespace {

// A framed field's strips are marked without an erase of their own and the
// paint erases its whole update area once: a key that scrolls marks several
// strips, and each erase would take a DC and draw the frame's pieces again.
void InvalidateStrip(HWND window, EditState& s, const RECT& strip) {
    const bool framed = FramedEdit(window);
    if (framed) s.eraseAtPaint = true;
    InvalidateRect(window, &strip, framed ? FALSE : TRUE);
}

// Pixels still waiting for a paint are stale wherever a move of dx puts them.
void MoveStaleArea(HWND window, EditState& s, int dx) {
    RECT pending{};
    if (!GetUpdateRect(window, &pending) || IsRectEmpty(&pending)) return;
    pending.left += dx;
    pending.right += dx;
    if (IntersectRect(&pending, &pending, &s.editRect)) InvalidateStrip(window, s, pending);
}

} // namespace

bool MoveLine(HWND window, EditState& s, const EditView& before) {
    const int dx = (s.textOffset - s.scrollX) - (before.textOffset - before.scrollX);
    if (dx == 0) return true;
    const int move = s.pendingMove + dx;
    if (std::abs(move) >= s.visibleWidth || !LineMovesByCopy(window, s)) {
        s.pendingMove = 0;
        RepaintEdit(window);
        return false;
    }
    MoveStaleArea(window, s, dx);
    s.pendingMove = move;
    // The strip the moves so far leave uncovered; moves that cancel out leave
    // none.
    if (move != 0) {
        RECT strip = s.editRect;
        if (move < 0)
            strip.left = strip.right + move;
        else
            strip.right = strip.left + move;
        InvalidateStrip(window, s, strip);
    }
    return true;
}

void MovePendingLine(HWND window, EditState& s) {
    const int dx = std::exchange(s.pendingMove, 0);
    if (dx == 0) return;
    // What was marked since the last move is stale where the copy puts it.
    MoveStaleArea(window, s, dx);
    // The copy takes the caret off the screen first and puts it back after,
    // and marks the strips it leaves in each visible piece of the field.
    ScrollWindow(window, dx, 0, &s.editRect, nullptr);
}

void RepaintEdit(HWND window, bool erase) {
    InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
}

void RepaintEditRect(HWND window, const EditState& s) {
    InvalidateRect(window, &s.editRect, TRUE);
}

void RepaintEditChange(HWND window, EditState& s, int from, const EditView& before) {
    // A moved line, a hint that comes or goes, a value the paint may correct
    // or a strength strip beside the field: the whole field.
    const bool hint = s.hasHint && (before.empty || s.text.empty());
    const bool ranged = EditHas(window, EDIT_STYLE_DIGITS) && s.minValue >= 0 && s.maxValue >= 0;
    const EditWidths& w = LineWidths(window, s);
    if (hint || ranged || s.hasStrength || !WidthsStandAlone(w)) {
        RepaintEdit(window);
        return;
    }
    // A line that moved is copied to its new place first; what changed is
    // drawn over it below.
    if (!MoveLine(window, s, before)) return;
    // From the character before the change on, since a glyph may reach a
    // little into its neighbour's place.
    from = std::clamp(from, 0, s.Len());
    while (from > 0 && !w.start[size_t(from)])
        --from;
    if (from > 0) {
        --from;
        while (from > 0 && !w.start[size_t(from)])
            --from;
    }
    RECT strip = s.editRect;
    strip.left = std::max(strip.left, s.leftMargin + s.textOffset - s.scrollX + w.x[size_t(from)]);
    if (strip.left < strip.right) InvalidateStrip(window, s, strip);
}
