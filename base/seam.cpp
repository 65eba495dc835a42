/*
 * Keeps a linked list of self-registering records, newest first, and walks it to list, read or
 * reset their counts.
 */
#include "base/seam.h"

#include <cstring>

namespace {
// Pushed onto during static initialisation only, read afterwards.
std::atomic<SeamRecord*> g_seams{nullptr};
} // namespace

SeamRecord::SeamRecord(const char* seamName, const char* seamOwner)
    : name(seamName), owner(seamOwner) {
    next = g_seams.load();
    // A failed exchange loads the current head into next, so the empty body simply retries with
    // the right link.
    while (!g_seams.compare_exchange_weak(next, this)) {
    }
}

std::vector<const SeamRecord*> SeamList() {
    std::vector<const SeamRecord*> list;
    for (const SeamRecord* s = g_seams.load(); s; s = s->next)
        list.push_back(s);
    return list;
}

int SeamCalls(const char* name) {
    for (const SeamRecord* s = g_seams.load(); s; s = s->next)
        if (strcmp(s->name, name) == 0) return s->calls.load();
    return -1;
}

void ResetSeamCalls() {
    for (SeamRecord* s = g_seams.load(); s; s = s->next)
        s->calls.store(0);
}
