// SettingsFileTest.cpp: the settings file whatever it holds and whatever stands in its
// place: the program reads only plain text, within bounds, from a regular file, and
// writes it back whole without following a link.
#include "platform/system/posix/SettingsFile.h"

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs SettingsFile against real files in a temporary folder. One table pairs the bytes of a file
// with the value and warning they must give; another puts links, a FIFO or a folder where the file
// belongs. Two plain tests write entries and read them back through a second object, so the values
// come from disk and not from memory. Each test builds its own Folder, which is removed with it.
// Warnings are counted as newlines captured from stderr.
class Folder {
  public:
    Folder() {
        // mkdtemp overwrites the six X in place to make a unique name, so the pattern has to be a
        // writable string that ends in them.
        std::string pattern = (fs::temp_directory_path() / "corvane-settings-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(m_path); }
    fs::path operator/(const char* name) const { return m_path / name; }
    std::size_t Entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_path), fs::directory_iterator()));
    }

  private:
    fs::path m_path;
};

// A value nested as deep as a reader of serialised objects would recurse.
std::string DeepVariant(int levels) {
    std::string value = "@Variant(";
    for (int i = 0; i < levels; ++i) {
        // The doubled backslashes put escape sequences into the file as text, 24 characters a
        // level: 20000 levels give 480,000 characters, 50000 give 1,200,000.
        value += "\\x0\\x0\\x0\\x9\\x0\\x0\\x0\\x1";
    }
    return value + "\\0\\0\\0\\n\\xff\\xff\\xff\\xff)";
}

std::string Entries(int count) {
    std::string text = "[Recent%20File%20List]\nFile1=/a.cvn\n[Other]\n";
    // File1 is already one entry, so the loop adds count - 1 more: for a count of 3 it writes Key0
    // and Key1.
    for (int i = 0; i < count - 1; ++i) {
        text += "Key" + std::to_string(i) + "=x\n";
    }
    return text;
}

// What the program makes of a file's bytes: File1 of the recent-file list, and whether
// one warning line was given.
struct Content {
    const char* name;
    std::string bytes;
    std::optional<std::string> file1;
    bool warns;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of Content; a
// failure then shows the row's name instead of its bytes, which may run to megabytes.
void PrintTo(const Content& content, std::ostream* os) {
    *os << content.name;
}

class SettingsContent : public testing::TestWithParam<Content> {};

TEST_P(SettingsContent, IsReadAsPlainTextWithinBounds) {
    const Content& content = GetParam();
    Folder folder;
    WriteBytes(folder / "Corvane.conf", content.bytes);
    // Capturing starts before the constructor, because the warning is expected from there; Get
    // runs after the capture has ended.
    testing::internal::CaptureStderr();
    const SettingsFile settings(folder / "Corvane.conf");
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.Get("Recent File List", "File1"), content.file1);
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), content.warns ? 1 : 0) << warning;
}

