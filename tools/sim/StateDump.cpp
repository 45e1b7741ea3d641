// StateDump.cpp: writing the view, the aircraft, the timers and the trace as JSON.
#include "StateDump.h"

#include "DrawingTrace.h"
#include "app/ScriptedProgram.h"

#include <charconv>
#include <cstdio>

namespace sim {
namespace {

// Appends JSON text; numbers go through to_chars since a long dump holds about a
// thousand of them.
class JsonWriter {
  public:
    std::string& Text() { return m_text; }

    JsonWriter& Raw(std::string_view text) {
        m_text += text;
        return *this;
    }
    JsonWriter& Number(std::int64_t value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_text.append(digits, end);
        return *this;
    }
    // "key": (with a comma before it unless first).
    JsonWriter& Key(std::string_view key, bool first = false) {
        if (!first) {
            m_text += ',';
        }
        m_text += '"';
        m_text += key;
        m_text += "\":";
        return *this;
    }
    JsonWriter& Member(std::string_view key, std::int64_t value, bool first = false) {
        return Key(key, first).Number(value);
    }
    JsonWriter& Pair(std::int64_t a, std::int64_t b) {
        return Raw("[").Number(a).Raw(",").Number(b).Raw("]");
    }

  private:
    std::string m_text;
};

void WriteShots(JsonWriter& json, const CFighter& aircraft) {
    json.Key("shots").Raw("[");
    for (int slot = 0; slot < CFighter::kShotSlots; ++slot) {
        const Shot& shot = aircraft.m_shots[slot];
        json.Raw(slot == 0 ? "[" : ",[").Number(shot.x).Raw(",").Number(shot.y);
        json.Raw(",").Number(shot.alive).Raw("]");
    }
    json.Raw("]");
}

// The keys every aircraft has, before the shots.
void WriteAircraftFields(JsonWriter& json, const CFighter& aircraft) {
    json.Member("x", aircraft.GetX(), true)
        .Member("y", aircraft.GetY())
        .Member("dx", aircraft.GetDX())
        .Member("dy", aircraft.GetDY())
        .Member("skin", aircraft.GetSkin())
        .Member("next_shot", aircraft.GetNextShot())
        .Member("mode", aircraft.GetMode())
        .Member("alive", aircraft.GetAlive());
}

void WritePairs(JsonWriter& json, std::string_view key,
                const std::vector<std::pair<int, int>>& pairs) {
    json.Key(key).Raw("[");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        json.Raw(i == 0 ? "" : ",").Pair(pairs[i].first, pairs[i].second);
    }
    json.Raw("]");
}

} // namespace

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string DumpState(ScriptedProgram& program, const DrawingTrace& trace) {
    CCorvaneView& view = program.View();
    ScriptBackend& backend = program.Backend();
    JsonWriter json;
    json.Raw("{").Member("clock", backend.Now(), true);
    json.Member("playing", view.m_bPlaying)
        .Member("scroll", view.m_nScroll)
        .Member("bombs", view.m_nBombs)
        .Member("seconds", view.m_nSeconds)
        .Member("kills", view.m_nKills);

    json.Key("fighter").Raw("{");
    WriteAircraftFields(json, view.m_fighter);
    WriteShots(json, view.m_fighter);
    json.Raw("}");

    json.Key("enemies").Raw("[");
    for (int i = 0; i < 4; ++i) {
        const CEnemy& enemy = view.m_enemies[i];
        json.Raw(i == 0 ? "{" : ",{");
        WriteAircraftFields(json, enemy);
        json.Member("kind", enemy.GetKind())
            .Member("fire_tick", enemy.GetFireTick())
            .Member("fire_period", enemy.GetFirePeriod());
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
    bool firstTimer = true;
    for (const auto& [id, period] : backend.RunningTimers(view)) {
        json.Key(std::to_string(id), firstTimer).Number(period);
        firstTimer = false;
    }
    json.Raw("}");

    json.Key("boxes").Raw("[");
    for (std::size_t i = 0; i < backend.boxes.size(); ++i) {
        const ScriptBackend::BoxRecord& box = backend.boxes[i];
        // The type's low four bits are the buttons; icon flags live above them.
        json.Raw(i == 0 ? "{" : ",{").Key("text", true).Raw(JsonString(box.text));
        json.Member("type", box.type & 0xF).Raw("}");
    }
    json.Raw("]");

    WritePairs(json, "explosions", trace.Explosions());
    WritePairs(json, "blasts", trace.Blasts());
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
    json.Member("x", window.left, true)
        .Member("y", window.top)
        .Member("w", window.Width())
        .Member("h", window.Height());
    json.Raw("}}");
    return std::move(json.Text());
}

} // namespace sim
