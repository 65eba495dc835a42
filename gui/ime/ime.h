// What the input methods give the window manager and the application: the
// table list read at start-up and the service windows (the Start calls are
// public: ov/ime.h). Until the input methods exist these are seams (seams.cpp).
#pragma once

#include "ov/ime.h"

// Start-up: the input methods' table list; 1, or 0 on failure.
int InitImeTableList();

// Fills the window manager's input-method services (ov/services.h) at start-up.
void WireImeServices();
