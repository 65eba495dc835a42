// The control-class registry. Registration, removal and class changes are
// desktop messages; every thread that makes a control looks its class up
// itself. ClassRegistryLock guards the chains and the records: shared for
// look-ups (a control being made takes its class's fields and a use at
// once), exclusive for changes. Any thread may set a class's additional data
// through a control of the class, also under the exclusive lock.
#include "gui/kernel/class_registry.h"
#include "gui/kernel/app_services.h"

#include <strings.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>

namespace {

ControlClassRecord* g_chains[kClassChains];
std::shared_mutex ClassRegistryLock;

// The name with its first letter upper-cased and the chain it selects; false
// for a null name or one that does not start with a letter.
struct NormalName {
    char text[kClassNameMax + 2]; // one more than a class name holds, to see overlong names
    int chain;
};

bool Normalise(const char* name, NormalName* out) {
    if (!name || !isalpha(static_cast<unsigned char>(name[0])) ||
        static_cast<unsigned char>(name[0]) >= 0x80)
        return false;
    strncpy(out->text, name, sizeof out->text - 1);
    out->text[sizeof out->text - 1] = '\0';
    out->text[0] = static_cast<char>(toupper(static_cast<unsigned char>(name[0])));
    out->chain = out->text[0] - 'A';
    return true;
}

// Exact comparison after the first letter is folded (registration and removal).
ControlClassRecord** FindExact(const NormalName& n) {
    ControlClassRecord** link = &g_chains[n.chain];
    while (*link && strcmp((*link)->name, n.text) != 0)
        link = &(*link)->next;
    return link;
}

} // namespace

int AddNewControlClass(const WindowClassInfo* info) {
    NormalName n;
    if (!info || !Normalise(info->spClassName, &n)) return -8;
    if (strlen(n.text) > static_cast<size_t>(kClassNameMax)) return -9;
    std::lock_guard guard(ClassRegistryLock);
    ControlClassRecord** link = FindExact(n);
    if (*link) return -8;
    auto* record = static_cast<ControlClassRecord*>(calloc(1, sizeof(ControlClassRecord)));
    if (!record) return -10;
    memcpy(record->name, n.text, strlen(n.text) + 1);
    record->style = info->dwStyle;
    record->exStyle = info->dwExStyle;
    record->cursor = info->hCursor;
    record->bkPixel = info->iBkColor;
    record->proc = info->WinProc;
    record->addData = info->dwAddData; // not yet reachable by another thread
    if (info->pBehaviour) record->behaviour = *info->pBehaviour;
    record->useCount = 0;
    record->next = nullptr;
    *link = record; // FindExact stopped at the end of the chain
    return 0;
}

namespace {
ControlClassRecord* FindUnlocked(const char* name) {
    NormalName n;
    if (!Normalise(name, &n)) return nullptr;
    // A name longer than any class name matches nothing.
    for (ControlClassRecord* r = g_chains[n.chain]; r; r = r->next)
        if (strcasecmp(r->name, name) == 0) return r;
    return nullptr;
}

int32_t UseCountOf(ControlClassRecord* record) {
    return std::atomic_ref(record->useCount).load();
}
} // namespace

ControlClassRecord* FindControlClass(const char* name) {
    std::shared_lock guard(ClassRegistryLock);
    return FindUnlocked(name);
}

bool UseControlClass(const char* name, ControlClassUse* use) {
    std::shared_lock guard(ClassRegistryLock);
    ControlClassRecord* r = FindUnlocked(name);
    if (!r) return false;
    std::atomic_ref(r->useCount).fetch_add(1);
    *use = {r, r->style, r->exStyle, r->cursor, r->bkPixel, r->proc};
    return true;
}

void ReleaseControlClass(ControlClassRecord* record) {
    if (record) std::atomic_ref(record->useCount).fetch_sub(1);
}

int DeleteControlClass(const char* name) {
    NormalName n;
    if (!Normalise(name, &n)) return -8;
    std::lock_guard guard(ClassRegistryLock);
    ControlClassRecord** link = FindExact(n);
    ControlClassRecord* record = *link;
    if (!record || UseCountOf(record) != 0) return -8;
    *link = record->next;
    free(record);
    return 0;
}

int AccessControlClassInfo(int mode, WindowClassInfo* info) {
    if (!info) return -8;
    std::unique_lock guard(ClassRegistryLock);
    ControlClassRecord* r = FindUnlocked(info->spClassName);
    if (!r) return -8;
    const DWORD mask = info->opMask;
    if (mode == 1) {
        if (mask & WCI_STYLE) {
            info->dwStyle = r->style;
            info->dwExStyle = r->exStyle;
        }
        if (mask & WCI_CURSOR) info->hCursor = r->cursor;
        if (mask & WCI_BKPIXEL) info->iBkColor = r->bkPixel;
        if (mask & WCI_PROC) info->WinProc = r->proc;
        if (mask & WCI_ADDDATA) info->dwAddData = r->addData;
    } else {
        if (mask & WCI_STYLE) {
            r->style = info->dwStyle;
            r->exStyle = info->dwExStyle;
        }
        if (mask & WCI_CURSOR) r->cursor = info->hCursor;
        if (mask & WCI_BKPIXEL) r->bkPixel = info->iBkColor;
        if (mask & WCI_PROC) r->proc = info->WinProc;
        if (mask & WCI_ADDDATA) r->addData = info->dwAddData;
    }
    return 0;
}

uintptr_t ClassAdditionalData(const ControlClassRecord* record) {
    std::shared_lock guard(ClassRegistryLock);
    return record->addData;
}

uintptr_t ExchangeClassAdditionalData(ControlClassRecord* record, uintptr_t value) {
    std::lock_guard guard(ClassRegistryLock);
    const uintptr_t old = record->addData;
    record->addData = value;
    return old;
}

WNDPROC ClassProcOf(const ControlClassRecord* record) {
    std::shared_lock guard(ClassRegistryLock);
    return record->proc;
}

int HasClassFlags(HWND window, DWORD flags) {
    const ControlClassBehaviour* b = ClassBehaviourOf(window);
    return b && (b->dwFlags & flags) == flags ? 1 : 0;
}

int SoftKeyboardOnClick(HWND window) {
    const ControlClassBehaviour* b = ClassBehaviourOf(window);
    if (!b) return SOFTKBD_CLICK_FOLLOW;
    if (b->SoftKeyboardOnClick)
        return b->SoftKeyboardOnClick(GetWindowStyle(window), GetWindowExStyle(window));
    if (b->dwFlags & CLASS_KEEPS_SOFT_KEYBOARD) return SOFTKBD_CLICK_KEEP;
    if (b->dwFlags & CLASS_TAKES_TEXT) return SOFTKBD_CLICK_TEXT;
    return SOFTKBD_CLICK_FOLLOW;
}

void FreeControlClasses() {
    std::lock_guard guard(ClassRegistryLock);
    for (ControlClassRecord*& head : g_chains) {
        while (head) {
            ControlClassRecord* next = head->next;
            free(head);
            head = next;
        }
    }
}

int RegisterControlClasses() {
    FreeControlClasses();
    return ControlServices().init_control_classes();
}