// In each row a missing value goes with a warning. The two kMostEntries rows pin the bound from
// both sides: exactly that many are read, and with one more even File1, the first entry, is gone.
// BinaryBytes gives its length, 38, because the literal holds a NUL at which a plain conversion
// would stop.
const Content kContents[] = {
    {"Plain", "[Recent%20File%20List]\nFile1=/home/u/a b.cvn\n", "/home/u/a b.cvn", false},
    {"CrLfAndComments", "; note\r\n[Recent%20File%20List]\r\nFile1 = /a.cvn \r\n", "/a.cvn", false},
    {"QuotedWithSeparators", "[Recent%20File%20List]\nFile1=\" /a,b;c=d.cvn \"\n", " /a,b;c=d.cvn ",
     false},
    {"Escapes", "[Recent%20File%20List]\nFile1=/\\x98de\\x673a\\t\\\"q\\\"\\\\.cvn\n",
     "/\xE9\xA3\x9E\xE6\x9C\xBA\t\"q\"\\.cvn", false},
    {"DoubledAt", "[Recent%20File%20List]\nFile1=@@home.cvn\n", "@home.cvn", false},
    {"Utf8", "[Recent%20File%20List]\nFile1=/\xE9\xA3\x9E.cvn\n", "/\xE9\xA3\x9E.cvn", false},
    {"OtherSectionsKept", "[General]\nx=1\n[Recent%20File%20List]\nFile1=/a.cvn\n", "/a.cvn",
     false},
    {"DeepVariant", "[Recent%20File%20List]\nFile1=" + DeepVariant(20000) + "\n", std::nullopt,
     true},
    {"DeepVariantOverTheSize", "[Recent%20File%20List]\nFile1=" + DeepVariant(50000) + "\n",
     std::nullopt, true},
    {"ByteArray", "[Recent%20File%20List]\nFile1=@ByteArray(/a.cvn)\n", std::nullopt, true},
    {"List", "[Recent%20File%20List]\nFile1=/a.cvn, /b.cvn\n", std::nullopt, true},
    {"Surrogate", "[Recent%20File%20List]\nFile1=\\xd800\n", std::nullopt, true},
    {"OverTheSize", "[Recent%20File%20List]\nFile1=/a.cvn\n" + std::string(2 << 20, ';'),
     std::nullopt, true},
    {"AsManyEntriesAsAllowed", Entries(SettingsFile::kMostEntries), "/a.cvn", false},
    {"MoreEntriesThanUsed", Entries(SettingsFile::kMostEntries + 1), std::nullopt, true},
    {"BinaryBytes", std::string("[Recent%20File%20List]\nFile1=/a\0b\n\xFF\xFE=\n", 38),
     std::string("/a\0b", 4), false},
};
INSTANTIATE_TEST_SUITE_P(Rows, SettingsContent, testing::ValuesIn(kContents),
                         [](const auto& info) { return std::string(info.param.name); });

// What the writer writes, the reader reads back as it was, and the file is in the form
// Qt's own settings write and read.
TEST(SettingsWrite, WritesTheFormItReadsAndKeepsOtherEntries) {
    Folder folder;
    WriteBytes(folder / "Corvane.conf", "[General]\nkept=\"as, it was\"\n");
    // The literal with \x01 is split before the 2, or the compiler would read one escape, \x012.
    // The file has the same trouble: after \x1 a plain 2 would read as part of the number, so the
    // text expected below has it as \x32.
    const std::string values[] = {"/a b.cvn",
                                  "@home",
                                  " padded ",
                                  "a,b;c=d",
                                  "tab\there\x01"
                                  "2",
                                  "\xE9\xA3\x9E\xE6\x9C\xBA"};
    {
        // The block ends the writer's life before the file is read, so the checks hold whether Set
        // or the destructor does the writing.
        SettingsFile settings(folder / "Corvane.conf");
        int n = 1;
        for (const std::string& value : values) {
            settings.Set("Recent File List", "File" + std::to_string(n++), value);
        }
        settings.Set("Settings", "PreviewPages", "5");
    }
    EXPECT_EQ(ReadBytes(folder / "Corvane.conf"),
              "[General]\nkept=\"as, it was\"\n\n[Recent%20File%20List]\nFile1=/a b.cvn\n"
              "File2=@@home\nFile3=\" padded \"\nFile4=\"a,b;c=d\"\nFile5=tab\\there\\x1\\x32\n"
              "File6=\xE9\xA3\x9E\xE6\x9C\xBA\n\n[Settings]\nPreviewPages=5\n");
    const SettingsFile again(folder / "Corvane.conf");
    int n = 1;
    for (const std::string& value : values) {
        EXPECT_EQ(again.Get("Recent File List", "File" + std::to_string(n++)), value);
    }
    EXPECT_EQ(again.Get("General", "kept"), "as, it was");
    EXPECT_EQ(folder.Entries(), 1u) << "a temporary file stayed";
    EXPECT_EQ(fs::status(folder / "Corvane.conf").type(), fs::file_type::regular);
}

