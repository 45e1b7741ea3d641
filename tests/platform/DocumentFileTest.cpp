// DocumentFileTest.cpp: the framework's Open and Save against every kind of target a
// folder can hold. Each row builds its fixture, runs the command as the user would, and
// checks the folder afterwards: nothing changes unless the row says the file is written.
#include "platform/DocumentFile.h"
#include "platform/Framework.h"
#include "platform/backend/script/ScriptBackend.h"

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The file dialogs of this backend answer with the path the test chose.
class DialogBackend : public ScriptBackend {
  public:
    CString openPath;
    CString savePath;
    int saveDialogs = 0;
    CString ChooseOpenPath() override { return openPath; }
    CString ChooseSavePath() override {
        ++saveDialogs;
        return savePath;
    }
};

class TestDoc : public CDocument {};
class TestFrame : public CFrameWnd {};
class TestView : public CView {
  public:
    void OnDraw(CDC* /*pDC*/) override {}
    void OnInitialUpdate() override { ++updates; }
    int updates = 0;
};
class TestApp : public CWinApp {
  public:
    BOOL InitInstance() override {
        LoadStdProfileSettings(4);
        AddDocTemplate(CSingleDocTemplate::Make<TestDoc, TestFrame, TestView>(128));
        return ProcessShellCommand(CCommandLineInfo());
    }
    TestView& View() {
        return static_cast<TestView&>(*GetDocTemplate()->GetFrame()->GetActiveView());
    }
};

