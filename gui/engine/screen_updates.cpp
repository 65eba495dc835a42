// The pending list of changed screen rectangles and its flushes. Every glyph,
// line and fill marks a rectangle; presenting each one on its own made the
// host copy and show hundreds of tiny pieces per page, each a round trip to
// the host thread. Marks now merge into a few boxes that reach the host
// together.
#include "gui/engine/screen_updates.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "base/clock.h"
#include "host/host_window.h"

namespace {

struct Box {
    int left, top, right, bottom; // right and bottom excluded
};

long long Area(const Box& b) {
    return 1LL * (b.right - b.left) * (b.bottom - b.top);
}

Box Union(const Box& a, const Box& b) {
    return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

bool Contains(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Area a merge would show that neither box changed.
long long Waste(const Box& a, const Box& b) {
    return Area(Union(a, b)) - Area(a) - Area(b);
}

// A few boxes; a new one joins a box when that costs no extra area (touching
// glyphs of one line, overlapping fills), and when the list is full the two
// boxes whose merge wastes least become one.
class PendingBoxes {
  public:
    void Add(Box b) {
        for (int i = 0; i < count_;) {
            if (Contains(boxes_[i], b)) return;
            if (Waste(boxes_[i], b) <= 0) {
                b = Union(boxes_[i], b);
                boxes_[i] = boxes_[--count_];
                i = 0;
                continue;
            }
            ++i;
        }
        if (count_ < kScreenUpdateBoxes) {
            boxes_[count_++] = b;
            return;
        }
        // The full list plus b: merge the cheapest pair.
        Box all[kScreenUpdateBoxes + 1];
        std::copy(boxes_, boxes_ + count_, all);
        all[count_] = b;
        const int n = count_ + 1;
        int bestI = 0, bestJ = 1;
        long long best = Waste(all[0], all[1]);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (const long long w = Waste(all[i], all[j]); w < best) {
                    best = w;
                    bestI = i;
                    bestJ = j;
                }
        all[bestI] = Union(all[bestI], all[bestJ]);
        all[bestJ] = all[n - 1];
        std::copy(all, all + kScreenUpdateBoxes, boxes_);
    }
    // The box of most area (none: an empty one).
    Box Largest() const {
        Box best{0, 0, 0, 0};
        for (int i = 0; i < count_; ++i)
            if (Area(boxes_[i]) > Area(best)) best = boxes_[i];
        return best;
    }
    int Take(Box* out) {
        const int n = count_;
        std::copy(boxes_, boxes_ + n, out);
        count_ = 0;
        return n;
    }

  private:
    Box boxes_[kScreenUpdateBoxes];
    int count_ = 0;
};

// Main display, auxiliary display.
std::mutex g_screenLocks[2];

// Innermost: taken under the screen lock when drawing marks.
std::mutex g_listLock;
PendingBoxes g_pending;
std::atomic<bool> g_anyPending{false};
// The largest pending box, packed four coordinates of 16 bits (0: none);
// set under g_listLock, read without it by drawing that holds the main
// screen lock. Boxes only grow until a flush takes them.
std::atomic<uint64_t> g_largestPending{0};

uint64_t Pack(const Box& b) {
    const bool fits = b.left >= 0 && b.top >= 0 && b.right <= 0xFFFF && b.bottom <= 0xFFFF;
    if (!fits || b.right <= b.left || b.bottom <= b.top) return 0;
    return uint64_t(b.left) | uint64_t(b.top) << 16 | uint64_t(b.right) << 32 |
           uint64_t(b.bottom) << 48;
}

Box Unpack(uint64_t v) {
    return Box{int(v & 0xFFFF), int(v >> 16 & 0xFFFF), int(v >> 32 & 0xFFFF), int(v >> 48)};
}
// When the list last went from empty to not empty (under g_listLock), on
// the process clock.
int64_t g_firstMark = 0;
// When the last present went to the host, on the process clock.
std::atomic<int64_t> g_lastPresent{std::numeric_limits<int64_t>::min() / 2};
Box g_screen{0, 0, 0, 0};

// The buffer the host shows, the pointer is composed from (under the main
// screen lock).
uint8_t* g_frame = nullptr;
int g_framePitch = 0, g_frameWidth = 0, g_frameHeight = 0;

// The pointer: its image and place. Taken before g_listLock (a change marks
// its boxes), and by a flush under the screen lock.
struct PointerState {
    bool shown = false;
    int x = 0, y = 0;
    uint32_t andBits[kScreenCursorSize * kScreenCursorSize];
    uint32_t xorBits[kScreenCursorSize * kScreenCursorSize];
};
std::mutex g_pointerLock;
PointerState g_pointer;

Box PointerBox(int x, int y) {
    return Box{x, y, x + kScreenCursorSize, y + kScreenCursorSize};
}

bool Meets(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The pieces of b outside cut, at most four: the bands above and below it,
// then the parts beside it.
int Subtract(const Box& b, const Box& cut, Box* out) {
    if (!Meets(b, cut)) {
        out[0] = b;
        return 1;
    }
    int n = 0;
    if (cut.top > b.top) out[n++] = Box{b.left, b.top, b.right, cut.top};
    if (cut.bottom < b.bottom) out[n++] = Box{b.left, cut.bottom, b.right, b.bottom};
    const int top = std::max(b.top, cut.top), bottom = std::min(b.bottom, cut.bottom);
    if (cut.left > b.left) out[n++] = Box{b.left, top, cut.left, bottom};
    if (cut.right < b.right) out[n++] = Box{cut.right, top, b.right, bottom};
    return n;
}

// The same area as boxes, in boxes that do not overlap: each box less what
// the earlier ones hold, so that a present copies no pixel twice (crossing
// boxes do not merge, as their joint box would add more than they share).
std::vector<Box> Disjoint(const Box* boxes, int count) {
    std::vector<Box> out;
    for (int i = 0; i < count; ++i) {
        std::vector<Box> parts{boxes[i]};
        for (const Box& earlier : out) {
            std::vector<Box> left;
            for (const Box& part : parts) {
                Box pieces[4];
                const int n = Subtract(part, earlier, pieces);
                left.insert(left.end(), pieces, pieces + n);
            }
            parts.swap(left);
        }
        out.insert(out.end(), parts.begin(), parts.end());
    }
    return out;
}

// The pointer over the frame's pixels under its box; false when no pointer
// shows in the boxes presented. Screen lock held.
bool ComposePointer(const Box* presented, int count, uint32_t* out, ov_host::Rect* box) {
    std::lock_guard guard(g_pointerLock);
    if (!g_pointer.shown || !g_frame) return false;
    const Box pointer = PointerBox(g_pointer.x, g_pointer.y);
    if (std::none_of(presented, presented + count, [&](const Box& b) { return Meets(b, pointer); }))
        return false;
    *box = ov_host::Rect{g_pointer.x, g_pointer.y, kScreenCursorSize, kScreenCursorSize};
    for (int row = 0; row < kScreenCursorSize; ++row) {
        const int y = g_pointer.y + row;
        for (int col = 0; col < kScreenCursorSize; ++col) {
            const int x = g_pointer.x + col;
            const int i = row * kScreenCursorSize + col;
            uint32_t under = 0;
            if (x >= 0 && y >= 0 && x < g_frameWidth && y < g_frameHeight)
                memcpy(&under, g_frame + static_cast<size_t>(y) * g_framePitch + size_t(x) * 4, 4);
            out[i] = (under & g_pointer.andBits[i]) ^ g_pointer.xorBits[i];
        }
    }
    return true;
}

struct Ticker {
    std::mutex lock;
    std::condition_variable changed;
    bool running = false;
    bool stop = false;
    int periodMs = kScreenUpdateTickMs;
    // When a paint round left for the tick is due (kClockNever: none).
    int64_t paceDue = kClockNever;
    pthread_t thread{};
};

Ticker& Tick() {
    // Lives until the process ends, like the thread it describes.
    static Ticker* ticker = new Ticker;
    return *ticker;
}

// List lock held.
void AddPending(const Box& b) {
    if (!g_anyPending.load()) g_firstMark = ClockNow();
    g_pending.Add(b);
    g_anyPending = true;
    g_largestPending.store(Pack(g_pending.Largest()), std::memory_order_relaxed);
}

void MarkWholeScreen() {
    std::lock_guard guard(g_listLock);
    if (g_screen.right <= 0 || g_screen.bottom <= 0) return;
    AddPending(g_screen);
}

// When the tick presents what is pending: one period after the first mark,
// so that a paint shorter than that is presented by its own end alone.
bool PendingDue(int64_t* due, int periodMs) {
    std::lock_guard guard(g_listLock);
    if (!g_anyPending.load()) return false;
    *due = g_firstMark + periodMs;
    return true;
}

void* TickLoop(void*) {
    const ClockThread timed;
    Ticker& t = Tick();
    std::unique_lock lk(t.lock);
    while (!t.stop) {
        const int period = t.periodMs;
        const int64_t pace = t.paceDue;
        // Waits on the process clock end early when the tick changes or stops,
        // or a paint round is left to it.
        const auto changed = [&t, period, pace] {
            return t.stop || t.periodMs != period || t.paceDue != pace;
        };
        if (period <= 0) {
            ClockWaitUntil(lk, t.changed, kClockNever, changed);
            continue;
        }
        lk.unlock();
        if (ov_host::TakeWholeFrameRequest()) MarkWholeScreen();
        lk.lock();
        int64_t due = 0;
        if (!PendingDue(&due, period)) {
            // Idle: look again a period later (an expose may ask meanwhile).
            t.paceDue = kClockNever;
            ClockWaitUntil(lk, t.changed, ClockNow() + period, changed);
            continue;
        }
        if (ov_host::HostSurfaceComing()) {
            // What was drawn while the window comes up waits for it and is
            // then shown by its first present (the marks date from the
            // screen's clear, whose due is mostly past by then).
            lk.unlock();
            ov_host::AwaitHostSurface();
            lk.lock();
            continue;
        }
        due = std::min(due, t.paceDue);
        if (ClockNow() < due) {
            ClockWaitUntil(lk, t.changed, due, changed);
            continue;
        }
        t.paceDue = kClockNever;
        lk.unlock();
        FlushScreenUpdates();
        lk.lock();
    }
    return nullptr;
}

} // namespace

std::mutex& ScreenLockOfSlot(int slot) {
    return g_screenLocks[slot == 0 ? 0 : 1];
}

void MarkScreenUpdate(const SurfaceRect* rects, int count) {
    std::lock_guard guard(g_listLock);
    for (int i = 0; i < count; ++i) {
        const SurfaceRect& r = rects[i];
        if (r.w <= 0 || r.h <= 0) continue;
        AddPending(Box{r.x, r.y, r.x + r.w, r.y + r.h});
    }
}

bool PendingCovers(const SurfaceRect& rect) {
    const uint64_t largest = g_largestPending.load(std::memory_order_relaxed);
    return largest != 0 &&
           Contains(Unpack(largest), Box{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h});
}

void FlushScreenUpdates() {
    if (!g_anyPending.load()) return;
    // While the host window is being made, what is pending stays pending
    // (the first present after it came shows it all), and no drawing waits
    // on the screen lock for the window meanwhile; nor for its first surface.
    if (ov_host::HostWindowStarting()) return;
    ov_host::AwaitHostSurface();
    std::lock_guard screen(g_screenLocks[0]);
    Box boxes[kScreenUpdateBoxes];
    int n = 0;
    {
        std::lock_guard guard(g_listLock);
        n = g_pending.Take(boxes);
        g_anyPending = false;
        g_largestPending.store(0, std::memory_order_relaxed);
    }
    if (n == 0) return;
    // Boxes that overlap more than their joint box adds (a page's whole
    // erase and what was drawn on it) are copied once, as that box.
    Box joint = boxes[0];
    long long apart = 0;
    for (int i = 0; i < n; ++i) {
        joint = Union(joint, boxes[i]);
        apart += Area(boxes[i]);
    }
    if (n > 1 && Area(joint) <= apart) {
        boxes[0] = joint;
        n = 1;
    }
    const std::vector<Box> shown = Disjoint(boxes, n);
    std::vector<ov_host::Rect> rects;
    rects.reserve(shown.size());
    for (const Box& b : shown)
        rects.push_back(ov_host::Rect{b.left, b.top, b.right - b.left, b.bottom - b.top});
    uint32_t pointer[kScreenCursorSize * kScreenCursorSize];
    ov_host::Overlay overlay{{0, 0, 0, 0}, pointer};
    const bool withPointer = ComposePointer(shown.data(), int(shown.size()), pointer, &overlay.box);
    // Synchronous: the host copies while the screen lock keeps drawing out.
    ov_host::Present(rects.data(), int(rects.size()), withPointer ? &overlay : nullptr);
    g_lastPresent = ClockNow();
}

void SettleScreenUpdates() {
    FlushScreenUpdates();
    // The tick may have taken the list and not yet presented it, which left
    // nothing pending above: its present ends before it frees the screen lock.
    std::lock_guard screen(g_screenLocks[0]);
}

void PresentPaintRound() {
    // A present costs a round trip to the host thread and a copy of every
    // changed row: rounds right after one are left to the tick. So are rounds
    // while the window comes up: the tick shows them all with the window's
    // first present, and the painting thread goes on meanwhile (the rounds
    // that follow, such as a dialog opened over the first screen, then join
    // that present instead of following it).
    {
        Ticker& t = Tick();
        std::lock_guard guard(t.lock);
        if (t.running && t.periodMs > 0 && ov_host::HostSurfaceComing()) return;
        const int64_t last = g_lastPresent.load();
        if (t.running && t.periodMs > 0 && ClockNow() - last < kScreenPaintPaceMs) {
            if (t.paceDue == kClockNever) {
                t.paceDue = last + kScreenPaintPaceMs;
                t.changed.notify_all();
            }
            return;
        }
    }
    FlushScreenUpdates();
}

void SetScreenCursor(const ScreenCursor* cursor) {
    std::lock_guard guard(g_pointerLock);
    PointerState& p = g_pointer;
    const bool wasShown = p.shown;
    const Box before = PointerBox(p.x, p.y);
    bool changed = !cursor != !wasShown;
    if (cursor) {
        changed = changed || cursor->x != p.x || cursor->y != p.y;
        for (int row = 0; row < kScreenCursorSize; ++row) {
            const size_t from = size_t(row) * cursor->pitch;
            uint32_t* andRow = p.andBits + row * kScreenCursorSize;
            uint32_t* xorRow = p.xorBits + row * kScreenCursorSize;
            constexpr size_t kRowBytes = kScreenCursorSize * 4;
            if (memcmp(andRow, cursor->andBits + from, kRowBytes) != 0 ||
                memcmp(xorRow, cursor->xorBits + from, kRowBytes) != 0) {
                changed = true;
                memcpy(andRow, cursor->andBits + from, kRowBytes);
                memcpy(xorRow, cursor->xorBits + from, kRowBytes);
            }
        }
        p.x = cursor->x;
        p.y = cursor->y;
    }
    p.shown = cursor != nullptr;
    if (!changed) return;
    std::lock_guard list(g_listLock);
    const auto mark = [](const Box& b) {
        const Box cut{std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, g_screen.right),
                      std::min(b.bottom, g_screen.bottom)};
        if (cut.right > cut.left && cut.bottom > cut.top) AddPending(cut);
    };
    if (wasShown) mark(before);
    if (p.shown) mark(PointerBox(p.x, p.y));
}

void StartScreenUpdates(uint8_t* frame, int pitch, int width, int height) {
    {
        std::lock_guard screen(g_screenLocks[0]);
        g_frame = frame;
        g_framePitch = pitch;
        g_frameWidth = width;
        g_frameHeight = height;
    }
    {
        std::lock_guard guard(g_listLock);
        g_screen = Box{0, 0, width, height};
    }
    ov_host::SetFrameClient(SettleScreenUpdates);
    Ticker& t = Tick();
    std::lock_guard guard(t.lock);
    if (t.running) return;
    t.stop = false;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    t.running = pthread_create(&t.thread, &attr, TickLoop, nullptr) == 0;
    pthread_attr_destroy(&attr);
}

void StopScreenUpdates() {
    Ticker& t = Tick();
    bool join = false;
    {
        std::lock_guard guard(t.lock);
        join = t.running;
        t.stop = true;
        t.running = false;
        t.changed.notify_all();
    }
    if (join) pthread_join(t.thread, nullptr);
    FlushScreenUpdates();
    ov_host::SetFrameClient(nullptr);
    std::lock_guard screen(g_screenLocks[0]);
    g_frame = nullptr;
}

int SetScreenUpdateTick(int milliseconds) {
    Ticker& t = Tick();
    std::lock_guard guard(t.lock);
    const int previous = t.periodMs;
    t.periodMs = std::max(milliseconds, 0);
    t.changed.notify_all();
    return previous;
}
