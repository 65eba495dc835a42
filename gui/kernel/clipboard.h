// The clipboard table's set-up and the forms for callers that hold its semaphore.
#pragma once

#include "ov/clipboard.h"

// Creates the clipboard semaphore and the clipboard "text"; false on failure.
bool InitClipBoards();
// Frees every clipboard's buffer and destroys the semaphore.
void FreeClipBoards();

// The clipboard semaphore, for callers that read the length and then the data
// under one hold. No other lock may be taken while it is held.
void LockClipBoards();
void UnlockClipBoards();

class ClipBoardHold {
  public:
    ClipBoardHold() { LockClipBoards(); }
    ~ClipBoardHold() { UnlockClipBoards(); }
    ClipBoardHold(const ClipBoardHold&) = delete;
    ClipBoardHold& operator=(const ClipBoardHold&) = delete;
};

// As GetClipBoardDataLen / GetClipBoardData; the caller holds the semaphore.
int GetClipBoardDataLenUnlocked(const char* name);
int GetClipBoardDataUnlocked(const char* name, void* data, int size);
