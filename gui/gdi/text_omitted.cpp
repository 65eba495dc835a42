// Texts shortened to a width: the head that fits followed by "...".
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gui/gdi/text_layout.h"
#include "ov/mbtext.h"

namespace {

constexpr char kEllipsis[] = "...";
// Leaves out the terminating NUL, which has to be added wherever a buffer is sized or the dots are
// copied with their end.
constexpr int kEllipsisLen = 3;
// The first character is measured from at most this many bytes.
constexpr int kLongestChar = 7;

// The buffers come from malloc, so they must go back through free and not the default delete.
struct FreeDeleter {
    void operator()(void* p) const { free(p); }
};
template <typename T> using Owned = std::unique_ptr<T, FreeDeleter>;

int Width(LogFont* font, const DeviceContext* dc, const char* text, int len) {
    SIZE size;
    ComputeTextExtent(font, dc, text, len, &size);
    return size.cx;
}

// Draws what fits in maxExtent with `draw` (text, length); 0 when nothing fits.
template <typename Draw>
int DrawOmitted(HDC handle, const char* text, int len, int maxExtent, Draw draw) {
    const DeviceContext* dc = DCFromHandle(handle);
    if (!dc || !dc->font || !text) return 0;
    LogFont* font = dc->font;
    len = ResolveTextLength(text, len);
    // Text that fits is drawn from the caller's own pointer, with no copy made.
    if (Width(font, dc, text, len) <= maxExtent) return draw(text, len);

    // The smaller of the two lengths keeps the character lookup from reading past the end of a
    // short text.
    const int first = GetFirstMCharLen(font, text, std::min(len, kLongestChar));
    const int f = Width(font, dc, text, first);
    const int d = Width(font, dc, kEllipsis, kEllipsisLen);
    // Room for the first character and the dots means the head below is not empty: with maxExtent
    // 50, dots 12 and a first character of 8, 20 fits and the head gets 38.
    if (f + d <= maxExtent) {
        // One entry per byte is enough, since a character takes at least one byte.
        Owned<int> positions(static_cast<int*>(malloc(sizeof(int) * size_t(len))));
        Owned<int> xs(static_cast<int*>(malloc(sizeof(int) * size_t(len))));
        if (!positions || !xs) return 0;
        int count = 0;
        SIZE size;
        const int n = ComputeTextExtentPoint(font, dc, false, 0, text, len, maxExtent - d, &count,
                                             positions.get(), xs.get(), &size);
        // Holds the head, the dots and a NUL: a head of 5 bytes needs 9.
        Owned<char> shortened(static_cast<char*>(malloc(size_t(n) + kEllipsisLen + 1)));
        if (!shortened) return 0;
        memcpy(shortened.get(), text, size_t(n));
        memcpy(shortened.get() + n, kEllipsis, kEllipsisLen + 1);
        // The length passed leaves out the NUL. The buffer is freed on return, so draw must be
        // finished with the pointer by then.
        return draw(shortened.get(), n + kEllipsisLen);
    }
    // "..." alone when it fits; nothing at all otherwise.
    if (d > maxExtent) return 0;
    return draw(kEllipsis, kEllipsisLen);
}

} // namespace

extern "C" {

int TextOutOmitted(HDC handle, int x, int y, const char* text, int len, int maxExtent) {
    return DrawOmitted(handle, text, len, maxExtent,
                       [&](const char* t, int n) { return TextOutLen(handle, x, y, t, n); });
}

// The fit is judged against maxExtent alone; the width of rc plays no part in where the text is
// cut.
int DrawTextOmitted(HDC handle, const char* text, int len, RECT* rc, UINT format, int maxExtent) {
    return DrawOmitted(handle, text, len, maxExtent, [&](const char* t, int n) {
        return DrawTextEx2(handle, t, n, rc, 0, format, nullptr);
    });
}

} // extern "C"
