// Three-part strips: a bitmap made of a start cap, a middle part and an end
// cap (a third of its length each) stretched along a box by repeating the
// middle, as the controls' look needs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "gui/gdi/bitmap_box.h"

namespace {

// Repeats laid into one bitmap at most this long, in pixels.
constexpr int kLongestRepeatRun = 8192;

// The calling thread's room for a strip's repeats, at least size bytes. Kept
// from strip to strip (grown, never given back), so that drawing a strip
// neither allocates nor clears memory that it then overwrites.
uint8_t* RepeatBuffer(size_t size) {
    thread_local std::unique_ptr<uint8_t[]> buffer;
    thread_local size_t capacity = 0;
    if (size > capacity) {
        buffer.reset(new uint8_t[size]);
        capacity = size;
    }
    return buffer.get();
}

// Pieces are given along the strip (position, length, source position) and
// placed across it by the strip's offsets. They are drawn together, in their
// order, when the strip ends or draws the whole bitmap.
class Strip {
  public:
    Strip(HDC dc, int x, int y, const Bitmap* b, bool vertical, int across, int length,
          int binaryAlpha)
        : dc_(dc), x_(x), y_(y), bitmap_(b), vertical_(vertical), binaryAlpha_(binaryAlpha) {
        const int size = int(vertical ? b->width : b->height);
        if (size < across) {
            offset_ = (across - size) / 2;
        } else {
            source_ = (size - across) / 2;
        }
        drawn_ = size - 2 * source_;
        full_ = size;
        // Only the part of the length the DC can show is laid out: a box far
        // wider than the screen costs what the screen shows of it.
        RECT seen;
        if (VisibleLogicalBound(dc, &seen)) {
            const int64_t start = vertical ? y : x;
            lo_ = int(std::clamp<int64_t>((vertical ? seen.top : seen.left) - start, 0, length));
            hi_ =
                int(std::clamp<int64_t>((vertical ? seen.bottom : seen.right) - start, 0, length));
        }
    }

    ~Strip() { Flush(); }
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    int SourceAcross() const { return source_; }
    // Whether the bitmap's rows are plain pixels that repeats can be laid from.
    bool Plain() const {
        return !(bitmap_->type & BITMAP_RUN_LENGTH) && !bitmap_->yuv_buffer &&
               bitmap_->bytes_per_pixel > 0;
    }
    // Whether [pos, pos + len) along the strip can show.
    bool Shows(int64_t pos, int64_t len) const { return pos < hi_ && pos + len > lo_; }
    // The part of the visible span from the repeat of unit that holds its
    // start, up to its end; false when nothing of it shows.
    bool SeenRepeats(int64_t from, int64_t to, int unit, int* first, int* end) const {
        if (from >= to || !Shows(from, to - from)) return false;
        if (from < lo_) from += (lo_ - from) / unit * unit;
        *first = int(from);
        *end = int(std::min<int64_t>(to, hi_));
        return true;
    }

