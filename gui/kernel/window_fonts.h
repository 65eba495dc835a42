// Windows that outlive a language switch keep their system fonts: the switch
// destroys the system fonts and makes them again for the new language, so
// every window that used one is given the new font of the same slot.
#pragma once

#include <vector>

struct WindowRecord;

struct SystemFontUser {
    WindowRecord* window;
    int slot;
};

// The windows (the desktop, every main window and control in the stacking
// lists, with their children) whose font is a system font now, with its slot.
std::vector<SystemFontUser> FindSystemFontUsers();
// Gives each of them the font its slot holds now.
void GiveNewSystemFonts(const std::vector<SystemFontUser>& users);
