// ResourceDialog.cpp: the dialog resource as an in-memory dialog template, run with
// DialogBoxIndirectParamW.
#include "platform/system/win32/Win32.h"

#include "platform/backend/win32/ResourceDialog.h"

#include "platform/system/win32/Utf8.h"

#include <string>
#include <vector>

namespace {

// The system's predefined class numbers for dialog templates; WriteItem puts one after a 0xFFFF
// word in place of a class name.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

// A dialog template is a run of 16-bit words; items start on 32-bit boundaries.
class TemplateWriter {
  public:
    void Word(WORD value) { m_words.push_back(value); }
    // Low word first, so that the two words lie in memory as one little-endian DWORD.
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    // Strings are stored as UTF-16 with a closing 0; an empty one is just that 0, which the
    // template format reads as no text.
    void Text(const std::string& utf8) {
        for (wchar_t c : WideFromUtf8(utf8)) {
            Word(static_cast<WORD>(c));
        }
        Word(0);
    }
    // Counts from the template's start: after 13 words one 0 is added, so the next item begins at
    // word 14, byte 28.
    void AlignToDword() {
        if (m_words.size() % 2 != 0) {
            Word(0);
        }
    }
    // The pointer holds only until the next Word, which may move the vector's storage.
    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

  private:
    std::vector<WORD> m_words;
};

// The fields must go out in exactly this order, since the system reads them by position.
void WriteItem(TemplateWriter& out, const DialogResource::Control& control) {
    out.AlignToDword();
    DWORD style = WS_CHILD | WS_VISIBLE;
    WORD windowClass = kStaticClass;
    switch (control.kind) {
    case DialogResource::Control::Kind::Icon:
        style |= SS_ICON;
        break;
    case DialogResource::Control::Kind::Text:
        style |= SS_LEFT | SS_NOPREFIX;
        break;
    case DialogResource::Control::Kind::DefaultButton:
        style |= BS_DEFPUSHBUTTON | WS_TABSTOP;
        windowClass = kButtonClass;
        break;
    }
    out.Dword(style);
    out.Dword(0);
    out.Word(static_cast<WORD>(control.x));
    out.Word(static_cast<WORD>(control.y));
    out.Word(static_cast<WORD>(control.width));
    out.Word(static_cast<WORD>(control.height));
    out.Word(static_cast<WORD>(control.id));
    // 0xFFFF announces a number where a string could stand: here the class, below the icon's
    // resource id.
    out.Word(0xFFFF);
    out.Word(windowClass);
    if (control.kind == DialogResource::Control::Kind::Icon) {
        out.Word(0xFFFF);
        out.Word(static_cast<WORD>(control.iconId));
    } else {
        out.Text(control.text);
    }
    out.Word(0); // no creation data
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_INITDIALOG: {
        // Centred on the main window, as the framework places its dialogs.
        HWND owner = GetWindow(dialog, GW_OWNER);
        RECT ownerRect, dialogRect;
        if (owner != nullptr && GetWindowRect(owner, &ownerRect) &&
            GetWindowRect(dialog, &dialogRect)) {
            const int width = dialogRect.right - dialogRect.left;
            const int height = dialogRect.bottom - dialogRect.top;
            // Equal margins on both sides: an owner from 100 to 900 and a dialog 300 wide give
            // (100 + 900 - 300) / 2 = 350, leaving 250 each way.
            SetWindowPos(dialog, nullptr, (ownerRect.left + ownerRect.right - width) / 2,
                         (ownerRect.top + ownerRect.bottom - height) / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        }
        // TRUE leaves the first keyboard focus to the system.
        return TRUE;
    }
    case WM_COMMAND:
        // Esc and the close button arrive here too, as IDCANCEL with a high word of 0, which
        // equals BN_CLICKED.
        if (HIWORD(wParam) == BN_CLICKED) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

int RunResourceDialog(const DialogResource& resource, HINSTANCE instance, HWND owner) {
    TemplateWriter out;
    // DS_SETFONT obliges the template to carry the point size and face name right after the
    // caption.
    out.Dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    out.Dword(0);
    // Must equal the number of items written below.
    out.Word(static_cast<WORD>(resource.controls.size()));
    // Position 0, 0 is provisional: DialogProc centres the dialog when there is an owner.
    out.Word(0);
    out.Word(0);
    out.Word(static_cast<WORD>(resource.widthDlu));
    out.Word(static_cast<WORD>(resource.heightDlu));
    out.Word(0); // no menu
    out.Word(0); // the system's dialog class
    out.Text(resource.caption);
    out.Word(static_cast<WORD>(resource.fontPoints));
    out.Text(resource.fontName);
    for (const DialogResource::Control& control : resource.controls) {
        WriteItem(out, control);
    }
    const INT_PTR result = DialogBoxIndirectParamW(instance, out.Data(), owner, DialogProc, 0);
    // DialogBoxIndirectParamW answers -1 or 0 when it fails, so a dialog that could not open
    // counts as cancelled.
    return result <= 0 ? IDCANCEL : static_cast<int>(result);
}
