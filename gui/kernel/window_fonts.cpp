// Re-pointing the windows' fonts across a rebuild of the system fonts.
#include "gui/kernel/window_fonts.h"

#include "ov/window.h"
#include "gui/kernel/desktop_zorder.h"
#include "gui/kernel/window_record.h"
#include "ov/font.h"

namespace {

int SlotOf(const LogFont* font) {
    for (int slot = 0; font && slot < NR_SYSLOGFONTS; ++slot)
        if (g_SysLogFont[slot] == font) return slot;
    return -1;
}

void Collect(WindowRecord* w, std::vector<SystemFontUser>* users) {
    if (const int slot = SlotOf(w->font); slot >= 0) users->push_back({w, slot});
    for (WindowRecord* c = w->firstChild; c; c = static_cast<ControlRecord*>(c)->nextSibling)
        Collect(c, users);
}

} // namespace

std::vector<SystemFontUser> FindSystemFontUsers() {
    std::vector<SystemFontUser> users;
    if (IsValidWindowHandle(__ov_hwnd_desktop))
        Collect(WindowFromHandle(__ov_hwnd_desktop), &users);
    for (HWND h : WindowsInZOrder())
        if (IsValidWindowHandle(h)) Collect(WindowFromHandle(h), &users);
    return users;
}

void GiveNewSystemFonts(const std::vector<SystemFontUser>& users) {
    for (const SystemFontUser& u : users)
        if (DataTypeOf(u.window) == kDataTypeLive) u.window->font = g_SysLogFont[u.slot];
}
