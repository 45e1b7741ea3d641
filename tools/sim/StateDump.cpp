// StateDump.cpp: writing the view, the aircraft, the timers and the trace as JSON.
#include "StateDump.h"

#include "DrawingTrace.h"
#include "ScriptFields.h"
#include "app/ScriptedProgram.h"
#include "platform/JsonString.h"

#include <charconv>

namespace sim {
namespace {

// Appends JSON text; numbers go through to_chars since a long dump holds about a
// thousand of them.
class JsonWriter {
  public:
    std::string& Text() { return m_text; }

    // Appends the text as it is, so commas and escaping are up to the caller. Like the other
    // writers it returns the object, which lets the field macros chain their calls.
    JsonWriter& Raw(std::string_view text) {
        m_text += text;
        return *this;
    }
    JsonWriter& Number(std::int64_t value) {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
        // cannot run out of room and its error code needs no check.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        // to_chars writes no terminating zero, so the end pointer marks where the digits stop.
        m_text.append(digits, end);
        return *this;
    }
    // "key": with a comma before it unless it is the first key of its object.
    JsonWriter& Key(std::string_view key) {
        // The last character written decides: after "{" no comma is needed, after a value one is.
        // Member("a", 1) and Member("b", 2) after "{" give {"a":1,"b":2. A string value ends in a
        // quote, so a brace inside a text cannot mislead this test.
        if (!m_text.empty() && m_text.back() != '{') {
            m_text += ',';
        }
        m_text += '"';
        // Keys are not escaped, so they must hold no quote, backslash or control character.
        m_text += key;
        m_text += "\":";
        return *this;
    }
    JsonWriter& Member(std::string_view key, std::int64_t value) { return Key(key).Number(value); }
    JsonWriter& Pair(std::int64_t a, std::int64_t b) {
        return Raw("[").Number(a).Raw(",").Number(b).Raw("]");
    }

