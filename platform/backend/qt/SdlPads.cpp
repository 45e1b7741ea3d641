// SdlPads.cpp: SDL's game controllers read into PadState, in the standard layout that
// SDL's mapping database gives every known pad.
#include "platform/backend/qt/SdlPads.h"

#include <SDL.h>
#include <dlfcn.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <type_traits>
#include <utility>

namespace {

// SDL is loaded when the pads are first read, not with the program: most games are
// played without a pad, and SDL brings some thirty libraries with it.
struct SdlLibrary {
    decltype(&SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&SDL_GameControllerEventState) GameControllerEventState = nullptr;
    decltype(&SDL_GameControllerGetAttached) GameControllerGetAttached = nullptr;
    decltype(&SDL_GameControllerGetAxis) GameControllerGetAxis = nullptr;
    decltype(&SDL_GameControllerGetButton) GameControllerGetButton = nullptr;
    decltype(&SDL_GameControllerGetJoystick) GameControllerGetJoystick = nullptr;
    decltype(&SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&SDL_GameControllerUpdate) GameControllerUpdate = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_JoystickInstanceID) JoystickInstanceID = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_SetHint) SetHint = nullptr;
};

SdlLibrary g_sdl;

const SdlLibrary& Sdl() {
    return g_sdl;
}

// Loads SDL once; false when it is not on the system or lacks a call the pads need.
bool LoadSdl() {
    static const bool loaded = [] {
        void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return false;
        }
        bool complete = true;
        const auto bind = [&](auto& call, const char* name) {
            call =
                reinterpret_cast<std::remove_reference_t<decltype(call)>>(::dlsym(library, name));
            complete = complete && call != nullptr;
        };
        bind(g_sdl.GameControllerClose, "SDL_GameControllerClose");
        bind(g_sdl.GameControllerEventState, "SDL_GameControllerEventState");
        bind(g_sdl.GameControllerGetAttached, "SDL_GameControllerGetAttached");
        bind(g_sdl.GameControllerGetAxis, "SDL_GameControllerGetAxis");
        bind(g_sdl.GameControllerGetButton, "SDL_GameControllerGetButton");
        bind(g_sdl.GameControllerGetJoystick, "SDL_GameControllerGetJoystick");
        bind(g_sdl.GameControllerOpen, "SDL_GameControllerOpen");
        bind(g_sdl.GameControllerUpdate, "SDL_GameControllerUpdate");
        bind(g_sdl.InitSubSystem, "SDL_InitSubSystem");
        bind(g_sdl.JoystickInstanceID, "SDL_JoystickInstanceID");
        bind(g_sdl.PollEvent, "SDL_PollEvent");
        bind(g_sdl.QuitSubSystem, "SDL_QuitSubSystem");
        bind(g_sdl.SetHint, "SDL_SetHint");
        return complete;
    }();
    return loaded;
}

SDL_GameController* Controller(void* controller) {
    return static_cast<SDL_GameController*>(controller);
}

float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return static_cast<float>(Sdl().GameControllerGetAxis(controller, axis)) / 32767.0f;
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
    state.connected = Sdl().GameControllerGetAttached(controller) == SDL_TRUE;
    state.stickX = Axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.stickY = Axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    state.buttons = HeldPadButtons(
        [&](int i) { return Sdl().GameControllerGetButton(controller, kButtons[i]) != 0; });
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
    if (!LoadSdl()) {
        return;
    }
    Sdl().SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Sdl().SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    m_bReady = Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_bReady) {
        return;
    }
    // Pads already plugged in come as "added" events too, at the first Poll.
    Sdl().GameControllerEventState(SDL_ENABLE);
}

SdlPads::~SdlPads() {
    for (Pad& pad : m_pads) {
        Sdl().GameControllerClose(Controller(pad.controller));
    }
    if (m_bReady) {
        Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlPads::Open(int deviceIndex) {
    SDL_GameController* controller = Sdl().GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const int instance = Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(controller));
    const bool known = std::any_of(m_pads.begin(), m_pads.end(),
                                   [&](const Pad& pad) { return pad.instance == instance; });
    if (known) {
        // SDL counts its opens: this one is given back.
        Sdl().GameControllerClose(controller);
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
    Sdl().GameControllerClose(Controller(pad->controller));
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
    while (Sdl().PollEvent(&event) != 0) {
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            Open(event.cdevice.which);
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            Close(event.cdevice.which, boxOpen);
        }
    }
    Sdl().GameControllerUpdate();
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
