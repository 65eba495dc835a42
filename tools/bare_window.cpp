// The reference of the start-up goal: a bare SDL program that opens a window
// of the simulator's size, shows one cleared frame and prints the real-time
// clock (seconds) when that present has returned; tools/startup_goal.sh
// times it from its start like the simulator's first complete live view.
#include <SDL.h>

#include <cstdio>
#include <ctime>

int main() {
    // The host window's own settings: a plain software frame buffer, no
    // renderer behind the window surface, shown at once.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1024, 768, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_UpdateWindowSurface(window) != 0) return 1;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    printf("%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    fflush(stdout);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