// Every value the program may set reads back exactly as it was set, from the file and
// after a second write of the file, which keeps the entries it did not set as they were.
TEST(SettingsWrite, EveryValueReadsBackAsItWasSet) {
    const std::string values[] = {"",
                                  " ",
                                  "\r",
                                  "\r  ",
                                  "  \r",
                                  "a\rb",
                                  "\n",
                                  "a\r\nb",
                                  "\t",
                                  "x\t",
                                  std::string("\0", 1),
                                  std::string("a\0"
                                              "1",
                                              3),
                                  "\x1f"
                                  "f",
                                  "\x7f",
                                  ";",
                                  "#x",
                                  "[x]",
                                  "k=v",
                                  "\"",
                                  "\"\"",
                                  "\\",
                                  "\\x41",
                                  "@",
                                  "@@",
                                  "@Variant(x)",
                                  "a, b",
                                  "\xE9\xA3\x9E",
                                  "\xFF\xFE"};
    Folder folder;
    const fs::path path = folder / "Corvane.conf";
    for (const std::string& value : values) {
        SettingsFile(path).Set("Recent File List", "File1", value);
        EXPECT_EQ(SettingsFile(path).Get("Recent File List", "File1"), value)
            << testing::PrintToString(value);
        SettingsFile(path).Set("Settings", "PreviewPages", value + "!");
        EXPECT_EQ(SettingsFile(path).Get("Recent File List", "File1"), value)
            << testing::PrintToString(value) << " after another entry was written";
    }
}

// A value read from a file that the program did not write stays what it was read as
// once the file is written again.
TEST(SettingsWrite, AValueReadStaysTheSameWhenTheFileIsWritten) {
    const struct {
        const char* name;
        std::string line;
    } rows[] = {
        {"CarriageReturnAndSpaces", "k=\r  \n"}, {"CarriageReturnInside", "k=a\rb\n"},
        {"SpacesAndTabs", "k= \t x \t \n"},      {"QuotedSpaces", "k=\"  \"\n"},
        {"EscapedCarriageReturn", "k=\\r\n"},
    };
    for (const auto& row : rows) {
        Folder folder;
        const fs::path path = folder / "Corvane.conf";
        WriteBytes(path, "[General]\n" + row.line);
        const std::optional<std::string> read = SettingsFile(path).Get("General", "k");
        SettingsFile(path).Set("Recent File List", "File1", "/a.cvn");
        EXPECT_EQ(SettingsFile(path).Get("General", "k"), read) << row.name;
    }
}

// A file at the entry limit takes no new entry (one warning) and loses none; an entry
// it holds can still change. A file over a limit is ignored and never replaced.
TEST(SettingsWrite, NeverMakesAFileItWouldIgnore) {
    Folder folder;
    const fs::path path = folder / "Corvane.conf";
    std::string full = "[Other]\n";
    for (std::size_t i = 0; i < SettingsFile::kMostEntries; ++i) {
        full += "Key" + std::to_string(i) + "=x\n";
    }
    WriteBytes(path, full);
    testing::internal::CaptureStderr();
    {
        SettingsFile settings(path);
        settings.Set("Recent File List", "File1", "/a.cvn");
        settings.Set("Recent File List", "File2", "/b.cvn");
        settings.Set("Other", "Key0", "y");
    }
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    const SettingsFile again(path);
    EXPECT_EQ(again.Get("Recent File List", "File1"), std::nullopt);
    EXPECT_EQ(again.Get("Other", "Key0"), "y");
    EXPECT_EQ(again.Get("Other", "Key63"), "x");

    for (const std::string& ignored :
         {Entries(SettingsFile::kMostEntries + 1),
          "[Other]\nk=x\n" + std::string(SettingsFile::kLargestFile, ';')}) {
        WriteBytes(path, ignored);
        testing::internal::CaptureStderr();
        SettingsFile(path).Set("Recent File List", "File1", "/new.cvn");
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ReadBytes(path) == ignored) << "an ignored file was replaced";
    }
}

