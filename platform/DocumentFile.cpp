// DocumentFile.cpp: the checks of Open, the safe write of Save, and their messages.
#include "platform/DocumentFile.h"

#include "platform/NativeFile.h"
#include "platform/Resources.h"
#include "platform/Utf8Path.h"
#include "platform/system/NativeCause.h"
#include "platform/system/NativeReplace.h"

#include <random>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

CString ResourceText(UINT id) {
    const char* text = FindStringResource(id);
    return text != nullptr ? CString(text) : CString();
}

// Replaces %1 and %2 of a string resource by the arguments.
CString FormatResource(UINT id, const CString& first, const CString& second = CString()) {
    const std::string pattern = ResourceText(id).str();
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            text += (pattern[i + 1] == '1' ? first : second).str();
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return CString(text);
}

// The cause string for an error the system reported about path.
UINT CauseOf(const std::error_code& error, const fs::path& path) {
    if (const UINT native = NativeCauseOf(error, path)) {
        return native;
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return AFX_IDS_CAUSE_PERMISSION;
    }
    if (error == std::errc::no_such_file_or_directory) {
        return AFX_IDS_CAUSE_NOT_FOUND;
    }
    if (error == std::errc::is_a_directory) {
        return AFX_IDS_CAUSE_IS_FOLDER;
    }
    if (error == std::errc::not_a_directory) {
        return AFX_IDS_CAUSE_NOT_A_FOLDER;
    }
    if (error == std::errc::too_many_symbolic_link_levels) {
        return AFX_IDS_CAUSE_LINK_LOOP;
    }
    if (error == std::errc::no_space_on_device) {
        return AFX_IDS_CAUSE_DISK_FULL;
    }
    if (error == std::errc::read_only_file_system) {
        return AFX_IDS_CAUSE_READ_ONLY_DISK;
    }
    if (error == std::errc::filename_too_long) {
        return AFX_IDS_CAUSE_NAME_TOO_LONG;
    }
    return AFX_IDS_CAUSE_SYSTEM;
}

DocumentFileResult Failure(UINT message, const CString& path, UINT cause,
                           const std::error_code& error = {}) {
    const CString causeText = cause == AFX_IDS_CAUSE_SYSTEM
                                  ? FormatResource(cause, CString(error.message()))
                                  : ResourceText(cause);
    return DocumentFileResult{cause, FormatResource(message, path, causeText)};
}

// What kind of thing a path names, told apart by the file system's own status. The
// status is the link's own when follow is false.
UINT CauseOfKind(const fs::file_status& status) {
    if (fs::is_symlink(status)) {
        return AFX_IDS_CAUSE_IS_LINK;
    }
    if (fs::is_directory(status)) {
        return AFX_IDS_CAUSE_IS_FOLDER;
    }
    if (!fs::is_regular_file(status)) {
        return AFX_IDS_CAUSE_NOT_REGULAR;
    }
    return 0;
}

// A name for the new file that no one else uses: hidden, short, random.
fs::path TemporaryName(const fs::path& folder, std::mt19937_64& random) {
    static constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".corvane-";
    for (int i = 0; i < 10; ++i) {
        name += kDigits[random() % kDigits.size()];
    }
    name += ".tmp";
    return folder / name;
}

} // namespace

fs::path DocumentPath(const CString& text) {
    return PathFromUtf8(text.str());
}

CString DocumentPathText(const fs::path& path) {
    return Utf8FromPath(path);
}

