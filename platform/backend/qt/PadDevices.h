// PadDevices.h: whether the system shows a game pad, looked for without SDL, so that SDL
// is loaded only once a pad has been plugged in.
#pragma once

#include <filesystem>

// True when the input folder holds a joystick's device: the kernel's "js0" and so on, or
// a name udev gives a joystick's events under by-id ("...-event-joystick").
bool AnyPadDevice(const std::filesystem::path& inputFolder = "/dev/input");
