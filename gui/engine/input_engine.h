// Input engines: the built-in "Win" and "dummy" engines, the selection made at
// start-up and the engine in use.
#pragma once

#include <cstdint>

#include "ov/input.h"

// The engine chosen at start-up (the first of the list until one is chosen).
extern InputEngine* CurrentInputEngine;

// The engine list, searched in this order.
InputEngine* WinInputEngine();
InputEngine* DummyInputEngine();
// The listed engine of that name (first 16 characters), or null.
InputEngine* FindInputEngine(const char* name);

// Reads ("system", "ial_engine"), "mdev" and "mtype" (a missing key: -18),
// then starts the "Win" engine with device "/dev/mouse" and type "imps2"
// whatever they say: 0, or -21 when the engine does not start.
int InitInputEngine();
// Selects the named engine (the current one stays when no engine has that
// name), copies the device into it and runs its init_input: 0 or -21.
int StartInputEngine(const char* name, const char* device, const char* type);
// The current engine's term_input, once per start.
void TerminateInputEngine();
// Ends the current engine's wait_event at once (a negative answer), or its
// next one when nobody waits: a reader being stopped wakes without sitting
// out the time-out.
void InterruptInputEngineWait();

// When the input the engine took last happened, in milliseconds of the
// process clock: the host record's stamp for the "Win" engine, the clock's
// reading for an engine without stamps.
int64_t InputEventTime();

// The pointer transform applied to every engine position (null for none; a
// mouse calibration installs its own).
typedef void (*PointerTransform)(int* x, int* y);
void SetPointerTransform(PointerTransform transform);
// Applies the current pointer transform to an engine position.
void TransformPointer(int* x, int* y);

// Engine operations of the "Win" engine (host window input).
int InitWinInput(InputEngine* engine, const char* device, const char* type);
void TermWinInput();
int UpdateWinMouse();
void GetWinMouseXY(int* x, int* y);
int GetWinMouseButton();
int UpdateWinKeyboard();
const uint8_t* GetWinKeyboardState();
int WaitWinInputEvent(int which, int reserved1, void* reserved2, void* reserved3,
                      struct timeval* timeout);
void InterruptWinInputWait();
// The stamp of the record the "Win" engine took last.
int64_t WinInputEventTime();
// The character the host window's text input typed that the last keyboard
// update took (its UTF-8 bytes, the first in the low byte), once; false when
// it took a key or nothing.
bool TakeWinTypedCharacter(uint32_t* utf8);

// Engine operations of the "dummy" engine (no input).
int InitDummyInput(InputEngine* engine, const char* device, const char* type);
void TermDummyInput();
void InterruptDummyInputWait();
