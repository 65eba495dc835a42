// A window's own element metrics and colours: a small list per window that
// overrides entries of the system tables for that window alone.
#include <mutex>
#include <new>

#include "gui/kernel/system_resources.h"
#include "gui/kernel/window_record.h"

namespace {

// Lists are changed by the window's thread and read by drawing threads.
std::mutex g_valuesLock;

// The desktop passes here, unlike in IsSystemTarget. The setters that treat it as the system test
// for it before they get this far.
WindowRecord* RecordOf(HWND window) {
    return IsValidWindowHandle(window) ? WindowFromHandle(window) : nullptr;
}

// The list is a ring closed by a head node that carries no value, so the walk starts behind the
// head and ends on coming back to it. The head must not be null, and g_valuesLock must be held.
ElementValue* FindValue(ElementValue* head, int group, int index) {
    for (ElementValue* n = head->next; n != head; n = n->next)
        if (n->group == group && n->index == index) return n;
    return nullptr;
}

bool IsSystemTarget(HWND window) {
    return window == HWND_NULL || IsDesktopHandle(window);
}

} // namespace

int GetWindowElementValue(HWND window, int group, int index, int* value) {
    // The lock covers both the lookup and the copy of the value, since another thread could free
    // the node in between.
    std::lock_guard guard(g_valuesLock);
    WindowRecord* w = RecordOf(window);
    if (!w) return -1;
    // The negative results tell the cases apart: -1 for no such window, -2 for a window without a
    // list, -3 for a list without this entry. The output is written only on 0.
    if (!w->elementValues) return -2;
    const ElementValue* n = FindValue(w->elementValues, group, static_cast<uint16_t>(index));
    if (!n) return -3;
    if (value) *value = n->value;
    return 0;
}

// Results: 1 for a new entry, 0 for a changed one, 2 when the value was already set, -1 for an
// invalid window and -4 when memory runs out. The old value is stored only with 0.
int SetWindowElementValue(HWND window, int group, int index, int value, int* old) {
    std::lock_guard guard(g_valuesLock);
    WindowRecord* w = RecordOf(window);
    if (!w) return -1;
    if (!w->elementValues) {
        auto* head = new (std::nothrow) ElementValue{};
        if (!head) return -4;
        // The head points to itself, which is the empty ring. Lookup, insertion and freeing then
        // need no special case for the first or last node.
        head->next = head->prev = head;
        w->elementValues = head;
    }
    ElementValue* head = w->elementValues;
    if (ElementValue* n = FindValue(head, group, static_cast<uint16_t>(index))) {
        if (n->value == value) return 2;
        if (old) *old = n->value;
        n->value = value;
        return 0;
    }
    auto* n = new (std::nothrow) ElementValue{};
    if (!n) return -4;
    n->group = static_cast<uint16_t>(group);
    n->index = static_cast<uint16_t>(index);
    n->value = value;
    // Links the node in just before the head, at the end of the ring. The head's old prev is still
    // needed to reach the last node, so head->prev is changed last.
    n->prev = head->prev;
    n->next = head;
    head->prev->next = n;
    head->prev = n;
    return 1;
}

// Takes a list that no window record refers to any more. It locks g_valuesLock itself, so the
// caller must not hold it: the mutex is not recursive.
void FreeElementValues(ElementValue* head) {
    if (!head) return;
    std::lock_guard guard(g_valuesLock);
    ElementValue* n = head->next;
    while (n != head) {
        ElementValue* next = n->next;
        delete n;
        n = next;
    }
    delete head;
}

int FreeWindowElementValues(HWND window) {
    ElementValue* head = nullptr;
    {
        std::lock_guard guard(g_valuesLock);
        WindowRecord* w = RecordOf(window);
        if (!w) return -1;
        // The list is detached under the lock, so readers find none from here on. The lock is then
        // released before FreeElementValues, which takes it again.
        head = w->elementValues;
        w->elementValues = nullptr;
    }
    FreeElementValues(head);
    return 0;
}

extern "C" int GetWindowElementMetricsEx(HWND window, int index) {
    const unsigned i = static_cast<uint16_t>(index);
    if (i >= WINDOW_METRIC_COUNT) return -1;
    int own = 0;
    // Any failure of the lookup, an invalid window included, falls back to the system metric; -1
    // is the error answer for the index alone.
    if (window != HWND_NULL &&
        GetWindowElementValue(window, kElementGroupMetric, int(i), &own) == 0)
        return own;
    return WinMainMetrics[i];
}

extern "C" int SetWindowElementMetricsEx(HWND window, int index, int value) {
    const unsigned i = static_cast<uint16_t>(index);
    if (i >= WINDOW_METRIC_COUNT) return -1;
    // The null window and the desktop change the shared table, which shows through in each window
    // without its own entry for this index.
    if (IsSystemTarget(window)) {
        const int old = WinMainMetrics[i];
        WinMainMetrics[i] = value;
        return old;
    }
    int old = 0;
    switch (SetWindowElementValue(window, kElementGroupMetric, int(i), value, &old)) {
        case 0:
            return old;
        case 2:
            // The stored value equals the new one, so the new one is also the old value to answer;
            // the callee does not fill old in this case.
            return value;
        case 1:
            // No own value before: the window showed the system one.
            return WinMainMetrics[i];
        default:
            return -1;
    }
}

extern "C" DWORD GetWindowElementColorEx(HWND window, int index) {
    const unsigned i = static_cast<uint16_t>(index);
    if (i >= WINDOW_ELEMENT_COLOR_COUNT) return 0;
    int own = 0;
    // The list stores int, so a pixel is cast on its way in and out; the bits stay the same.
    if (window != HWND_NULL && GetWindowElementValue(window, kElementGroupColor, int(i), &own) == 0)
        return static_cast<DWORD>(own);
    return WinElementColors[i];
}

extern "C" DWORD SetWindowElementColorEx(HWND window, int index, DWORD pixel) {
    const unsigned i = static_cast<uint16_t>(index);
    if (i >= WINDOW_ELEMENT_COLOR_COUNT) return 0;
    if (IsSystemTarget(window)) {
        const DWORD old = WinElementColors[i];
        WinElementColors[i] = pixel;
        return old;
    }
    int old = 0;
    switch (
        SetWindowElementValue(window, kElementGroupColor, int(i), static_cast<int>(pixel), &old)) {
        case 0:
            return static_cast<DWORD>(old);
        case 2:
            return pixel;
        case 1:
            // A first own colour hides the system one, so the system pixel is answered as the old
            // colour.
            return WinElementColors[i];
        default:
            return 0;
    }
}
