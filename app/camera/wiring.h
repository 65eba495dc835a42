// What the camera area hands the application core at start-up: the camera
// menu's entries for the right-click menu's frequently used pages.
#pragma once

void WireCameraServices();