// A change that would take the file over a limit is not written, and the file keeps every
// entry as it was: a new entry at the entry limit, a value that would make the file too
// large, names that grow once written escaped. The refusal is told once, even in a file
// that drew a warning already.
TEST(SettingsWrite, AChangeOverALimitIsNotWritten) {
    const std::string nearlyFull =
        "[Other]\nbig=" + std::string(SettingsFile::kLargestFile - 4096, 'x') + "\n";
    // Names of "!", written raw by another program, each three bytes once escaped.
    std::string growingNames = "[Other]\n";
    for (int i = 0; i < 60; ++i) {
        growingNames +=
            std::string(SettingsFile::kLargestFile / 64, '!') + std::to_string(i) + "=x\n";
    }
    const struct {
        const char* name;
        std::string file;
        std::string key, value;
        int warnings;
    } rows[] = {
        {"LongValueInANearlyFullFile", nearlyFull, "File1", "/" + std::string(4095, 'a'), 1},
        {"NamesThatGrowEscaped", growingNames, "File1", "/a.cvn", 1},
        {"EntryLimitAfterAValueThatIsNoText", "[Other]\nv=@Variant(x)\n" + Entries(63), "File2",
         "/a.cvn", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Folder folder;
        const fs::path path = folder / "Corvane.conf";
        WriteBytes(path, row.file);
        testing::internal::CaptureStderr();
        {
            SettingsFile settings(path);
            settings.Set("Recent File List", row.key, row.value);
            settings.Set("Recent File List", row.key, row.value + "b");
        }
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), row.warnings) << warnings;
        EXPECT_TRUE(ReadBytes(path) == row.file) << "the file was written";
        EXPECT_EQ(folder.Entries(), 1u) << "a temporary file stayed";
    }
}

TEST(SettingsWrite, CreatesTheFolderAndTheFile) {
    Folder folder;
    const fs::path path = folder / "Company" / "Corvane.conf";
    SettingsFile(path).Set("Recent File List", "File1", "/a.cvn");
    EXPECT_EQ(SettingsFile(path).Get("Recent File List", "File1"), "/a.cvn");
}

// Whatever stands in the file's place but a regular file is left exactly as it is: not
// read (a FIFO never blocks the start), not written through, not replaced; one warning.
struct Stand {
    const char* name;
    std::function<void(const Folder&)> make;
};

void PrintTo(const Stand& stand, std::ostream* os) {
    *os << stand.name;
}

class SettingsInPlaceOf : public testing::TestWithParam<Stand> {};

TEST_P(SettingsInPlaceOf, AnythingButARegularFileIsLeftAlone) {
    Folder folder;
    GetParam().make(folder);
    const fs::path path = folder / "Corvane.conf";
    // symlink_status looks at the link itself; status would follow it and report the target's
    // type, or not found for the dangling link.
    const auto before = fs::symlink_status(path).type();
    const std::string target = ReadBytes(folder / "target");
    testing::internal::CaptureStderr();
    {
        SettingsFile settings(path);
        EXPECT_EQ(settings.Get("Recent File List", "File1"), std::nullopt);
        settings.Set("Recent File List", "File1", "/new.cvn");
        // A second Set meets the same obstacle, and the count below still allows one warning for
        // the object's whole life.
        settings.Set("Recent File List", "File2", "/new.cvn");
    }
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    EXPECT_EQ(ReadBytes(folder / "target"), target) << "written through the link";
    // One entry is the stand itself; the row that links to a real file has its target beside it,
    // which makes two.
    EXPECT_EQ(folder.Entries(), target.empty() ? 1u : 2u) << "a file was left beside it";
}

const Stand kStands[] = {
    {"LinkToAFile",
     [](const Folder& f) {
         WriteBytes(f / "target", "[Recent%20File%20List]\nFile1=/a.cvn\n");
         // A relative link is resolved from the folder the link is in, so this reaches the target
         // written above.
         fs::create_symlink("target", f / "Corvane.conf");
     }},
    {"DanglingLink", [](const Folder& f) { fs::create_symlink("nowhere", f / "Corvane.conf"); }},
    {"LinkToADevice", [](const Folder& f) { fs::create_symlink("/dev/null", f / "Corvane.conf"); }},
    {"Fifo", [](const Folder& f) { ::mkfifo((f / "Corvane.conf").c_str(), 0600); }},
    {"Folder", [](const Folder& f) { fs::create_directory(f / "Corvane.conf"); }},
};
INSTANTIATE_TEST_SUITE_P(Rows, SettingsInPlaceOf, testing::ValuesIn(kStands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
