// What the desktop's parts share: its thread record, the input-method and
// caret state, and the helpers one part calls in another. Only the desktop's
// own files include it.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "gui/kernel/desktop.h"

struct DesktopThread {
    pthread_t thread{};
    // Read by any thread (IsDesktopThreadRunning), written by the start-up.
    std::atomic<bool> running{false};
    // Set by the shut-down: the desktop quits as soon as its lists are empty.
    std::atomic<bool> quitRequested{false};
    // Set by the desktop thread, read by the shut-down.
    std::atomic<bool> quitDone{false};
    // Set up by StartDesktopThread itself (not by the toolkit's start-up).
    bool ownsZOrderState = false;
};

struct ImeState {
    uint8_t status1 = 0;
    uint8_t status2 = 0;
    ImeTargetInfo target{};
};

struct CaretBlink {
    HWND window = 0;
    int blinkTime = 500;
    int counter = 0;
};

extern DesktopThread g_thread;
extern ImeState g_ime;
extern CaretBlink g_caret;

// Whole seconds of the process clock: the idle logic's clock.
int64_t Now();
// The idle logic's key and mouse hook.
int IdleHook(HWND, HWND, int, WPARAM, LPARAM);

// Background (desktop_background.cpp).
void ReleaseDesktopResources();
void DesktopStart();
void RepaintScreenArea(WPARAM wParam, LPARAM lParam);

// Quit once the lists are empty (desktop_thread.cpp).
int DesktopQuit();

// Caret blink and the due timers, once per timer message (desktop_caret.cpp).
void TimerTick();

// Service slots (desktop_service_slots.cpp).
bool IsPlainMainWindow(HWND h);
int RegisterSlot(std::atomic<HWND>* slot, HWND window);
int UnregisterSlot(std::atomic<HWND>* slot, HWND window);

// Input-method status (desktop_ime_slots.cpp).
int SetImeStatus(int code, LPARAM value);
int GetImeStatus(int code);
