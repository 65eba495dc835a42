// The event area: the video loss and motion pages of the camera frame, the
// copy-to-channels and linkage dialogs other areas open through its table,
// and where its pages read the recorder's event settings.
#pragma once

void WireEventServices();
