// SettingsFile.h: the program's settings as a file of sections and entries, in the INI
// form that Qt's settings use on Linux ("[Recent%20File%20List]", "File1=/home/a.cvn"),
// read and written here so that whatever the file holds costs bounded time and memory.
// Values are plain text only; a value written as a serialised object ("@Variant(...)")
// or a list is treated as absent, never decoded.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SettingsFile {
  public:
    // A file larger than this, or with more entries, is not the program's: it is ignored
    // and left as it is. The program never makes a file of its own that it would ignore:
    // a change that would take the file over either limit is not written.
    static constexpr std::size_t kLargestFile = 1024 * 1024;
    static constexpr std::size_t kMostEntries = 64;

    // Reads path at once. Whatever is wrong with it is said in one line on standard
    // error, once; the settings then start empty. Anything but a regular file (a link, a
    // FIFO, a device, a folder) and a file that cannot be read are never written either.
    explicit SettingsFile(std::filesystem::path path);

    // The text of an entry, or nothing when it is absent or not plain text.
    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    // Sets an entry and, when that changed the file, writes the whole file at once: a new
    // file beside it, then renamed over it, so that it is never half written and a link in
    // its place is never followed. A new entry in a file that holds kMostEntries already,
    // or a change that would make the file larger than kLargestFile, is not written, with
    // one warning (beside the one about what was read).
    void Set(const std::string& section, const std::string& key, const std::string& value);

    // The file's bytes for the entries (exposed for tests).
    std::string Text() const;
    // Every entry as read, in the file's order: section, key and its text, or nothing
    // when it is not plain text (exposed for tests and fuzzing). A write puts the entries
    // of each section together.
    struct Value {
        std::string section;
        std::string key;
        std::optional<std::string> text;
        bool operator==(const Value&) const = default;
    };
    std::vector<Value> Values() const;
    // The settings that bytes hold, read as from a file, without a warning, and kept in
    // memory only: Set changes Text() and writes no file (for tests and fuzzing).
    static SettingsFile FromBytes(const std::string& bytes);

  private:
    SettingsFile() = default;

    struct Entry {
        std::string section;
        std::string key;
        std::string raw;                 // the value as the file has it, kept as it was
        std::optional<std::string> text; // the value, when it is plain text
    };

    void Load();
    void Parse(const std::string& bytes);
    void Warn(const std::string& why);
    void WarnNotWritten(const std::string& why);
    void Save();

    std::filesystem::path m_path;
    std::vector<Entry> m_entries;
    bool m_writable = true;
    bool m_warned = false;
    bool m_warnedNotWritten = false;
};
