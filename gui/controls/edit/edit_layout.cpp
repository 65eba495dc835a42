// The edit's geometry: its font, measuring by whole characters, the line's
// layout, scrolling a position into view and placing the caret.
#include <algorithm>
#include <vector>

#include "base/display_model.h"
#include "gui/controls/edit/edit_internal.h"
#include "ov/gui.h"
#include "ov/caret.h"
#include "ov/dc.h"
#include "ov/mbtext.h"
#include "ov/paint.h"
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

std::string ShownText(HWND window, const EditState& s) {
    if (IsPasswordEdit(window))
        return std::string(s.text.size(), static_cast<char>(s.passwordChar));
    return s.text;
}

int TextWidth(HWND window, const EditState& s, int len) {
    len = std::clamp(len, 0, s.Len());
    if (len == 0) return 0;
    MeasureDC dc(window);
    if (!dc.ok()) return 0;
    SIZE size{};
    if (IsPasswordEdit(window)) {
        const std::string shown(static_cast<size_t>(len), static_cast<char>(s.passwordChar));
        GetTextExtent(dc, shown.data(), len, &size);
    } else {
        GetTextExtent(dc, s.text.data(), len, &size);
    }
    return size.cx;
}

int BytesWithin(HWND window, const EditState& s, int extent) {
    if (extent <= 0 || s.text.empty()) return 0;
    MeasureDC dc(window);
    if (!dc.ok()) return 0;
    const std::string shown = ShownText(window, s);
    int fit = 0;
    SIZE size{};
    const int bytes =
        GetTextExtentPoint(dc, shown.data(), s.Len(), extent, &fit, nullptr, nullptr, &size);
    return std::clamp(bytes, 0, s.Len());
}

int NextCharLen(HWND window, const EditState& s, int pos) {
    if (pos >= s.Len()) return 0;
    const int n = GetFirstMCharLen(EditFont(window), s.text.data() + pos, s.Len() - pos);
    return std::clamp(n, 1, s.Len() - pos);
}

int PrevCharLen(HWND window, const EditState& s, int pos) {
    if (pos <= 0) return 0;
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
    const bool narrowRight = EditHas(window, EDIT_STYLE_DIGITS | EDIT_STYLE_READ_ONLY);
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
void PlaceCaret(HWND window, EditState& s) {
    const int caretX = XOfPos(window, s, s.caretPos);
    const bool scrolled = BringXIntoView(s, caretX);
    const int x = caretX - s.scrollX;
    if (x < 0 || x > s.visibleWidth)
        HideCaret(window);
    else if (!IsReadOnlyEdit(window))
        SetCaretPos(window, x + s.leftMargin, s.textY);
    if (scrolled) RepaintEdit(window);
}

void RepaintEdit(HWND window, bool erase) {
    InvalidateRect(window, nullptr, erase ? TRUE : FALSE);
}

void RepaintEditRect(HWND window, const EditState& s) {
    InvalidateRect(window, &s.editRect, TRUE);
}
