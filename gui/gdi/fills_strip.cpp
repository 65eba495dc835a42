// Three-part strips: a bitmap made of a start cap, a middle part and an end
// cap (a third of its length each) stretched along a box by repeating the
// middle, as the controls' look needs.
#include <vector>

#include "gui/gdi/bitmap_box.h"

namespace {

// Pieces are given along the strip (position, length, source position) and
// placed across it by the strip's offsets. They are drawn together, in their
// order, when the strip ends or draws the whole bitmap.
class Strip {
  public:
    Strip(HDC dc, int x, int y, const Bitmap* b, bool vertical, int across, int binaryAlpha)
        : dc_(dc), x_(x), y_(y), bitmap_(b), vertical_(vertical), binaryAlpha_(binaryAlpha) {
        const int size = int(vertical ? b->width : b->height);
        if (size < across) {
            offset_ = (across - size) / 2;
        } else {
            source_ = (size - across) / 2;
        }
        drawn_ = size - 2 * source_;
        full_ = size;
    }

    ~Strip() { Flush(); }
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    int SourceAcross() const { return source_; }

    void Section(int pos, int len, int src) const {
        Piece(pos, len, src, offset_, drawn_, source_);
    }
    // At the box's own edge across, the bitmap's full size from its first
    // column or row.
    void EdgeSection(int pos, int len, int src) const { Piece(pos, len, src, 0, full_, 0); }
    // The whole bitmap at its own size.
    void Whole(int pos) const {
        Flush();
        if (vertical_)
            FillBoxWithBitmapEx(dc_, x_, y_ + pos, 0, 0, bitmap_, binaryAlpha_);
        else
            FillBoxWithBitmapEx(dc_, x_ + pos, y_, 0, 0, bitmap_, binaryAlpha_);
    }

  private:
    void Piece(int pos, int len, int src, int off, int drawn, int srcAcross) const {
        if (len <= 0 || drawn <= 0) return;
        if (vertical_)
            pieces_.push_back({x_ + off, y_ + pos, drawn, len, srcAcross, src});
        else
            pieces_.push_back({x_ + pos, y_ + off, len, drawn, src, srcAcross});
    }

    void Flush() const {
        DrawBitmapSections(dc_, bitmap_, pieces_.data(), int(pieces_.size()), binaryAlpha_);
        pieces_.clear();
    }

    HDC dc_;
    int x_, y_;
    const Bitmap* bitmap_;
    bool vertical_;
    int binaryAlpha_;
    int offset_ = 0;
    int source_ = 0;
    int drawn_ = 0;
    int full_ = 0;
    mutable std::vector<BitmapSection> pieces_;
};

} // namespace

extern "C" int FillBoxWithBitampCombineEx(HDC dc, int x, int y, int width, int height,
                                          const Bitmap* bitmap, int startCap, int endCap,
                                          int vertical, int binaryAlpha) {
    const int length = vertical ? height : width;
    if (length <= 0) return 0;
    if (!bitmap || !bitmap->bits || bitmap->width == 0 || bitmap->height == 0 ||
        bitmap->width > INT32_MAX || bitmap->height > INT32_MAX)
        return 1;
    int across = vertical ? width : height;
    if (across <= 0) across = int(vertical ? bitmap->width : bitmap->height);
    const Strip strip(dc, x, y, bitmap, vertical != 0, across, binaryAlpha);
    const int t = int(vertical ? bitmap->height : bitmap->width);
    const int u = t / 3;
    const int L = length;

    if (u == 0 || t % 3 != 0) {
        const int n = L / t;
        for (int k = 0; k < n; ++k) {
            if (strip.SourceAcross() == 0)
                strip.Whole(k * t);
            else
                strip.Section(k * t, t, 0);
        }
        if (L % t) strip.Section(n * t, L % t, 0);
        return 1;
    }
    const int twoThirds = 2 * t / 3;
    if (L < twoThirds || (!startCap && !endCap)) {
        const int n = L / u;
        for (int k = 0; k < n; ++k)
            strip.Section(k * u, u, u);
        if (L % u) strip.Section(n * u, L % u, u);
        return 1;
    }
    if (startCap && !endCap) {
        strip.Section(0, u, 0);
        const int m = (L - u) / u;
        for (int k = 1; k <= m; ++k)
            strip.Section(k * u, u, u);
        if ((L - u) % u) strip.Section((m + 1) * u, (L - u) % u, u);
        return 1;
    }
    if (!startCap) {
        const int m = (L - u) / u;
        for (int k = 0; k < m; ++k)
            strip.Section(k * u, u, u);
        if ((L - u) % u) strip.Section(m * u, (L - u) % u, u);
        strip.Section(L - u, u, twoThirds);
        return 1;
    }
    // Both caps; a vertical strip draws these at its own left edge.
    auto piece = [&](int pos, int len, int src) {
        if (vertical)
            strip.EdgeSection(pos, len, src);
        else
            strip.Section(pos, len, src);
    };
    piece(0, u, 0);
    const int m = (L - twoThirds) / u;
    for (int k = 1; k <= m; ++k)
        piece(k * u, u, u);
    if ((L - twoThirds) % u) piece((m + 1) * u, (L - twoThirds) % u, u);
    piece(L - u, u, twoThirds);
    return 1;
}
