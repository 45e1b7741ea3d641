// SdlPads.h: game pads on Linux, read through SDL's game-controller API, whose mapping
// database knows the common pads, and turned into the program's keys by PadKeys.
//
// SDL is used for input only: it opens no window and handles no signal. Pads plugged in
// or pulled out at any time are seen at the next Poll.
#pragma once

#include "platform/PadKeys.h"

#include <functional>
#include <vector>

class SdlPads {
  public:
    // Called with the keys a pad sends, in order, and the pad's number (SDL's instance id).
    using KeySink = std::function<void(int pad, const std::vector<PadKeyEvent>&)>;

    // Starts SDL's game-controller subsystem; without it (no SDL, no devices to read)
    // Poll does nothing and Ready() is false. A mapping file named by
    // SDL_GAMECONTROLLERCONFIG_FILE that is not a regular file is ignored, with a warning.
    explicit SdlPads(KeySink sink);
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    bool Ready() const { return m_bReady; }
    // True while at least one pad is plugged in: the caller then polls more often.
    bool AnyPad() const { return !m_pads.empty(); }
    // Takes what happened to the pads since the last call: plugged, pulled, and each
    // pad's new state, given whether a box or dialog is open now.
    void Poll(bool boxOpen);

  private:
    struct Pad {
        void* controller;
        int instance;
        PadKeys keys;
    };
    void Open(int deviceIndex);
    void Close(int instance, bool boxOpen);

    KeySink m_sink;
    std::vector<Pad> m_pads;
    bool m_bReady = false;
    bool m_bPolling = false;
};