    void Section(int pos, int len, int src) const {
        Piece(pos, len, src, offset_, drawn_, source_);
    }
    // At the box's own edge across, the bitmap's full size from its first
    // column or row.
    void EdgeSection(int pos, int len, int src) const { Piece(pos, len, src, 0, full_, 0); }
    // The unit-long part of the bitmap at src repeated along len from pos, the
    // last repeat cut short; at the box's edge across as EdgeSection places
    // its pieces when edge is set. The repeats are laid side by side into a
    // bitmap of their own and drawn as one part: a few wide rows to blend
    // instead of many a few pixels wide, with the same pixels.
    void Repeat(int pos, int len, int src, int unit, bool edge) const {
        if (len <= 0 || unit <= 0) return;
        // Repeats wholly outside what shows are left out; the first one kept
        // starts on a whole repeat, so every pixel takes the same source.
        int first = 0, end = 0;
        if (!SeenRepeats(pos, int64_t(pos) + len, unit, &first, &end)) return;
        pos = first;
        len = end - first;
        // Longer than any screen: the pieces, which the drawing clips, rather
        // than a bitmap of all of them.
        if (len <= unit || !Plain() || len > kLongestRepeatRun) {
            for (int k = 0; k < len; k += unit) {
                if (edge)
                    EdgeSection(pos + k, std::min(unit, len - k), src);
                else
                    Section(pos + k, std::min(unit, len - k), src);
            }
            return;
        }
        Flush();
        Bitmap tiled = *bitmap_;
        const size_t bpp = bitmap_->bytes_per_pixel;
        uint8_t* repeats = nullptr;
        if (vertical_) {
            tiled.height = uint32_t(len);
            repeats = RepeatBuffer(size_t(len) * tiled.pitch);
            for (int r = 0; r < len; ++r)
                memcpy(repeats + size_t(r) * tiled.pitch,
                       bitmap_->bits + size_t(src + r % unit) * bitmap_->pitch, tiled.pitch);
        } else {
            tiled.width = uint32_t(len);
            tiled.pitch = uint32_t((size_t(len) * bpp + 3) & ~size_t(3));
            repeats = RepeatBuffer(size_t(bitmap_->height) * tiled.pitch);
            const size_t unitBytes = size_t(unit) * bpp, rowBytes = size_t(len) * bpp;
            for (uint32_t y = 0; y < bitmap_->height; ++y) {
                uint8_t* row = repeats + size_t(y) * tiled.pitch;
                memcpy(row, bitmap_->bits + size_t(y) * bitmap_->pitch + size_t(src) * bpp,
                       unitBytes);
                // Each copy doubles what the row holds.
                for (size_t have = unitBytes; have < rowBytes; have *= 2)
                    memcpy(row + have, row, std::min(have, rowBytes - have));
            }
        }
        tiled.bits = repeats;
        const int off = edge ? 0 : offset_, drawn = edge ? full_ : drawn_;
        const int across = edge ? 0 : source_;
        const BitmapSection part = vertical_
                                       ? BitmapSection{x_ + off, y_ + pos, drawn, len, across, 0}
                                       : BitmapSection{x_ + pos, y_ + off, len, drawn, 0, across};
        if (drawn > 0) DrawBitmapSections(dc_, &tiled, &part, 1, binaryAlpha_);
    }
    // The whole bitmap at its own size.
    void Whole(int pos) const {
        if (!Shows(pos, vertical_ ? bitmap_->height : bitmap_->width)) return;
        Flush();
        if (vertical_)
            FillBoxWithBitmapEx(dc_, x_, y_ + pos, 0, 0, bitmap_, binaryAlpha_);
        else
            FillBoxWithBitmapEx(dc_, x_ + pos, y_, 0, 0, bitmap_, binaryAlpha_);
    }

  private:
    void Piece(int pos, int len, int src, int off, int drawn, int srcAcross) const {
        if (len <= 0 || drawn <= 0 || !Shows(pos, len)) return;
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
    // The span along the strip the DC can show (none when it shows nothing).
    int lo_ = 0, hi_ = 0;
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
    const Strip strip(dc, x, y, bitmap, vertical != 0, across, length, binaryAlpha);
    const int t = int(vertical ? bitmap->height : bitmap->width);
    const int u = t / 3;
    const int L = length;

    if (u == 0 || t % 3 != 0) {
        const int n = L / t;
        int first = 0, end = 0;
        if (n > 1 && strip.SourceAcross() == 0 && strip.Plain()) {
            // Whole bitmaps side by side: laid into one and drawn once, the
            // same pixels as each drawn at its place.
            strip.Repeat(0, n * t, 0, t, true);
        } else if (strip.SeenRepeats(0, int64_t(n) * t, t, &first, &end)) {
            for (int k = first / t; k < n && int64_t(k) * t < end; ++k) {
                if (strip.SourceAcross() == 0)
                    strip.Whole(k * t);
                else
                    strip.Section(k * t, t, 0);
            }
        }
        if (L % t) strip.Section(n * t, L % t, 0);
        return 1;
    }
    const int twoThirds = 2 * t / 3;
    if (L < twoThirds || (!startCap && !endCap)) {
        strip.Repeat(0, L, u, u, false);
        return 1;
    }
    if (startCap && !endCap) {
        strip.Section(0, u, 0);
        strip.Repeat(u, L - u, u, u, false);
        return 1;
    }
    if (!startCap) {
        strip.Repeat(0, L - u, u, u, false);
        strip.Section(L - u, u, twoThirds);
        return 1;
    }
    // Both caps; a vertical strip draws these at its own left edge.
    if (vertical) {
        strip.EdgeSection(0, u, 0);
        strip.Repeat(u, L - twoThirds, u, u, true);
        strip.EdgeSection(L - u, u, twoThirds);
    } else {
        strip.Section(0, u, 0);
        strip.Repeat(u, L - twoThirds, u, u, false);
        strip.Section(L - u, u, twoThirds);
    }
    return 1;
}
