// SettingsFile.cpp: reading and writing the settings file with bounded effort.
#include "platform/system/posix/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Appends a code point as UTF-8; false for a surrogate, which is no character.
bool AppendUtf8(std::string& out, unsigned long code) {
    if (code >= 0xD800 && code <= 0xDFFF) {
        return false;
    }
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A section or key name: %XX and %UXXXX are characters, a backslash is a slash.
std::optional<std::string> DecodeName(const std::string& text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            name += '/';
        } else if (text[i] == '%' && i + 5 < text.size() && text[i + 1] == 'U') {
            unsigned long code = 0;
            for (std::size_t d = i + 2; d < i + 6; ++d) {
                const int digit = HexDigit(text[d]);
                if (digit < 0) {
                    return std::nullopt;
                }
                code = code * 16 + static_cast<unsigned long>(digit);
            }
            if (!AppendUtf8(name, code)) {
                return std::nullopt;
            }
            i += 5;
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            AppendUtf8(name, static_cast<unsigned long>(HexDigit(text[i + 1]) * 16 +
                                                        HexDigit(text[i + 2])));
            i += 2;
        } else {
            name += text[i];
        }
    }
    return name;
}

std::string EncodeName(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/') {
            text += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.' || byte >= 0x80) {
            text += c;
        } else {
            text += '%';
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
    }
    return text;
}

// A value as text: quotes keep spaces and separators, backslash escapes stand for
// characters. A list (an unquoted comma) and a serialised object ("@Type(...)", where
// a text beginning with @ is written "@@") are not text.
std::optional<std::string> DecodeValue(const std::string& raw) {
    std::string text;
    bool quoted = false;
    const std::string value = Trim(raw);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < value.size()) {
            const char e = value[++i];
            static constexpr std::string_view kFrom = "abfnrtv\"'?\\";
            static constexpr std::string_view kTo = "\a\b\f\n\r\t\v\"'?\\";
            if (const std::size_t at = kFrom.find(e); at != std::string_view::npos) {
                text += kTo[at];
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                std::size_t d = e == 'x' ? i + 1 : i;
                unsigned long code = 0;
                std::size_t digits = 0;
                for (; d < value.size(); ++d, ++digits) {
                    const int digit = HexDigit(value[d]);
                    if (digit < 0 || digit >= base || code > 0xFFFF) {
                        break;
                    }
                    code =
                        code * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
                }
                if (code > 0xFFFF || (e == 'x' && digits == 0) || !AppendUtf8(text, code)) {
                    return std::nullopt;
                }
                i = d - 1;
            } else {
                text += e;
            }
        } else if (!quoted && c == ',') {
            return std::nullopt;
        } else if (!quoted && c == ';') {
            break;
        } else {
            text += c;
        }
    }
    if (!text.empty() && text[0] == '@') {
        if (text.size() > 1 && text[1] == '@') {
            return text.substr(1);
        }
        return std::nullopt;
    }
    return text;
}

std::string EncodeValue(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string value;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    const std::string plain = !text.empty() && text[0] == '@' ? "@" + text : text;
    for (const char c : plain) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ';' || c == ',' || c == '=') {
            needsQuotes = true;
        }
        if (escapeNextIfDigit && HexDigit(c) >= 0) {
            value += "\\x";
            value += kHex[byte >> 4];
            value += kHex[byte & 15];
            continue;
        }
        escapeNextIfDigit = false;
        static constexpr std::string_view kFrom = "\a\b\f\n\r\t\v";
        static constexpr std::string_view kTo = "abfnrtv";
        if (const std::size_t at = kFrom.find(c); at != std::string_view::npos) {
            value += '\\';
            value += kTo[at];
        } else if (c == '"' || c == '\\') {
            value += '\\';
            value += c;
        } else if (byte <= 0x1F) {
            value += "\\x";
            if (byte >= 16) {
                value += kHex[byte >> 4];
            }
            value += kHex[byte & 15];
            escapeNextIfDigit = true;
        } else {
            value += c;
        }
    }
    if (needsQuotes || (!value.empty() && (value.front() == ' ' || value.back() == ' '))) {
        value = '"' + value + '"';
    }
    return value;
}

} // namespace

SettingsFile::SettingsFile(fs::path path) : m_path(std::move(path)) {
    Load();
}

SettingsFile SettingsFile::FromBytes(const std::string& bytes) {
    SettingsFile settings;
    // Bytes in memory are nobody's file: nothing to tell a user about.
    settings.m_warned = true;
    settings.Parse(bytes);
    return settings;
}

void SettingsFile::Warn(const std::string& why) {
    if (!m_warned) {
        m_warned = true;
        std::fprintf(stderr, "corvane: settings file %s: %s\n", m_path.string().c_str(),
                     why.c_str());
    }
}

// A change the program does not write is a fact of its own, told once, even after a
// warning about what the file held.
void SettingsFile::WarnNotWritten(const std::string& why) {
    if (!m_warnedNotWritten && !m_path.empty()) {
        m_warnedNotWritten = true;
        std::fprintf(stderr, "corvane: settings file %s: %s\n", m_path.string().c_str(),
                     why.c_str());
    }
}

