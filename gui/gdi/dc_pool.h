// The window DC pool: 16 records handed out in index order under DCPoolLock.
#pragma once

struct DeviceContext;

// Every record free, both regions empty on ClipRectHeap.
void ClearDCPool();
// Returns every region node and alpha format the pool holds (shut-down).
void EmptyDCPool();
bool IsPoolDC(const DeviceContext* dc);
