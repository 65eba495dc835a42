// The service threads of the toolkit and what start-up and shut-down share.
#pragma once

// Desktop set-up, notify heap, thread map, then the desktop, timer, event and
// key threads one after another; 1, or 0 when the desktop cannot be set up.
int StartGuiThreads();

// Thread bodies; the argument is the handshake semaphore (sem_t*).
void* EventLoop(void* handshake);
void* KeyLoop(void* handshake);
// Never started: keeps the per-display dirty rectangles aligned.
void* RefreshLoop(void* unused);
