// Records of the DCs that own their surface: memory DCs and slave screens.
#pragma once

#include "gui/gdi/device_context.h"

// A zeroed record on the general heap with both clip regions empty on
// ClipRectHeap; null when memory is exhausted.
DeviceContext* NewDCRecord();
// Returns the record's region nodes and alpha format, then frees it; its
// surface is the caller's to release.
void FreeDCRecord(DeviceContext* dc);
// The memory DC a handle names, or null for anything else.
DeviceContext* MemoryDCFromHandle(HDC handle);
