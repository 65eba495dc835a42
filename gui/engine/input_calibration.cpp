// Mouse calibration: four affine transforms, each solved from two corners and
// the centre, averaged into the pointer transform the cursor applies.
#include <array>
#include <cstdint>
#include <mutex>

#include "gui/engine/input_engine.h"
#include "ov/input.h"

namespace {

// 1024 x = a X + b Y + c, 1024 y = d X + e Y + f for an engine point (X, Y).
struct Affine {
    int64_t a, b, c, d, e, f;
};

// Guards the transforms and the current transform: the cursor applies it on
// the event thread while a calibration may replace it.
std::mutex g_transformLock;
std::array<Affine, 4> g_transforms;
PointerTransform g_transform = nullptr;

// Solves one coordinate of the transform; false for collinear device points.
bool SolveAxis(const POINT p[3], const int64_t q[3], int64_t* a, int64_t* b, int64_t* c) {
    const int64_t dx1 = p[0].x - p[1].x, dx2 = p[1].x - p[2].x;
    const int64_t dy1 = p[0].y - p[1].y, dy2 = p[1].y - p[2].y;
    const int64_t det = dx1 * dy2 - dx2 * dy1;
    if (det == 0) return false;
    *a = (dy2 * (q[0] - q[1]) - dy1 * (q[1] - q[2])) * 1024 / det;
    *b = (dx2 * (q[0] - q[1]) - dx1 * (q[1] - q[2])) * 1024 / -det;
    *c = q[0] * 1024 - *b * p[0].y - *a * p[0].x;
    return true;
}

bool Solve(const POINT device[3], const POINT screen[3], Affine* out) {
    const int64_t qx[3] = {screen[0].x, screen[1].x, screen[2].x};
    const int64_t qy[3] = {screen[0].y, screen[1].y, screen[2].y};
    return SolveAxis(device, qx, &out->a, &out->b, &out->c) &&
           SolveAxis(device, qy, &out->d, &out->e, &out->f);
}

// The average of the four transforms: 4 x 1024 = 2^12.
void CalibratedPointer(int* x, int* y) {
    int64_t sx = 0, sy = 0;
    for (const Affine& t : g_transforms) {
        sx += t.a * *x + t.b * *y + t.c;
        sy += t.d * *x + t.e * *y + t.f;
    }
    *x = static_cast<int>(sx >> 12);
    *y = static_cast<int>(sy >> 12);
}

} // namespace

extern "C" int SetMouseCalibrationParameters(const POINT* device, const POINT* screen) {
    if (!device || !screen) return 0;
    static constexpr int kCorners[4][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}};
    std::array<Affine, 4> solved;
    for (int i = 0; i < 4; ++i) {
        const POINT d[3] = {device[kCorners[i][0]], device[kCorners[i][1]], device[4]};
        const POINT s[3] = {screen[kCorners[i][0]], screen[kCorners[i][1]], screen[4]};
        // A failed call leaves an earlier calibration wholly in force.
        if (!Solve(d, s, &solved[i])) return 0;
    }
    std::lock_guard guard(g_transformLock);
    g_transforms = solved;
    g_transform = CalibratedPointer;
    return 1;
}

void SetPointerTransform(PointerTransform transform) {
    std::lock_guard guard(g_transformLock);
    g_transform = transform;
}

void TransformPointer(int* x, int* y) {
    std::lock_guard guard(g_transformLock);
    if (g_transform) g_transform(x, y);
}
