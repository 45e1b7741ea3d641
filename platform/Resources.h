// Resources.h: the program's resources, looked up by identifier.
//
// The platform layer declares the lookups; the program's resource module (res/) defines
// them, the way a program's resources travel inside its executable. Each lookup returns
// nothing (an empty span or a null pointer) for an identifier the program does not have.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One entry of an accelerator table: fires on the key-down of vk when exactly the
// modifiers (FSHIFT, FCONTROL, FALT) are held.
struct AccelEntry {
    UINT vk;
    UINT modifiers;
    UINT command;
};

// A menu item; an ampersand in its text marks the mnemonic letter.
struct MenuItemResource {
    std::string text;
    UINT command;
};

struct MenuPopupResource {
    std::string text;
    std::vector<MenuItemResource> items;
};

// The pieces of the About box that a backend builds into a dialog.
struct DialogResource {
    std::string caption;
    int widthDlu;
    int heightDlu;
    std::string fontName;
    int fontPoints;
    struct Control {
        enum class Kind { Icon, Text, DefaultButton } kind;
        int id;
        std::string text; // for an icon: empty, the icon is iconId
        UINT iconId;
        int x, y, width, height; // dialog units
    };
    std::vector<Control> controls;
};

// The form a view is built on. A form holds no controls here; what the layer needs of it
// is the client area that the view's picture fills, in pixels.
struct FormResource {
    int widthDlu;
    int heightDlu;
    std::string fontName;
    int fontPoints;
    int pictureWidth;
    int pictureHeight;
};

// Strings of the program that the layer itself shows, outside the game: the command
// line's help (with "%1" for the program's name) and version texts, and the id of the
// program's desktop entry.
constexpr UINT IDS_COMMAND_LINE_HELP = 32512;
constexpr UINT IDS_VERSION_TEXT = 32513;
constexpr UINT IDS_DESKTOP_ID = 32514;

// Called by CBitmap::LoadBitmap: the stored bytes of bitmap nID.
std::span<const std::uint8_t> FindBitmapResource(UINT nID);
// Called by CFrameWnd when it loads its accelerators.
const std::vector<AccelEntry>* FindAcceleratorResource(UINT nID);
// Called by a backend that builds the frame's menu bar.
const std::vector<MenuPopupResource>* FindMenuResource(UINT nID);
// Called by a backend that builds a dialog.
const DialogResource* FindDialogResource(UINT nID);
// Called by the layer for the size a view's picture needs (ViewClientSize).
const FormResource* FindFormResource(UINT nID);
// Called by the framework for the application name and the document string.
const char* FindStringResource(UINT nID);
// The font of the text window contexts draw (the status lines, 20 pixels apart): its face,
// which has the Chinese glyphs, and its height in pixels. A backend without the face
// takes one of its own with those glyphs, at that height.
struct TextFaceResource {
    const char* face;
    int pixelHeight;
};
// Called by a backend that rasterises text (Backend::RasteriseText).
const TextFaceResource& ProgramTextFace();
// Called by a backend for a window or About-box icon: PNG bytes of the size nearest to px.
std::span<const std::uint8_t> FindIconResource(UINT nID, int px);
