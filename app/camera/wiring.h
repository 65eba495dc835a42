// What the camera area hands the application core at start-up: the camera
// frame (its entries for the right-click menu's frequently used pages, its
// permission routine and frame for the live view's camera shortcuts), the
// IP-camera dialogs and the PTZ panel the live view opens.
#pragma once

void WireCameraServices();