// Everything a folder holds, as far as a user could tell two states apart.
struct Entry {
    fs::file_type type;
    fs::perms perms;
    std::string bytes; // a regular file's content
    std::string link;  // a link's target
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

// Walks the folder without following any link (a looping link must not stop it).
void TakeInto(Snapshot& snapshot, const fs::path& top, const fs::path& folder) {
    for (const auto& item : fs::directory_iterator(folder)) {
        const fs::file_status status = fs::symlink_status(item.path());
        Entry entry{status.type(), status.permissions(), {}, {}};
        if (status.type() == fs::file_type::regular && ::access(item.path().c_str(), R_OK) == 0) {
            std::ifstream in(item.path(), std::ios::binary);
            entry.bytes.assign(std::istreambuf_iterator<char>(in), {});
        } else if (status.type() == fs::file_type::symlink) {
            entry.link = fs::read_symlink(item.path()).string();
        } else if (status.type() == fs::file_type::directory &&
                   ::access(item.path().c_str(), R_OK | X_OK) == 0) {
            TakeInto(snapshot, top, item.path());
        }
        snapshot[item.path().lexically_relative(top).string()] = entry;
    }
}

Snapshot Take(const fs::path& folder) {
    Snapshot snapshot;
    TakeInto(snapshot, folder, folder);
    return snapshot;
}

// A fresh folder for each row, removed afterwards (permissions restored first).
class Folder {
  public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "corvane-doc-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        for (const auto& item : fs::directory_iterator(m_path, ignored)) {
            if (fs::symlink_status(item.path(), ignored).type() == fs::file_type::directory) {
                fs::permissions(item.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }
    fs::path operator/(const char* name) const { return m_path / name; }

  private:
    fs::path m_path;
};

// The fixtures: what a row puts into its folder before the command.
using Fixture = std::function<void(const Folder&)>;
const Fixture kEmpty = [](const Folder& f) { WriteBytes(f / "x.cvn", ""); };
const Fixture kWithData = [](const Folder& f) { WriteBytes(f / "x.cvn", "precious"); };
const Fixture kUnreadableData = [](const Folder& f) {
    WriteBytes(f / "x.cvn", "precious");
    fs::permissions(f / "x.cvn", fs::perms::none);
};
const Fixture kUnwritableEmpty = [](const Folder& f) {
    WriteBytes(f / "x.cvn", "");
    fs::permissions(f / "x.cvn", fs::perms::owner_read);
};
const Fixture kUnreadableEmpty = [](const Folder& f) {
    WriteBytes(f / "x.cvn", "");
    fs::permissions(f / "x.cvn", fs::perms::none);
};
const Fixture kFolder = [](const Folder& f) { fs::create_directory(f / "x.cvn"); };
const Fixture kFifo = [](const Folder& f) { ::mkfifo((f / "x.cvn").c_str(), 0644); };
Fixture LinkTo(const Fixture& target) {
    return [target](const Folder& f) {
        fs::create_directory(f / "real");
        target(f);
        fs::rename(f / "x.cvn", f / "real" / "x.cvn");
        fs::create_symlink("real/x.cvn", f / "x.cvn");
    };
}
const Fixture kDanglingLink = [](const Folder& f) { fs::create_symlink("gone.cvn", f / "x.cvn"); };
const Fixture kLoopingLink = [](const Folder& f) {
    fs::create_symlink("y.cvn", f / "x.cvn");
    fs::create_symlink("x.cvn", f / "y.cvn");
};
const Fixture kNothing = [](const Folder&) {};
const Fixture kReadOnlyFolder = [](const Folder& f) {
    fs::create_directory(f / "locked");
    fs::permissions(f / "locked", fs::perms::owner_read | fs::perms::owner_exec);
};
const Fixture kTemporaryNeighbour = [](const Folder& f) {
    WriteBytes(f / "x.cvn.saving", "someone else's");
    WriteBytes(f / "x.cvn.tmp", "someone else's");
    WriteBytes(f / "x.cvn~", "someone else's");
};

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Permissions do not stop root, so a row about them runs, when the test runs as root, in
// a child process that has become the unprivileged user "nobody" (65534). The child
// reports its failures on the output as usual and its result through its exit status.
// False when the caller should run the row itself.
bool RanAsUnprivilegedChild(const std::function<void()>& row) {
    if (!RunningAsRoot()) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        if (dropped) {
            row();
        }
        std::fflush(nullptr);
        ::_exit(dropped && !testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed";
    return true;
}

struct Row;
void PrintTo(const Row& row, std::ostream* os);

struct Row {
    const char* name;
    Fixture fixture;
    const char* target; // relative to the folder, or absolute
    bool succeeds;
    UINT cause;        // when refused
    bool needsNonRoot; // permissions do not stop root
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Runs command with a time limit: a command that blocks on a FIFO fails the row, and
// the FIFO is then opened from here so that the command can return.
void WithinTimeLimit(const fs::path& target, const std::function<void()>& command) {
    auto done = std::async(std::launch::async, command);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "the command blocked on " << target;
        const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK);
        done.wait();
        ::close(fd);
    }
    done.get();
}

fs::path TargetOf(const Folder& folder, const char* target) {
    return target[0] == '/' ? fs::path(target) : folder.path() / target;
}

std::string CauseText(UINT cause) {
    const char* text = FindStringResource(cause);
    return text != nullptr && cause != AFX_IDS_CAUSE_SYSTEM ? text : "";
}

// Runs a row here, or as an unprivileged child when it is about permissions and the test
// runs as root.
void RunRow(const Row& row, void (*run)(const Row&)) {
    if (!(row.needsNonRoot && RanAsUnprivilegedChild([&] { run(row); }))) {
        run(row);
    }
}

// A row's folder with its fixture made, the row's target in it, and what the folder held.
struct RowFolder {
    explicit RowFolder(const Row& row) {
        row.fixture(folder);
        target = TargetOf(folder, row.target);
        before = Take(folder.path());
    }
    Folder folder;
    fs::path target;
    Snapshot before;
};

// A refusal is one box that names the target and the row's cause.
void ExpectOneRefusal(const std::vector<std::string>& errors, const fs::path& target,
                      const Row& row) {
    ASSERT_EQ(errors.size(), 1u);
    const std::string& message = errors.front();
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_NE(message.find(CauseText(row.cause)), std::string::npos)
        << message << "\nexpected cause: " << CauseText(row.cause);
}

class SaveTarget : public testing::TestWithParam<Row> {};

void SaveRow(const Row& row);

TEST_P(SaveTarget, WritesOnlyMissingOrEmptyFilesAndLeavesEverythingElse) {
    RunRow(GetParam(), SaveRow);
}

void SaveRow(const Row& row) {
    RowFolder rowFolder(row);
    const Folder& folder = rowFolder.folder;
    const fs::path& target = rowFolder.target;
    const Snapshot& before = rowFolder.before;

    DialogBackend backend;
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    backend.savePath = DocumentPathText(target);
    CDocument* document = app.GetDocTemplate()->GetDocument();
    WithinTimeLimit(target, [&] { document->OnCmdMsg(ID_FILE_SAVE); });

    Snapshot after = Take(folder.path());
    if (row.succeeds) {
        EXPECT_TRUE(backend.errors.empty()) << backend.errors.front();
        EXPECT_EQ(document->GetPathName(), DocumentPathText(target));
        const fs::file_status written = fs::symlink_status(target);
        EXPECT_EQ(written.type(), fs::file_type::regular);
        EXPECT_EQ(fs::file_size(target), 0u);
        const std::string name = target.lexically_relative(folder.path()).string();
        if (before.count(name) != 0) {
            EXPECT_EQ(written.permissions(), before.at(name).perms) << "the mode was kept";
        }
        after.erase(name);
    } else {
        ExpectOneRefusal(backend.errors, target, row);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        EXPECT_TRUE(document->GetPathName().IsEmpty());
    }
    Snapshot expected = before;
    if (row.succeeds) {
        expected.erase(target.lexically_relative(folder.path()).string());
    }
    EXPECT_EQ(after, expected) << "the folder changed, or a temporary file stayed";
    EXPECT_EQ(backend.saveDialogs, 1);
}

const Row kSaveRows[] = {
    {"Missing", kNothing, "x.cvn", true, 0, false},
    {"RegularEmpty", kEmpty, "x.cvn", true, 0, false},
    {"RegularWithData", kWithData, "x.cvn", false, AFX_IDS_CAUSE_HAS_DATA, false},
    {"UnreadableWithData", kUnreadableData, "x.cvn", false, AFX_IDS_CAUSE_PERMISSION, true},
    {"UnwritableEmpty", kUnwritableEmpty, "x.cvn", false, AFX_IDS_CAUSE_PERMISSION, true},
    {"Folder", kFolder, "x.cvn", false, AFX_IDS_CAUSE_IS_FOLDER, false},
    {"Fifo", kFifo, "x.cvn", false, AFX_IDS_CAUSE_NOT_REGULAR, false},
    {"Device", kNothing, "/dev/null", false, AFX_IDS_CAUSE_NOT_REGULAR, false},
    {"LinkToEmpty", LinkTo(kEmpty), "x.cvn", false, AFX_IDS_CAUSE_IS_LINK, false},
    {"LinkToData", LinkTo(kWithData), "x.cvn", false, AFX_IDS_CAUSE_IS_LINK, false},
    {"LinkToFolder", LinkTo(kFolder), "x.cvn", false, AFX_IDS_CAUSE_IS_LINK, false},
    {"LinkToFifo", LinkTo(kFifo), "x.cvn", false, AFX_IDS_CAUSE_IS_LINK, false},
    {"DanglingLink", kDanglingLink, "x.cvn", false, AFX_IDS_CAUSE_IS_LINK, false},
    {"LoopingLink", kLoopingLink, "x.cvn", false, AFX_IDS_CAUSE_IS_LINK, false},
    {"MissingParentFolder", kNothing, "gone/x.cvn", false, AFX_IDS_CAUSE_FOLDER_NOT_FOUND, false},
    {"ParentIsAFile", kWithData, "x.cvn/y.cvn", false, AFX_IDS_CAUSE_NOT_A_FOLDER, false},
    {"ReadOnlyFolder", kReadOnlyFolder, "locked/x.cvn", false, AFX_IDS_CAUSE_PERMISSION, true},
    {"NextToTemporaryNames", kTemporaryNeighbour, "x.cvn", true, 0, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, SaveTarget, testing::ValuesIn(kSaveRows),
                         [](const auto& info) { return std::string(info.param.name); });

class OpenTarget : public testing::TestWithParam<Row> {};

void OpenRow(const Row& row);

TEST_P(OpenTarget, OpensOnlyReadableRegularFiles) {
    RunRow(GetParam(), OpenRow);
}

void OpenRow(const Row& row) {
    RowFolder rowFolder(row);
    const Folder& folder = rowFolder.folder;
    const fs::path& target = rowFolder.target;

    DialogBackend backend;
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    const int updatesBefore = app.View().updates;
    backend.openPath = DocumentPathText(target);
    WithinTimeLimit(target, [&] { app.OnCmdMsg(ID_FILE_OPEN); });

    if (row.succeeds) {
        EXPECT_TRUE(backend.errors.empty()) << backend.errors.front();
        ASSERT_EQ(app.GetRecentFiles().size(), 1u);
        EXPECT_EQ(app.GetRecentFiles().front(), DocumentPathText(target));
        EXPECT_EQ(app.View().updates, updatesBefore + 1) << "the view's first update runs again";
    } else {
        ExpectOneRefusal(backend.errors, target, row);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        EXPECT_TRUE(app.GetRecentFiles().empty());
        EXPECT_EQ(app.View().updates, updatesBefore) << "nothing is placed again";
    }
    EXPECT_EQ(Take(folder.path()), rowFolder.before);
}

const Row kOpenRows[] = {
    {"RegularEmpty", kEmpty, "x.cvn", true, 0, false},
    {"RegularWithData", kWithData, "x.cvn", true, 0, false},
    {"Unreadable", kUnreadableEmpty, "x.cvn", false, AFX_IDS_CAUSE_PERMISSION, true},
    {"Folder", kFolder, "x.cvn", false, AFX_IDS_CAUSE_IS_FOLDER, false},
    {"Fifo", kFifo, "x.cvn", false, AFX_IDS_CAUSE_NOT_REGULAR, false},
    {"Device", kNothing, "/dev/null", false, AFX_IDS_CAUSE_NOT_REGULAR, false},
    {"LinkToRegular", LinkTo(kWithData), "x.cvn", true, 0, false},
    {"LinkToFolder", LinkTo(kFolder), "x.cvn", false, AFX_IDS_CAUSE_IS_FOLDER, false},
    {"LinkToFifo", LinkTo(kFifo), "x.cvn", false, AFX_IDS_CAUSE_NOT_REGULAR, false},
    {"LinkToUnreadable", LinkTo(kUnreadableEmpty), "x.cvn", false, AFX_IDS_CAUSE_PERMISSION, true},
    {"DanglingLink", kDanglingLink, "x.cvn", false, AFX_IDS_CAUSE_DANGLING_LINK, false},
    {"LoopingLink", kLoopingLink, "x.cvn", false, AFX_IDS_CAUSE_LINK_LOOP, false},
    {"Missing", kNothing, "x.cvn", false, AFX_IDS_CAUSE_NOT_FOUND, false},
    {"MissingParentFolder", kNothing, "gone/x.cvn", false, AFX_IDS_CAUSE_NOT_FOUND, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, OpenTarget, testing::ValuesIn(kOpenRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The recent-file list keeps one absolute entry per file, however it was named.
TEST(RecentFiles, RelativeAndAbsoluteNamesOfOneFileAreOneAbsoluteEntry) {
    Folder folder;
    fs::create_directory(folder / "docs");
    WriteBytes(folder / "docs" / "x.cvn", "");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());

    DialogBackend backend;
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    for (const char* named : {"docs/x.cvn", "./docs/../docs/x.cvn"}) {
        backend.openPath = named;
        app.OnCmdMsg(ID_FILE_OPEN);
    }
    backend.openPath = DocumentPathText(folder / "docs" / "x.cvn");
    app.OnCmdMsg(ID_FILE_OPEN);
    fs::current_path(previous);

    EXPECT_TRUE(backend.errors.empty());
    ASSERT_EQ(app.GetRecentFiles().size(), 1u);
    EXPECT_EQ(app.GetRecentFiles().front(), DocumentPathText(folder / "docs" / "x.cvn"));
    EXPECT_EQ(app.GetDocTemplate()->GetDocument()->GetPathName(),
              DocumentPathText(folder / "docs" / "x.cvn"));
}

// A save after a save goes to the same file without asking again; the second one finds
// the empty file the first one wrote.
TEST(SaveAgain, WritesTheSameFileWithoutAskingAgain) {
    Folder folder;
    DialogBackend backend;
    TestApp app;
    ASSERT_TRUE(app.InitInstance());
    backend.savePath = DocumentPathText(folder / "x.cvn");
    CDocument* document = app.GetDocTemplate()->GetDocument();
    document->OnCmdMsg(ID_FILE_SAVE);
    document->OnCmdMsg(ID_FILE_SAVE);
    EXPECT_TRUE(backend.errors.empty());
    EXPECT_EQ(backend.saveDialogs, 1);
    EXPECT_EQ(Take(folder.path()).size(), 1u);
}

// Messages are the string table's, in the program's language, and name path and cause.
TEST(DocumentFileMessage, NamesPathAndCauseInChinese) {
    const DocumentFileResult result = CheckDocumentToOpen("/nonexistent-corvane/a.cvn");
    EXPECT_EQ(result.cause, AFX_IDS_CAUSE_NOT_FOUND);
    EXPECT_EQ(result.message, CString("无法打开“/nonexistent-corvane/a.cvn”：文件不存在。"));
}

// Another program acts on the target between Save's check and its replacing the target:
// whatever it put there stays as it put it, the new file goes, and one message says so.
struct Race {
    const char* name;
    Fixture before;                           // what Save checks
    std::function<void(const fs::path&)> act; // what the other program does meanwhile
    bool saved;                               // nothing happened that Save must respect
};

void PrintTo(const Race& race, std::ostream* os) {
    *os << race.name;
}

class SaveRace : public testing::TestWithParam<Race> {};

TEST_P(SaveRace, KeepsWhatAnotherProgramPutThere) {
    const Race& race = GetParam();
    Folder folder;
    race.before(folder);
    const fs::path target = folder / "x.cvn";
    Snapshot during;
    const DocumentFileResult result = SaveDocumentFile(DocumentPathText(target), "", [&] {
        race.act(target);
        during = Take(folder.path());
    });
    Snapshot after = Take(folder.path());
    if (race.saved) {
        EXPECT_TRUE(result) << result.message;
        ASSERT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
        EXPECT_EQ(fs::file_size(target), 0u);
        EXPECT_EQ(after.size(), 1u) << "a temporary file stayed";
        return;
    }
    EXPECT_EQ(result.cause, AFX_IDS_CAUSE_CHANGED) << result.message;
    EXPECT_NE(result.message.str().find(CauseText(AFX_IDS_CAUSE_CHANGED)), std::string::npos);
    // What the folder held while Save waited, but for Save's own new file.
    for (auto entry = during.begin(); entry != during.end();) {
        entry = entry->first.rfind(".corvane-", 0) == 0 ? during.erase(entry) : std::next(entry);
    }
    EXPECT_EQ(after, during);
}

const auto kWriteData = [](const fs::path& target) { WriteBytes(target, "someone else's"); };
const Race kRaces[] = {
    {"NothingHappens", kNothing, [](const fs::path&) {}, true},
    {"EmptyStaysEmpty", kEmpty, [](const fs::path&) {}, true},
    {"MissingGetsData", kNothing, kWriteData, false},
    {"MissingGetsEmptyFile", kNothing, [](const fs::path& t) { WriteBytes(t, ""); }, false},
    {"MissingGetsFifo", kNothing, [](const fs::path& t) { ::mkfifo(t.c_str(), 0644); }, false},
    {"MissingGetsLink", kNothing, [](const fs::path& t) { fs::create_symlink("elsewhere", t); },
     false},
    {"EmptyGetsData", kEmpty, kWriteData, false},
    {"EmptyReplacedByAnotherEmptyFile", kEmpty,
     [](const fs::path& t) {
         fs::remove(t);
         WriteBytes(t, "");
     },
     false},
    {"EmptyReplacedByFifo", kEmpty,
     [](const fs::path& t) {
         fs::remove(t);
         ::mkfifo(t.c_str(), 0644);
     },
     false},
    {"EmptyRemoved", kEmpty, [](const fs::path& t) { fs::remove(t); }, true},
};
INSTANTIATE_TEST_SUITE_P(Rows, SaveRace, testing::ValuesIn(kRaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
