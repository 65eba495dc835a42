// The toolkit's named locks, in the one order in which they may be taken: a
// thread holding a lock may take only locks further down this list. Locks on
// the same line are never held together. Each lock lives beside the state it
// guards; this header only writes the order down.
//
//  1. DisplaySwitchLock (kernel/display.cpp): a display switch, around all of
//     its repainting.
//  2. MessageQueue::lock (kernel/message_queue.h), one queue at a time.
//  3. TimerLock (kernel/timer.cpp): the timer slots; the timer thread's
//     sleepLock is held only while it sleeps, never around another lock.
//  4. desktop z-order g_listLock (kernel/desktop_zorder.cpp): walking the
//     window lists; g_treeLock (kernel/control_tree.cpp): linking or
//     unlinking a control, and another thread walking a window's controls.
//  5. WindowRecord::invalidLock (the invalid region), one window at a time,
//     which a peek for windows to paint takes under its queue lock; then a
//     window's clip lock (ClipInfo::lock, gdi/window_services.h), one window
//     at a time, which BeginPaint takes under the invalid-region lock as it
//     clips the paint's DC to that region.
//  6. TextLock() (gdi/glyph_text.cpp): every glyph-producing call.
//  7. the screen locks (engine/screen_updates.cpp, ScreenLockOfSlot; gdi's
//     ScreenLockOf): a display's surface, and the main one during a present.
//  8. CursorLock (kernel/cursor.cpp): the cursor's state; never held together
//     with a screen lock.
//  9. DCPoolLock (gdi/dc_pool.cpp), SharedFormatsLock (gdi/bitmap.cpp),
//     LiveIconsLock (gdi/icon.cpp), g_stockLock and g_valuesLock (kernel
//     system resources), g_heapsLock (kernel/accelerators.cpp), RefreshLock
//     (kernel/refresh.cpp), the dirty-rectangle locks (kernel/init.cpp),
//     ClassRegistryLock (kernel/class_registry.cpp), g_bitmapLock (kernel
//     window_resource_reader.cpp), ThreadMap::lock (the
//     thread-to-queue map), OutputSwitchPendingLock
//     (base/display_model.cpp), WindowStoreLock (kernel/window_store.cpp):
//     leaves, each around its own data only.
// 10. g_glyphLock (gdi/truetype_face.cpp, TrueTypeGlyphLock): one face's
//     rendering.
// 11. the glyph cache's mutex (gdi/glyph_cache.cpp).
// 12. the engine's g_pointerLock, then the screen-update list lock g_listLock
//     and the flusher's Ticker::lock (engine/screen_updates.cpp): marks taken
//     under the screen lock or the cursor lock.
// 13. g_transformLock (engine/input_calibration.cpp), the dummy input engine's
//     lock (engine/input_engine_dummy.cpp): leaves of the input engine.
// 14. the host's locks (host/): the host thread never takes a toolkit lock, so
//     they come last.
#pragma once
