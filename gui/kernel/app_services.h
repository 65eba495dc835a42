// What the toolkit asks of the recorder application, of the simulated device
// and of the control code: the tables of ov/services.h in force, and the
// window manager's own wiring of the drawing layer.
#pragma once

#include "ov/services.h"

const OvAppServices& AppServices();
const OvDeviceServices& DeviceServices();
const OvControlServices& ControlServices();
const OvDialogServices& DialogServices();
const OvMenuServices& MenuServices();
const OvImeServices& ImeServices();

// Fills the drawing layer's window services (gui/gdi/window_services.h) with
// the window manager's answers; called at start-up like every Wire function.
void WireKernelServices();
