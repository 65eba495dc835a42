// The control-class registry: one record per class in 26 chains chosen by the
// first letter of the name. Only the desktop thread touches it once the
// toolkit runs (start-up fills it before the desktop thread exists).
#pragma once

#include <cstdint>

#include "ov/window.h"

constexpr int kClassNameMax = 15;
constexpr int kClassChains = 26;

struct ControlClassRecord {
    char name[kClassNameMax + 1]; // first letter upper-cased
    DWORD style;
    DWORD exStyle;
    HCURSOR cursor;
    DWORD bkPixel;
    WNDPROC proc;
    uintptr_t addData;
    int32_t useCount;
    ControlClassRecord* next;
};

// AddNewControlClass (ov/window.h): 0, -8 bad or duplicate name, -9 name
// longer than 15 characters, -10 no memory.
// 0, or -8 when the class is unknown or still in use.
int DeleteControlClass(const char* name);
// Case-insensitive look-up; null when not registered.
ControlClassRecord* FindControlClass(const char* name);
// Mode 1 reads the words the op mask selects into info, other modes write them; 0 or -8.
int AccessControlClassInfo(int mode, WindowClassInfo* info);

// Frees every record of every chain and empties the registry.
void FreeControlClasses();
// Clears the registry and registers the toolkit's control classes; 1, or 0 at
// the first registration that fails.
int InitControlClasses();