CString AbsoluteDocumentPath(const CString& text) {
    if (text.IsEmpty()) {
        return text;
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(DocumentPath(text), error);
    return error ? text : DocumentPathText(absolute.lexically_normal());
}

DocumentFileResult CheckDocumentToOpen(const CString& text) {
    const fs::path path = DocumentPath(text);
    if (NamesADevice(path)) {
        return Failure(AFX_IDP_FAILED_TO_OPEN_DOC, text, AFX_IDS_CAUSE_NOT_REGULAR);
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        return Failure(AFX_IDP_FAILED_TO_OPEN_DOC, text, CauseOf(error, path), error);
    }
    if (!fs::exists(status)) {
        // A system may have names that its file status does not see but that open all
        // the same: a pipe, a device, a console. They are not files.
        const std::error_code opened = ProbeReadableFile(path);
        if (opened == std::errc::invalid_argument) {
            return Failure(AFX_IDP_FAILED_TO_OPEN_DOC, text, AFX_IDS_CAUSE_NOT_REGULAR);
        }
        if (!opened) {
            return DocumentFileResult{}; // a readable file on a disk, come meanwhile
        }
        std::error_code linkError;
        const bool dangling = fs::is_symlink(fs::symlink_status(path, linkError));
        return Failure(AFX_IDP_FAILED_TO_OPEN_DOC, text,
                       dangling ? AFX_IDS_CAUSE_DANGLING_LINK : AFX_IDS_CAUSE_NOT_FOUND);
    }
    if (const UINT cause = CauseOfKind(status)) {
        return Failure(AFX_IDP_FAILED_TO_OPEN_DOC, text, cause);
    }
    // Asked once more of the opened file itself, which cannot block: the name may have
    // been given to something else since.
    if (const std::error_code opened = ProbeReadableFile(path)) {
        const UINT cause = opened == std::errc::invalid_argument ? AFX_IDS_CAUSE_NOT_REGULAR
                                                                 : CauseOf(opened, path);
        return Failure(AFX_IDP_FAILED_TO_OPEN_DOC, text, cause, opened);
    }
    return DocumentFileResult{};
}

DocumentFileResult SaveDocumentFile(const CString& text, const std::string& bytes,
                                    const std::function<void()>& beforeReplace) {
    const fs::path target = DocumentPath(text);
    if (NamesADevice(target)) {
        return Failure(AFX_IDP_FAILED_TO_SAVE_DOC, text, AFX_IDS_CAUSE_NOT_REGULAR);
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        return Failure(AFX_IDP_FAILED_TO_SAVE_DOC, text, CauseOf(error, target), error);
    }
    const bool replacing = fs::exists(status);
    FileIdentity checked;
    if (replacing) {
        if (const UINT cause = CauseOfKind(status)) {
            return Failure(AFX_IDP_FAILED_TO_SAVE_DOC, text, cause);
        }
        std::error_code opened = ProbeWritableEmptyFile(target);
        if (!opened) {
            opened = IdentifyEmptyFile(target, checked);
        }
        if (opened) {
            UINT cause = CauseOf(opened, target);
            if (opened == std::errc::file_exists) {
                cause = AFX_IDS_CAUSE_HAS_DATA;
            } else if (opened == std::errc::invalid_argument) {
                cause = AFX_IDS_CAUSE_NOT_REGULAR;
            } else if (opened == std::errc::too_many_symbolic_link_levels) {
                cause = AFX_IDS_CAUSE_IS_LINK; // O_NOFOLLOW met a link put there since
            }
            return Failure(AFX_IDP_FAILED_TO_SAVE_DOC, text, cause, opened);
        }
    }

    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    fs::path temporary;
    std::error_code created = std::make_error_code(std::errc::file_exists);
    for (int attempt = 0; attempt < 100 && created == std::errc::file_exists; ++attempt) {
        temporary = TemporaryName(folder, random);
        created = CreateFileExclusively(temporary, bytes);
    }
    if (created) {
        const UINT cause = created == std::errc::no_such_file_or_directory
                               ? AFX_IDS_CAUSE_FOLDER_NOT_FOUND
                               : CauseOf(created, target);
        return Failure(AFX_IDP_FAILED_TO_SAVE_DOC, text, cause, created);
    }
    // The replacement keeps the permissions of the file it replaces.
    if (replacing) {
        fs::permissions(temporary, status.permissions(), fs::perm_options::replace, error);
    }
    if (beforeReplace) {
        beforeReplace();
    }
    // Only now is the target's name taken, and only from what was checked: whatever
    // came there since stays.
    error = replacing ? ReplaceEmptyFile(temporary, target, checked)
                      : MoveToFreeName(temporary, target);
    if (error) {
        if (!replacing) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
        const UINT cause =
            error == std::errc::file_exists ? AFX_IDS_CAUSE_CHANGED : CauseOf(error, target);
        return Failure(AFX_IDP_FAILED_TO_SAVE_DOC, text, cause, error);
    }
    return DocumentFileResult{};
}
