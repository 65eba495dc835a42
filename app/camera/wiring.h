// What the camera area hands the application core at start-up: the camera
// menu's entries for the right-click menu's frequently used pages, and its
// permission routine and frame for the live view's camera shortcuts.
#pragma once

void WireCameraServices();
