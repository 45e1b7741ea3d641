// DocumentFile.h: the framework's Open and Save as the file system sees them. What a
// path is gets checked before anything is opened, and a document is written so that no
// file that holds anything is ever lost.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

#include <filesystem>
#include <functional>
#include <string>

// The framework's messages about document files, in the string table: a message names
// the path (%1) and the cause (%2), itself one of the cause strings below.
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 61700;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 61701;
constexpr UINT AFX_IDS_CAUSE_NOT_FOUND = 61710;
constexpr UINT AFX_IDS_CAUSE_FOLDER_NOT_FOUND = 61711;
constexpr UINT AFX_IDS_CAUSE_PERMISSION = 61712;
constexpr UINT AFX_IDS_CAUSE_IS_FOLDER = 61713;
constexpr UINT AFX_IDS_CAUSE_NOT_REGULAR = 61714;
constexpr UINT AFX_IDS_CAUSE_IS_LINK = 61715;
constexpr UINT AFX_IDS_CAUSE_DANGLING_LINK = 61716;
constexpr UINT AFX_IDS_CAUSE_LINK_LOOP = 61717;
constexpr UINT AFX_IDS_CAUSE_HAS_DATA = 61718;
constexpr UINT AFX_IDS_CAUSE_DISK_FULL = 61719;
constexpr UINT AFX_IDS_CAUSE_READ_ONLY_DISK = 61720;
constexpr UINT AFX_IDS_CAUSE_NOT_A_FOLDER = 61721;
constexpr UINT AFX_IDS_CAUSE_NAME_TOO_LONG = 61722;
// %1: the system's own description of the error.
constexpr UINT AFX_IDS_CAUSE_SYSTEM = 61723;
constexpr UINT AFX_IDS_CAUSE_READ_ONLY_FILE = 61724;
constexpr UINT AFX_IDS_CAUSE_IN_USE = 61725;
constexpr UINT AFX_IDS_CAUSE_CHANGED = 61726;

// What became of an Open check or a Save: cause 0 when it went well, else the cause's
// string id and the whole message for the user.
struct DocumentFileResult {
    UINT cause = 0;
    CString message;
    explicit operator bool() const { return cause == 0; }
};

// The file-system path of a path held as UTF-8 text, and back.
std::filesystem::path DocumentPath(const CString& text);
CString DocumentPathText(const std::filesystem::path& path);
// The absolute, normalised form of a path: how the recent-file list and the document
// keep it, so that one file is one entry whatever folder it was named from.
CString AbsoluteDocumentPath(const CString& text);

// Open accepts only a regular file that can be read (a link to one counts as one). The
// check opens nothing that could block: a FIFO or a device is refused by what it is.
DocumentFileResult CheckDocumentToOpen(const CString& path);

// Saves bytes as the document file path. Only a missing file or an empty regular file
// that may be written is written; anything else (a file with data, a folder, a link, a
// FIFO, a device) is left exactly as it was. The bytes go into a new file of a unique
// name in the same folder, which then replaces the target, so the target is never half
// written; that new file is removed again on every failure. The new file replaces only
// what was checked: a missing target only if its name is still free, an empty one only
// if it is still that same empty file; whatever another program put there meanwhile is
// kept and named in the message. beforeReplace, when given, runs between the check and
// the replacement (where another program could act).
DocumentFileResult SaveDocumentFile(const CString& path, const std::string& bytes,
                                    const std::function<void()>& beforeReplace = {});
