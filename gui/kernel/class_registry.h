// The control-class registry: one record per class in 26 chains chosen by the
// first letter of the name. Once the toolkit runs, only the desktop thread
// changes it (start-up fills it before the desktop thread exists); any thread
// looks classes up.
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
    ControlClassBehaviour behaviour; // fixed at registration
    int32_t useCount;
    ControlClassRecord* next;
};

// AddNewControlClass, DeleteControlClass and AccessControlClassInfo are public
// (ov/window.h): the control code registers the toolkit's classes with them.
// Case-insensitive look-up; null when not registered.
ControlClassRecord* FindControlClass(const char* name);

// What a control being made takes of its class, read in one look-up. The
// class stays registered (its use count is up) until the control releases it.
struct ControlClassUse {
    ControlClassRecord* record;
    DWORD style;
    DWORD exStyle;
    HCURSOR cursor;
    DWORD bkPixel;
    WNDPROC proc;
};
// False when the class is not registered.
bool UseControlClass(const char* name, ControlClassUse* use);
void ReleaseControlClass(ControlClassRecord* record);

// A class's additional data, read or swapped under the registry's lock (any
// thread may set it); Exchange returns the old value.
uintptr_t ClassAdditionalData(const ControlClassRecord* record);
uintptr_t ExchangeClassAdditionalData(ControlClassRecord* record, uintptr_t value);

// The behaviour of a control's class; null for a handle that is not a control
// or a control without a class.
const ControlClassBehaviour* ClassBehaviourOf(HWND window);
// The class's procedure, read under the registry's lock (a class change may
// replace it).
WNDPROC ClassProcOf(const ControlClassRecord* record);
// True when window is a control that runs its class's procedure (not one put
// in its place), whose behaviour then speaks for it.
bool RunsClassProc(HWND window);
// 1 when window is a control whose class has every bit of flags.
int HasClassFlags(HWND window, DWORD flags);
// What a click on the control does to the soft keyboard (SOFTKBD_CLICK_*).
int SoftKeyboardOnClick(HWND window);

// Frees every record of every chain and empties the registry.
void FreeControlClasses();
// Start-up: clears the registry and has the control code register the
// toolkit's classes (ov/services.h: init_control_classes); 1, or 0 at the
// first registration that fails.
int RegisterControlClasses();
