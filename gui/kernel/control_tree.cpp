/*
 * Keeps the controls of a window in a doubly linked list, in the order they were linked, with one
 * mutex over every change. LinkControl readies the control's own lock and invalid region before it
 * appends, so a walker on another thread never meets a half-made control. UnlinkControl undoes
 * only the links; the region and its lock are left to the caller.
 */
#include "gui/kernel/control_tree.h"

#include "gui/kernel/desktop_zorder.h"

namespace {
std::mutex g_treeLock;
} // namespace

std::unique_lock<std::mutex> LockControlTreeFor(const WindowRecord* w) {
    const WindowRecord* main = w->mainWindow;
    if (main && main->kind == kKindMainWindow &&
        pthread_equal(static_cast<const MainWindowRecord*>(main)->ownerThread, pthread_self()))
        return {};
    return std::unique_lock(g_treeLock);
}

void LinkControl(WindowRecord* parent, ControlRecord* c) {
    pthread_mutex_init(&c->invalidLock, nullptr);
    InitClipRgn(&c->invalidRegion, &InvalidRectHeap);
    c->frozen = 0;
    c->nextSibling = nullptr;
    std::lock_guard guard(g_treeLock);
    if (!parent->firstChild) {
        c->prevSibling = nullptr;
        parent->firstChild = c;
        return;
    }
    auto* last = static_cast<ControlRecord*>(parent->firstChild);
    while (last->nextSibling)
        last = last->nextSibling;
    last->nextSibling = c;
    c->prevSibling = last;
}

bool UnlinkControl(WindowRecord* parent, ControlRecord* c) {
    std::lock_guard guard(g_treeLock);
    bool found = false;
    // The search comes first so that a control that is not in this list changes nothing.
    for (WindowRecord* child = parent->firstChild; child && !found;
         child = static_cast<ControlRecord*>(child)->nextSibling)
        found = child == c;
    if (!found) return false;
    if (c->prevSibling)
        c->prevSibling->nextSibling = c->nextSibling;
    else
        parent->firstChild = c->nextSibling;
    if (c->nextSibling) c->nextSibling->prevSibling = c->prevSibling;
    c->nextSibling = c->prevSibling = nullptr;
    return true;
}
