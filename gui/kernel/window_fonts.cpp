// Re-pointing the windows' fonts across a rebuild of the system fonts.
#include "gui/kernel/window_fonts.h"

#include <algorithm>

#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/window_record.h"
#include "ov/font.h"
#include "ov/window.h"

namespace {

int SlotOf(const LogFont* font) {
    for (int slot = 0; font && slot < NR_SYSLOGFONTS; ++slot)
        if (g_SysLogFont[slot] == font) return slot;
    return -1;
}

void CollectTree(WindowRecord* w, std::vector<WindowRecord*>* out) {
    out->push_back(w);
    for (WindowRecord* c = w->firstChild; c; c = static_cast<ControlRecord*>(c)->nextSibling)
        CollectTree(c, out);
}

// The desktop, every window of the stacking lists and their children.
std::vector<WindowRecord*> LiveWindows() {
    std::vector<WindowRecord*> windows;
    if (IsValidWindowHandle(__ov_hwnd_desktop))
        CollectTree(WindowFromHandle(__ov_hwnd_desktop), &windows);
    for (HWND h : WindowsInZOrder())
        if (IsValidWindowHandle(h)) CollectTree(WindowFromHandle(h), &windows);
    return windows;
}

} // namespace

std::vector<SystemFontUser> FindSystemFontUsers() {
    std::vector<SystemFontUser> users;
    for (WindowRecord* w : LiveWindows())
        if (const int slot = SlotOf(w->font); slot >= 0) users.push_back({w, slot});
    return users;
}

void GiveNewSystemFonts(const std::vector<SystemFontUser>& users) {
    // A window that went away meanwhile is no longer among the live ones.
    const std::vector<WindowRecord*> live = LiveWindows();
    for (const SystemFontUser& u : users)
        if (std::find(live.begin(), live.end(), u.window) != live.end())
            u.window->font = g_SysLogFont[u.slot];
}
