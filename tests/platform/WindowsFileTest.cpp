// WindowsFileTest.cpp: Open and Save, and the settings in the registry, as Windows (or
// Wine) sees them: files marked read-only or held open by another program, names of
// pipes and devices, long paths, names outside any code page, and registry values of
// every type and size another program could leave.
#include "platform/DocumentFile.h"
#include "platform/Resources.h"
#include "platform/system/win32/Win32.h"

#include "platform/backend/win32/Settings.h"

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives an empty text for an identifier without a string, since a std::string must not be built
// from a null pointer.
std::string CauseText(UINT cause) {
    const char* text = FindStringResource(cause);
    return text != nullptr ? text : "";
}

// The regular files under folder, found by the system's own calls with the long-path
// prefix, so that paths of any length are counted. Removes everything under folder
// instead when asked to.
std::size_t FilesUnder(const std::wstring& folder, bool remove = false) {
    // The prefix hands the path to the file system unparsed, so folder must be absolute and use
    // backslashes only; the Folder constructor sees to both. A folder that cannot be listed counts
    // as holding no files. Folders themselves are never counted, only what is in them.
    std::size_t files = 0;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((L"\\\\?\\" + folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    do {
        const std::wstring name = found.cFileName;
        // Without this skip the recursion would enter the same folder again and climb into the
        // parent, which with remove set would delete files outside the tree. The continue still
        // runs the loop condition, so the search moves on to the next entry.
        if (name == L"." || name == L"..") {
            continue;
        }
        const std::wstring path = folder + L"\\" + name;
        const std::wstring longPath = L"\\\\?\\" + path;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // The subfolder is emptied before it is removed, because RemoveDirectoryW takes only
            // empty folders.
            files += FilesUnder(path, remove);
            if (remove) {
                RemoveDirectoryW(longPath.c_str());
            }
        } else {
            ++files;
            if (remove) {
                // DeleteFileW refuses a file marked read-only, and the ReadOnlyEmpty row leaves
                // one behind.
                SetFileAttributesW(longPath.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(longPath.c_str());
            }
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

// A fresh folder for each case, removed afterwards (read-only marks cleared first).
class Folder {
  public:
    Folder() {
        // The process id keeps test programs running side by side apart, and the count keeps the
        // folders of one program apart.
        m_path =
            fs::temp_directory_path() / (L"corvane-win-" + std::to_wstring(GetCurrentProcessId()) +
                                         L"-" + std::to_wstring(++s_count));
        // Forward slashes become backslashes here, which the prefixed paths in FilesUnder depend
        // on.
        m_path = m_path.lexically_normal().make_preferred();
        fs::create_directories(m_path);
    }
    ~Folder() {
        // This empties the folder but leaves the folder itself, which the next call removes.
        FilesUnder(m_path.wstring(), true);
        RemoveDirectoryW(m_path.c_str());
    }
    fs::path operator/(const fs::path& name) const { return m_path / name; }
    std::size_t Files() const { return FilesUnder(m_path.wstring()); }

  private:
    static inline int s_count = 0;
    fs::path m_path;
};

// What a Save row starts from and holds while Save runs, and what Save must give.
struct SaveRow {
    const char* name;
    std::function<fs::path(const Folder&)> target;   // makes the fixture, names the target
    std::function<HANDLE(const fs::path&)> holdOpen; // another program's handle, if any
    UINT cause;                                      // 0: saved
};

// GoogleTest finds this by its name and argument type and prints the row's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const SaveRow& row, std::ostream* os) {
    *os << row.name;
}

class WindowsSave : public testing::TestWithParam<SaveRow> {};

TEST_P(WindowsSave, SavesOrSaysWhyInOneMessageAndLosesNothing) {
    // The order matters: the fixture is made first, the state of the folder and the target is
    // recorded next, and only then is the file locked and Save run. Afterwards the same facts are
    // read again and compared.
    const SaveRow& row = GetParam();
    Folder folder;
    const fs::path target = row.target(folder);
    // The overloads taking an error code do not throw, so a target the system cannot query, as a
    // device name may be, simply counts as not existing.
    std::error_code ignored;
    const bool existed = fs::exists(target, ignored);
    const std::size_t filesBefore = folder.Files();
    // Read before the other handle is opened, because HoldWithoutSharing would make this read fail
    // too.
    const std::string before = fs::is_regular_file(target, ignored) ? ReadBytes(target) : "";
    HANDLE held = row.holdOpen ? row.holdOpen(target) : INVALID_HANDLE_VALUE;
    const DocumentFileResult result = SaveDocumentFile(DocumentPathText(target), "");
    // The handle has to go before the checks below, which read the target's bytes again.
    if (held != INVALID_HANDLE_VALUE) {
        CloseHandle(held);
    }
    EXPECT_EQ(result.cause, row.cause) << result.message;
    if (row.cause == 0) {
        EXPECT_TRUE(fs::is_regular_file(target));
        EXPECT_EQ(ReadBytes(target), "");
    } else {
        // The cause's own text must appear within the message, which may say more around it.
        EXPECT_NE(result.message.str().find(CauseText(row.cause)), std::string::npos)
            << result.message;
        EXPECT_EQ(fs::exists(target, ignored), existed);
        if (fs::is_regular_file(target, ignored)) {
            EXPECT_EQ(ReadBytes(target), before) << "the file's content changed";
        }
    }
    // Nothing but the target is left in the folder: no new file stayed behind.
    EXPECT_EQ(folder.Files(), filesBefore + (row.cause == 0 && !existed ? 1 : 0));
}

fs::path EmptyFile(const fs::path& path) {
    WriteBytes(path, "");
    return path;
}

// A path of more than 260 characters: folders of 50 characters, five deep.
fs::path LongPath(const Folder& folder) {
    fs::path path = folder / L"";
    for (int i = 0; i < 5; ++i) {
        path /= std::wstring(50, static_cast<wchar_t>(L'a' + i));
    }
    fs::create_directories(path);
    return path / L"x.cvn";
}

// A share mode of 0 makes every other attempt to open the file's data fail until this handle is
// closed. The file must already exist, as OPEN_EXISTING creates nothing.
HANDLE HoldWithoutSharing(const fs::path& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

const SaveRow kSaveRows[] = {
    {"Missing", [](const Folder& f) { return f / L"x.cvn"; }, nullptr, 0},
    {"Empty", [](const Folder& f) { return EmptyFile(f / L"x.cvn"); }, nullptr, 0},
    {"WithData",
     [](const Folder& f) {
         WriteBytes(f / L"x.cvn", "precious");
         return f / L"x.cvn";
     },
     nullptr, AFX_IDS_CAUSE_HAS_DATA},
    {"ReadOnlyEmpty",
     [](const Folder& f) {
         // The mark is set after the file is written, since a read-only file could not be opened
         // for writing.
         const fs::path path = EmptyFile(f / L"x.cvn");
         SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
         return path;
     },
     nullptr, AFX_IDS_CAUSE_READ_ONLY_FILE},
    {"Folder",
     [](const Folder& f) {
         fs::create_directory(f / L"x.cvn");
         return f / L"x.cvn";
     },
     nullptr, AFX_IDS_CAUSE_IS_FOLDER},
    {"HeldOpenByAnotherProgram", [](const Folder& f) { return EmptyFile(f / L"x.cvn"); },
     HoldWithoutSharing, AFX_IDS_CAUSE_IN_USE},
    {"DeviceName", [](const Folder& f) { return f / L"con.cvn"; }, nullptr,
     AFX_IDS_CAUSE_NOT_REGULAR},
    {"LongerThan260", LongPath, nullptr, 0},
    {"NameOutsideTheCodePage",
     [](const Folder& f) { return f / L"\u98DE\u673A-\u03A9-\U0001F680.cvn"; }, nullptr, 0},
};
// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, WindowsSave, testing::ValuesIn(kSaveRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program writes into the empty target while Save is under way.
TEST(WindowsSaveRace, KeepsWhatAnotherProgramWrote) {
    Folder folder;
    const fs::path target = EmptyFile(folder / L"x.cvn");
    // The target is empty when Save starts, and the callback fills it during the call. The
    // expected cause is therefore that the file changed, not that it had data, as in the WithData
    // row.
    const DocumentFileResult result = SaveDocumentFile(
        DocumentPathText(target), "", [&] { WriteBytes(target, "someone else's"); });
    EXPECT_EQ(result.cause, AFX_IDS_CAUSE_CHANGED) << result.message;
    EXPECT_EQ(ReadBytes(target), "someone else's");
}

// Names that open but are no files: a pipe, the console and the null device. Open
// refuses them as what they are, never as missing.
TEST(WindowsOpen, NamesThatAreNoFilesAreRefusedAsSuch) {
    const std::wstring pipeName =
        L"\\\\.\\pipe\\corvane-test-" + std::to_wstring(GetCurrentProcessId());
    // The pipe's name exists only while this server handle is open, so it is closed after the
    // loop.
    HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 4, 512,
                                   512, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> names = {pipeName, L"NUL", L"CON", L"C:\\aux.txt"};
    // Under Wine the Linux root is a drive too, with its devices.
    if (GetFileAttributesW(L"Z:\\dev\\zero") != INVALID_FILE_ATTRIBUTES) {
        names.push_back(L"Z:\\dev\\zero");
    }
    for (const std::wstring& name : names) {
        SCOPED_TRACE(DocumentPathText(name).str());
        const DocumentFileResult result = CheckDocumentToOpen(DocumentPathText(name));
        EXPECT_EQ(result.cause, AFX_IDS_CAUSE_NOT_REGULAR) << result.message;
    }
    CloseHandle(pipe);
}

TEST(WindowsOpen, OpensANameOutsideTheCodePageAndALongPath) {
    Folder folder;
    for (const fs::path& path :
         {EmptyFile(folder / L"\u98DE\u673A-\u03A9-\U0001F680.cvn"), EmptyFile(LongPath(folder))}) {
        const DocumentFileResult result = CheckDocumentToOpen(DocumentPathText(path));
        EXPECT_TRUE(result) << result.message;
    }
}

// The registry values another program could leave in the program's key.
class Registry : public testing::Test {
  protected:
    // The same key is spelled out as a wide literal in TearDown, Put and TypeOf; a change here
    // must be made there too.
    static constexpr const char* kCompany = "Corvane Test Company";
    void TearDown() override {
        // Runs after each test, so no value carries over to the next one.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvane Test Company");
    }
    // Writes the bytes exactly as given, so a value's length, terminator and type may disagree. A
    // failed assertion leaves only this function, not the calling test.
    void Put(const wchar_t* entry, DWORD type, const std::vector<BYTE>& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Corvane Test Company\\App\\S", 0,
                                  nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, entry, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
    }
    // Asks for the type alone, accepting every type and passing no buffer for the data.
    DWORD TypeOf(const wchar_t* entry) {
        DWORD type = 0;
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Corvane Test Company\\App\\S", entry,
                     RRF_RT_ANY, &type, nullptr, nullptr);
        return type;
    }
};

// The size is in bytes and the rest is filled with zeros, so it decides whether a terminator is
// stored. "AB" with 4 bytes has none, while the 8 characters of "C:\a.cvn" with 18 bytes have one.
std::vector<BYTE> Wide(const std::wstring& text, std::size_t bytes) {
    std::vector<BYTE> data(bytes, 0);
    memcpy(data.data(), text.data(), std::min(bytes, text.size() * sizeof(wchar_t)));
    return data;
}

TEST_F(Registry, StringsAreReadWithinTheirLengthAndOfTheirTypeOnly) {
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> bytes;
        const char* expected;
    };
    // In OddByteCount the first two bytes make the letter A and the third is half a character,
    // which is dropped. An empty string is a value of its own and does not give the fallback;
    // another type does.
    const Case cases[] = {
        {"Terminated", REG_SZ, Wide(L"C:\\a.cvn", 18), "C:\\a.cvn"},
        {"Unterminated", REG_SZ, Wide(L"AB", 4), "AB"},
        {"OddByteCount", REG_SZ, {'A', 0, 'B'}, "A"},
        {"Empty", REG_SZ, {}, ""},
        {"Number", REG_DWORD, {1, 0, 0, 0}, "fallback"},
        {"Binary", REG_BINARY, {'A', 0, 0, 0}, "fallback"},
        {"Expandable", REG_EXPAND_SZ, Wide(L"%TEMP%", 14), "fallback"},
        {"TooLongForAPath", REG_SZ,
         Wide(std::wstring(kLongestSetting + 1, L'x'), (kLongestSetting + 2) * sizeof(wchar_t)),
         "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(L"File1", c.type, c.bytes);
        EXPECT_EQ(ReadSetting(kCompany, "App", "S", "File1", "fallback"), CString(c.expected));
    }
    // The longest text still accepted; with TooLongForAPath, one character longer, it pins the
    // limit from both sides.
    const std::string longest(kLongestSetting, 'y');
    Put(L"File1", REG_SZ,
        Wide(std::wstring(longest.begin(), longest.end()),
             (kLongestSetting + 1) * sizeof(wchar_t)));
    EXPECT_EQ(ReadSetting(kCompany, "App", "S", "File1", "fallback"), CString(longest));
}

TEST_F(Registry, NumbersAreDwordsReadAndWrittenAsTheFrameworkDoes) {
    struct Case {
        const char* name;
        DWORD type;
        std::vector<BYTE> bytes;
        int expected;
    };
    // ShortText takes 4 bytes with its terminator, just as a DWORD does. A reader going by size
    // alone would return 55, the code of the character 7, instead of the default 0. In the same
    // way a QWORD must not be cut down to its lower half, 5.
    const Case cases[] = {
        {"Dword", REG_DWORD, {5, 0, 0, 0}, 5},
        {"AllBitsSet", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {"HugeText", REG_SZ, Wide(L"99999999999999999999", 42), 0},
        {"ShortText", REG_SZ, Wide(L"7", 4), 0},
        {"Binary", REG_BINARY, {5, 0, 0, 0}, 0},
        {"Qword", REG_QWORD, {5, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(L"PreviewPages", c.type, c.bytes);
        EXPECT_EQ(ReadSettingNumber(kCompany, "App", "S", "PreviewPages", 0), c.expected);
    }
    // A string is left under the entry first, so the write has to replace the type as well as the
    // value.
    Put(L"PreviewPages", REG_SZ, Wide(L"5", 4));
    WriteSettingNumber(kCompany, "App", "S", "PreviewPages", 3);
    EXPECT_EQ(TypeOf(L"PreviewPages"), static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(ReadSettingNumber(kCompany, "App", "S", "PreviewPages", 0), 3);
}

} // namespace
