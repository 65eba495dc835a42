// Accelerator tables: the start-up and shut-down of their two block heaps.
#pragma once

// Both heaps; 1.
int InitAccelerators();
void DestroyAcceleratorHeaps();
