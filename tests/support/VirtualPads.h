#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

// SDL's virtual joysticks standing in for real game controllers: a test plugs them in,
// presses their buttons and pulls them out; whatever is still plugged in goes at the end.
// A press is queued at once (SDL stamps it with its clock now), not at the next poll, so a
// test can space presses out in time before the controllers read them.
class VirtualPads {
public:
    enum class Kind { Controller, Joystick };

    VirtualPads()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
        EXPECT_TRUE(m_started) << SDL_GetError();
    }
    ~VirtualPads()
    {
        while (!m_pads.empty())
            unplug(m_pads.begin()->first);
        if (m_started)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    }
    VirtualPads(const VirtualPads&) = delete;
    VirtualPads& operator=(const VirtualPads&) = delete;

    // Plugs in a pad and returns its SDL instance id. A Controller is a known game controller
    // with every standard button; a Joystick a device SDL knows no mapping for (a buzzer box).
    int plug(Kind kind, const std::string& name, int buttons = 20, Uint16 product = 0x0001)
    {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = kind == Kind::Controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER
                                                    : SDL_JOYSTICK_TYPE_ARCADE_PAD;
        description.nbuttons =
            static_cast<Uint16>(kind == Kind::Controller ? SDL_CONTROLLER_BUTTON_MAX : buttons);
        description.vendor_id = 0x1209;
        description.product_id = product;
        if (kind == Kind::Controller)
            description.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        description.name = name.c_str();
        const int index = SDL_JoystickAttachVirtualEx(&description);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        const int instance = SDL_JoystickInstanceID(joystick);
        m_pads[instance] = joystick;
        return instance;
    }

    // Presses the button and lets it go again; both are queued now.
    void press(int pad, int button)
    {
        SDL_Joystick* joystick = m_pads.at(pad);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, 1), 0) << SDL_GetError();
        SDL_JoystickUpdate();
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, 0), 0) << SDL_GetError();
        SDL_JoystickUpdate();
    }

    void unplug(int pad)
    {
        SDL_JoystickClose(m_pads.at(pad));
        m_pads.erase(pad);
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == pad) {
                EXPECT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
                return;
            }
        }
        ADD_FAILURE() << "pad " << pad << " is not plugged in";
    }

private:
    bool m_started = false;
    std::map<int, SDL_Joystick*> m_pads;
};
