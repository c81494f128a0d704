#include "BenchRatio.h"
#include "buzzers/SdlControllers.h"

#include <SDL.h>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Ten of SDL's virtual pads, plugged in for one benchmark, half of them known controllers.
class TenPads {
public:
    TenPads()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
            std::abort();
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Pad " + std::to_string(i);
            SDL_VirtualJoystickDesc description{};
            description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            description.type =
                i % 2 ? SDL_JOYSTICK_TYPE_ARCADE_PAD : SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            description.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
            description.product_id = static_cast<Uint16>(i + 1);
            description.name = name.c_str();
            const int index = SDL_JoystickAttachVirtualEx(&description);
            if (index < 0)
                std::abort();
            m_pads.push_back(SDL_JoystickOpen(index));
        }
    }
    ~TenPads()
    {
        for (SDL_Joystick* pad : m_pads) {
            const SDL_JoystickID instance = SDL_JoystickInstanceID(pad);
            SDL_JoystickClose(pad);
            for (int index = 0; index < SDL_NumJoysticks(); ++index) {
                if (SDL_JoystickGetDeviceInstanceID(index) == instance)
                    SDL_JoystickDetachVirtual(index);
            }
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    }

    // Every pad's button pressed and let go, queued now.
    void pressAll()
    {
        for (SDL_Joystick* pad : m_pads) {
            SDL_JoystickSetVirtualButton(pad, 0, 1);
            SDL_JoystickUpdate();
            SDL_JoystickSetVirtualButton(pad, 0, 0);
            SDL_JoystickUpdate();
        }
    }

private:
    std::vector<SDL_Joystick*> m_pads;
};

// The bare reference: what any reader of SDL's queue does at each poll, SDL reading the ten
// devices and the queue looked at once.
double barePumpMilliseconds()
{
    return medianMilliseconds(
        [] {
            SDL_PumpEvents();
            SDL_Event event;
            while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
                benchmark::DoNotOptimize(event);
        },
        201);
}

// One poll of the game's controllers every 2 ms while a device is connected: with ten pads
// and nothing pressed ("x_pump" is its time over the bare pump's), and with each of the ten
// pressed once before it ("pressed_x_pump").
void BM_PollTenPads(benchmark::State& state)
{
    TenPads pads;
    SdlControllers controllers;
    int buzzes = 0;
    QObject::connect(&controllers, &SdlControllers::buzzed,
                     [&](int, std::chrono::steady_clock::time_point) { ++buzzes; });
    controllers.poll();
    const double reference = barePumpMilliseconds();
    RatioTimer idle;
    RatioTimer pressed;
    for (auto _ : state) {
        idle.start();
        controllers.poll();
        idle.stop();
        state.PauseTiming();
        pads.pressAll();
        state.ResumeTiming();
        pressed.start();
        controllers.poll();
        pressed.stop();
    }
    if (buzzes != 10 * static_cast<int>(state.iterations()))
        state.SkipWithError("a press did not buzz");
    state.counters["x_pump"] = idle.meanMilliseconds() / reference;
    state.counters["pressed_x_pump"] = pressed.meanMilliseconds() / reference;
    state.counters["pump_us"] = reference * 1000.0;
}
BENCHMARK(BM_PollTenPads)->Unit(benchmark::kMicrosecond);

} // namespace
