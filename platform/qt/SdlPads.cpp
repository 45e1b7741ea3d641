// SdlPads.cpp: SDL's game controllers read into PadState, in the standard layout that
// SDL's mapping database gives every known pad.
#include "platform/qt/SdlPads.h"

#include <SDL.h>

#include <algorithm>

namespace {

SDL_GameController* Controller(void* controller) {
    return static_cast<SDL_GameController*>(controller);
}

float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
}

struct ButtonBit {
    SDL_GameControllerButton button;
    std::uint32_t bit;
};

constexpr ButtonBit kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PAD_A},
    {SDL_CONTROLLER_BUTTON_B, PAD_B},
    {SDL_CONTROLLER_BUTTON_X, PAD_X},
    {SDL_CONTROLLER_BUTTON_Y, PAD_Y},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_BACK},
    {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
};

PadState StateOf(SDL_GameController* controller) {
    PadState state;
    state.connected = SDL_GameControllerGetAttached(controller) == SDL_TRUE;
    state.stickX = Axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.stickY = Axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    for (const ButtonBit& entry : kButtons) {
        if (SDL_GameControllerGetButton(controller, entry.button) != 0) {
            state.buttons |= entry.bit;
        }
    }
    return state;
}

} // namespace

SdlPads::SdlPads(KeySink sink) : m_sink(std::move(sink)) {
    // The program has its own window and its own signal handling; SDL takes neither, and
    // reads the pads whichever window has the keyboard.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    m_bReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_bReady) {
        return;
    }
    // Pads already plugged in come as "added" events too, at the first Poll.
    SDL_GameControllerEventState(SDL_ENABLE);
}

SdlPads::~SdlPads() {
    for (Pad& pad : m_pads) {
        SDL_GameControllerClose(Controller(pad.controller));
    }
    if (m_bReady) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlPads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const bool known = std::any_of(m_pads.begin(), m_pads.end(),
                                   [&](const Pad& pad) { return pad.instance == instance; });
    if (known) {
        // SDL counts its opens: this one is given back.
        SDL_GameControllerClose(controller);
        return;
    }
    m_pads.push_back(Pad{controller, instance, PadKeys{}});
}

void SdlPads::Close(int instance, bool boxOpen, std::vector<PadKeyEvent>& keys) {
    const auto pad = std::find_if(m_pads.begin(), m_pads.end(),
                                  [&](const Pad& entry) { return entry.instance == instance; });
    if (pad == m_pads.end()) {
        return;
    }
    // A pad pulled out lets go of every key it held.
    const std::vector<PadKeyEvent> released = pad->keys.Update(PadState{}, boxOpen);
    keys.insert(keys.end(), released.begin(), released.end());
    SDL_GameControllerClose(Controller(pad->controller));
    m_pads.erase(pad);
}

void SdlPads::Poll(bool boxOpen) {
    // A key can run the program's handlers, and a handler can run a nested message loop
    // that polls again: that poll waits for the next turn instead.
    if (!m_bReady || m_bPolling) {
        return;
    }
    m_bPolling = true;
    std::vector<PadKeyEvent> keys;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            Open(event.cdevice.which);
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            Close(event.cdevice.which, boxOpen, keys);
        }
    }
    SDL_GameControllerUpdate();
    for (Pad& pad : m_pads) {
        const std::vector<PadKeyEvent> padKeys =
            pad.keys.Update(StateOf(Controller(pad.controller)), boxOpen);
        keys.insert(keys.end(), padKeys.begin(), padKeys.end());
    }
    for (const PadKeyEvent& key : keys) {
        m_sink(key);
    }
    m_bPolling = false;
}