  private:
    std::string m_text;
};

// A shot slot is an array of its fields' values, in the list's order.
void WriteShots(JsonWriter& json, const CFighter& aircraft) {
// Expands to a whole statement with its own semicolon. The comma operator clears first after the
// write, so every value but the first gets a comma before it.
#define SIM_SHOT_VALUE(Stem, name, Access)                                                         \
    json.Raw(first ? "" : ",").Number(shot.Access), first = false;
    json.Key("shots").Raw("[");
    // Every slot is written, whatever its state, so the position in the array is the slot number.
    for (int slot = 0; slot < CFighter::kShotSlots; ++slot) {
        const Shot& shot = aircraft.m_shots[slot];
        bool first = true;
        json.Raw(slot == 0 ? "[" : ",[");
        SIM_SHOT_FIELDS(SIM_SHOT_VALUE)
        json.Raw("]");
    }
    json.Raw("]");
#undef SIM_SHOT_VALUE
}

// Unlike the shot macro, these expand to chained calls without a semicolon. The list must directly
// follow a JsonWriter expression, and the object to read must be named source.
#define SIM_GET_BY_ACCESSOR(Stem, name, Access) .Member(name, source.Get##Access())
#define SIM_GET_MEMBER(Stem, name, Access) .Member(name, source.Access)

// The keys every aircraft has, before the shots.
void WriteAircraftFields(JsonWriter& json, const CFighter& source) {
    json SIM_AIRCRAFT_FIELDS(SIM_GET_BY_ACCESSOR);
}

// "KEY_dropped": only when records were dropped, so that every dump of a script that
// stays within the bound has exactly the documented keys.
void WriteDropped(JsonWriter& json, std::string_view key, std::uint64_t dropped) {
    if (dropped != 0) {
        // For example, 3 dropped records under "blasts" add "blasts_dropped":3.
        json.Member(std::string(key) + "_dropped", static_cast<std::int64_t>(dropped));
    }
}

void WritePairs(JsonWriter& json, std::string_view key,
                const RecentRecords<std::pair<int, int>>& pairs) {
    json.Key(key).Raw("[");
    bool first = true;
    for (const auto& [x, y] : pairs.Items()) {
        json.Raw(first ? "" : ",").Pair(x, y);
        first = false;
    }
    json.Raw("]");
    // Written after the array is closed, so the count becomes the next key of the enclosing
    // object.
    WriteDropped(json, key, pairs.Dropped());
}

} // namespace

// Writes everything in one pass, so the order of the statements is the order of the keys.
std::string DumpState(ScriptedProgram& program, const DrawingTrace& trace) {
    CCorvaneView& view = program.View();
    ScriptBackend& backend = program.Backend();
    JsonWriter json;
    json.Raw("{").Member("clock", backend.Now());
    {
        // The macro needs the name source; the block keeps this one from reaching beyond the
        // view's fields.
        const CCorvaneView& source = view;
        json SIM_VIEW_FIELDS(SIM_GET_MEMBER);
    }

    json.Key("fighter").Raw("{");
    WriteAircraftFields(json, view.m_fighter);
    WriteShots(json, view.m_fighter);
    json.Raw("}");

    json.Key("enemies").Raw("[");
    for (int i = 0; i < 4; ++i) {
        const CEnemy& enemy = view.m_enemies[i];
        json.Raw(i == 0 ? "{" : ",{");
        WriteAircraftFields(json, enemy);
        const CEnemy& source = enemy;
        // The enemy's own keys go into the same object, between the shared aircraft keys and the
        // shots.
        json SIM_ENEMY_FIELDS(SIM_GET_BY_ACCESSOR);
        WriteShots(json, enemy);
        json.Raw("}");
    }
    json.Raw("]");

    json.Key("anchors").Raw("[");
    for (int i = 0; i < 54; ++i) {
        json.Raw(i == 0 ? "" : ",").Pair(view.m_anchors[i].x, view.m_anchors[i].y);
    }
    json.Raw("]");

    json.Key("timers").Raw("{");
    for (const auto& [id, period] : backend.RunningTimers(view)) {
        // JSON keys must be strings, so the id is turned into text: timer 2 with a period of 50
        // becomes "2":50.
        json.Key(std::to_string(id)).Number(period);
    }
    json.Raw("}");

    json.Key("boxes").Raw("[");
    for (std::size_t i = 0; i < backend.boxes.size(); ++i) {
        const ScriptBackend::BoxRecord& box = backend.boxes[i];
        // The type's low four bits are the buttons; icon flags live above them.
        json.Raw(i == 0 ? "{" : ",{").Key("text").Raw(JsonString(box.text));
        // A type of 0x41, for example, is written as 1.
        json.Member("type", box.type & 0xF).Raw("}");
    }
    json.Raw("]");
    WriteDropped(json, "boxes", trace.BoxesDropped());

    WritePairs(json, "explosions", trace.Explosions());
    WritePairs(json, "blasts", trace.Blasts());
    // "sleeps" is a total in milliseconds, not a number of calls.
    json.Member("sleeps", backend.sleptMs).Member("presents", trace.Presents());

    json.Key("hud").Raw("[");
    bool firstLine = true;
    for (const std::string& line : trace.Hud()) {
        json.Raw(firstLine ? "" : ",").Raw(JsonString(line));
        firstLine = false;
    }
    json.Raw("]");

    CRect window;
    program.Frame().GetWindowRect(&window);
    json.Key("window").Raw("{");
    // The rectangle holds edges, the dump a corner and a size: left 100 and right 1000 give x 100
    // and w 900.
    json.Member("x", window.left)
        .Member("y", window.top)
        .Member("w", window.Width())
        .Member("h", window.Height());
    // The first brace closes "window", the second the whole object.
    json.Raw("}}");
    // Text() returns a reference to a member, so without the move the whole dump would be copied.
    return std::move(json.Text());
}

} // namespace sim
