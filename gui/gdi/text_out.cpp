// Drawing text at a point: one line, tabbed lines, and lines with tab stops;
// the last text position.
#include <algorithm>

#include "gui/gdi/text_layout.h"

namespace {

// Logical width of a device width under the DC's mapping mode.
int LogicalWidth(const DeviceContext* dc, int width) {
    if (dc->kind == kKindScreenDC || dc->attr[DC_ATTR_MAP_MODE] == 0 || dc->viewportExtent.x == 0)
        return width;
    return int(int64_t(width) * dc->windowExtent.x / dc->viewportExtent.x);
}

// Draws under the window's clip lock, from the device rectangle; a window
// whose clip region cannot be made valid draws nothing.
template <typename Core>
void DrawAt(HDC handle, int x, int y, const char* text, int len, Core core) {
    DCClipScope scope(handle);
    DeviceContext* dc = scope.get();
    if (!dc) return;
    LogicalToDevice(dc, &x, &y);
    dc->outputRect = dc->devRect;
    core(dc, x, y, text, len);
}

// The next tab position strictly beyond `end`: the stops in order from the
// origin, then the default step. Steps below 1 count as 1, so it always ends.
struct TabRuler {
    const int* stops;
    int count;
    int step;
    int next; // index of the next stop
    int64_t position;

    void Advance() {
        const int s = next < count ? stops[next++] : step;
        position += std::max(s, 1);
    }
    void Beyond(int64_t end) {
        while (position <= end && next < count)
            Advance();
        if (position <= end) {
            const int s = std::max(step, 1);
            position += (end - position) / s * s + s;
        }
    }
};

} // namespace

int TextTabWidth(LogFont* font, int chars) {
    DevFont* sbc = font->sbc_devfont;
    return sbc->font_ops->average_width(font, sbc) * chars;
}

extern "C" {

void GetLastTextOutPos(HDC handle, POINT* pt) {
    const DeviceContext* dc = DCFromHandle(handle);
    if (dc && pt) *pt = dc->lastTextPos;
}

int TextOutLen(HDC handle, int x, int y, const char* text, int len) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !dc->font || !text || len == 0) return 0;
    len = ResolveTextLength(text, len);
    SIZE size;
    ComputeTextExtent(dc->font, dc, text, len, &size);
    dc->lastTextPos = POINT{x + LogicalWidth(dc, size.cx), y};
    DrawAt(handle, x, y, text, len, TextOutCore);
    return size.cx;
}

int TabbedTextOutLen(HDC handle, int x, int y, const char* text, int len) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !dc->font || !text || len == 0) return 0;
    len = ResolveTextLength(text, len);
    const int tabWidth = TextTabWidth(dc->font, int(dc->attr[DC_ATTR_TAB_STOP]));
    POINT last = {x, y};
    LogicalToDevice(dc, &last.x, &last.y);
    SIZE size;
    ComputeTabbedTextExtent(dc->font, dc, tabWidth, text, len, &size, &last);
    DeviceToLogical(dc, &last.x, &last.y);
    dc->lastTextPos = last;
    DrawAt(handle, x, y, text, len, TabbedTextOutCore);
    return size.cx;
}

int TabbedTextOutEx(HDC handle, int x, int y, const char* text, int len, int nrTabs,
                    const int* tabStops, int tabOrigin) {
    DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !dc->font || !text || len == 0) return 0;
    len = ResolveTextLength(text, len);
    LogFont* font = dc->font;
    if (!tabStops) nrTabs = 0;
    nrTabs = std::max(nrTabs, 0);
    const int step =
        nrTabs > 0 ? tabStops[nrTabs - 1] : TextTabWidth(font, int(dc->attr[DC_ATTR_TAB_STOP]));
    const int lineHeight = TextLineHeight(dc, font);
    y += int(dc->attr[DC_ATTR_ALINE_EXTRA]);

    int64_t widest = x;
    int pos = 0;
    while (pos < len) {
        int lineEnd = pos;
        while (lineEnd < len && text[lineEnd] != '\n')
            ++lineEnd;
        TabRuler ruler{tabStops, nrTabs, step, 0, tabOrigin};
        ruler.Advance();
        int64_t pen = x, end = x;
        for (int seg = pos; seg < lineEnd;) {
            int segEnd = seg;
            while (segEnd < lineEnd && text[segEnd] != '\t')
                ++segEnd;
            int tabs = 0;
            while (segEnd + tabs < lineEnd && text[segEnd + tabs] == '\t')
                ++tabs;
            const int width = TextOutLen(handle, int(pen), y, text + seg, segEnd - seg);
            ruler.Beyond(pen + width);
            for (int k = 1; k < tabs; ++k)
                ruler.Advance();
            pen = end = ruler.position;
            seg = segEnd + tabs;
        }
        widest = std::max(widest, end);
        // A run of line feeds moves down as many lines.
        int feeds = 0;
        while (lineEnd + feeds < len && text[lineEnd + feeds] == '\n')
            ++feeds;
        y += lineHeight * feeds;
        pos = lineEnd + feeds;
    }
    return int(std::clamp<int64_t>(widest - x, INT32_MIN, INT32_MAX));
}

} // extern "C"
