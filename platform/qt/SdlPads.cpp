// SdlPads.cpp: SDL's game controllers read into PadState, in the standard layout that
// SDL's mapping database gives every known pad.
#include "platform/qt/SdlPads.h"

#include <SDL.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

SDL_GameController* Controller(void* controller) {
    return static_cast<SDL_GameController*>(controller);
}

float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
}

// SDL's buttons in the order of kPadButtonOrder.
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
static_assert(std::size(kButtons) == std::size(kPadButtonOrder));

PadState StateOf(SDL_GameController* controller) {
    PadState state;
    state.connected = SDL_GameControllerGetAttached(controller) == SDL_TRUE;
    state.stickX = Axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.stickY = Axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    state.buttons = HeldPadButtons(
        [&](int i) { return SDL_GameControllerGetButton(controller, kButtons[i]) != 0; });
    return state;
}

// SDL reads the mapping file that SDL_GAMECONTROLLERCONFIG_FILE names as it starts: one
// that is not a regular file (a FIFO never written to, a device) would hold the
// program's start, so it is not given to SDL, with one warning, as the settings file is.
void IgnoreAMappingFileThatIsNoFile() {
    static constexpr char kVariable[] = "SDL_GAMECONTROLLERCONFIG_FILE";
    const char* path = std::getenv(kVariable);
    struct stat info {};
    if (path == nullptr || *path == '\0' || ::stat(path, &info) != 0 || S_ISREG(info.st_mode)) {
        return;
    }
    std::fprintf(stderr, "corvane: game pad mapping file %s: not a regular file; ignored\n", path);
    ::unsetenv(kVariable);
}

} // namespace

SdlPads::SdlPads(KeySink sink) : m_sink(std::move(sink)) {
    IgnoreAMappingFileThatIsNoFile();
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

void SdlPads::Close(int instance, bool boxOpen) {
    const auto pad = std::find_if(m_pads.begin(), m_pads.end(),
                                  [&](const Pad& entry) { return entry.instance == instance; });
    if (pad == m_pads.end()) {
        return;
    }
    // A pad pulled out lets go of every key it held.
    const std::vector<PadKeyEvent> released = pad->keys.Update(PadState{}, boxOpen);
    SDL_GameControllerClose(Controller(pad->controller));
    m_pads.erase(pad);
    if (!released.empty()) {
        m_sink(instance, released);
    }
}

void SdlPads::Poll(bool boxOpen) {
    // A key can run the program's handlers, and a handler can run a nested message loop
    // that polls again: that poll waits for the next turn instead.
    if (!m_bReady || m_bPolling) {
        return;
    }
    m_bPolling = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            Open(event.cdevice.which);
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            Close(event.cdevice.which, boxOpen);
        }
    }
    SDL_GameControllerUpdate();
    // Each pad's state is read before any key is sent: a key's handler may change the
    // list of pads no more than the next Poll does.
    std::vector<std::pair<int, std::vector<PadKeyEvent>>> sent;
    for (Pad& pad : m_pads) {
        std::vector<PadKeyEvent> keys =
            pad.keys.Update(StateOf(Controller(pad.controller)), boxOpen);
        if (!keys.empty()) {
            sent.emplace_back(pad.instance, std::move(keys));
        }
    }
    for (const auto& [pad, keys] : sent) {
        m_sink(pad, keys);
    }
    m_bPolling = false;
}