void SettingsFile::Load() {
    // Never blocking on a FIFO and never through a link: what is not a regular file is
    // not opened as one.
    const int fd =
        ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return;
        }
        m_writable = false;
        Warn(errno == ELOOP
                 ? std::string("a link, not a regular file; left as it is")
                 : std::string("cannot be read (") + std::strerror(errno) + "); left as it is");
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        m_writable = false;
        Warn("not a regular file; left as it is");
        return;
    }
    if (static_cast<std::size_t>(info.st_size) > kLargestFile) {
        ::close(fd);
        m_writable = false;
        Warn("larger than " + std::to_string(kLargestFile) + " bytes; ignored and left as it is");
        return;
    }
    // Read no more than the limit, even of a file that grows meanwhile.
    std::string bytes(kLargestFile + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            m_writable = false;
            Warn(std::string("cannot be read (") + std::strerror(errno) + "); left as it is");
            return;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kLargestFile) {
        m_writable = false;
        Warn("larger than " + std::to_string(kLargestFile) + " bytes; ignored and left as it is");
        return;
    }
    bytes.resize(got);
    Parse(bytes);
}

void SettingsFile::Parse(const std::string& bytes) {
    std::string section;
    std::size_t notText = 0;
    // A carriage return ends a line as a line feed does, as in Qt's own reader: a value
    // never holds one raw, so a value kept as it was reads back the same once written.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = Trim(bytes.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            section = DecodeName(line.substr(1, close == std::string::npos ? std::string::npos
                                                                           : close - 1))
                          .value_or(std::string(1, '\0')); // a name no lookup matches
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::optional<std::string> key = DecodeName(Trim(line.substr(0, equals)));
        if (!key) {
            continue;
        }
        if (m_entries.size() == kMostEntries) {
            // Not the program's file: none of it is lost to a write of the program's own.
            m_entries.clear();
            m_writable = false;
            Warn("more than " + std::to_string(kMostEntries) +
                 " entries; ignored and left as it is");
            return;
        }
        Entry entry{section, *key, Trim(line.substr(equals + 1)), std::nullopt};
        entry.text = DecodeValue(entry.raw);
        notText += entry.text ? 0 : 1;
        m_entries.push_back(std::move(entry));
    }
    if (notText > 0) {
        Warn(std::to_string(notText) + " value(s) not plain text; ignored");
    }
}

std::optional<std::string> SettingsFile::Get(const std::string& section,
                                             const std::string& key) const {
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->section == section && entry->key == key) {
            return entry->text;
        }
    }
    return std::nullopt;
}

void SettingsFile::Set(const std::string& section, const std::string& key,
                       const std::string& value) {
    if (!m_writable) {
        return;
    }
    bool found = false;
    bool changed = false;
    for (Entry& entry : m_entries) {
        if (entry.section == section && entry.key == key) {
            changed = changed || entry.text != value;
            entry.raw = EncodeValue(value);
            entry.text = value;
            found = true;
        }
    }
    if (!found) {
        if (m_entries.size() >= kMostEntries) {
            WarnNotWritten("holds " + std::to_string(kMostEntries) + " entries already; " +
                           section + "/" + key + " is not written");
            return;
        }
        m_entries.push_back(Entry{section, key, EncodeValue(value), value});
    }
    // The framework writes every entry back at close; unchanged ones cost no write.
    if (!found || changed) {
        Save();
    }
}

std::vector<SettingsFile::Value> SettingsFile::Values() const {
    std::vector<Value> values;
    for (const Entry& entry : m_entries) {
        values.push_back(Value{entry.section, entry.key, entry.text});
    }
    return values;
}

std::string SettingsFile::Text() const {
    // Sections in the order they first appear, each written once.
    std::vector<std::string> sections;
    for (const Entry& entry : m_entries) {
        bool seen = false;
        for (const std::string& s : sections) {
            seen = seen || s == entry.section;
        }
        if (!seen) {
            sections.push_back(entry.section);
        }
    }
    std::string text;
    for (const std::string& section : sections) {
        if (!text.empty()) {
            text += '\n';
        }
        text += '[' + EncodeName(section) + "]\n";
        for (const Entry& entry : m_entries) {
            if (entry.section == section) {
                text += EncodeName(entry.key) + '=' + entry.raw + '\n';
            }
        }
    }
    return text;
}

void SettingsFile::Save() {
    if (m_path.empty()) {
        return;
    }
    // A value set, or a name written in its escaped form ("!" as "%21"), can make the file
    // longer than it was read: one that the next start would ignore is not written.
    const std::string text = Text();
    if (text.size() > kLargestFile) {
        WarnNotWritten("would grow larger than " + std::to_string(kLargestFile) +
                       " bytes; the change is not written");
        return;
    }
    std::error_code error;
    fs::create_directories(m_path.parent_path(), error);
    struct stat info {};
    if (::lstat(m_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        m_writable = false;
        Warn("not a regular file any more; left as it is");
        return;
    }
    // A new file of a unique name beside the old one, renamed over it when complete:
    // the rename replaces the name itself, never what a link there points to.
    std::string temporary =
        (m_path.parent_path() / ("." + m_path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Warn(std::string("cannot be written (") + std::strerror(errno) + ")");
        return;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), m_path.c_str()) != 0) {
        Warn(std::string("cannot be written (") + std::strerror(errno) + ")");
        ::unlink(temporary.c_str());
    }
}
