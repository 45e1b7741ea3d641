// DrawingTrace.h: what the game drew since the last dump, read from the scripted
// backend's drawing trace: explosions, the special attack's blasts, presents and the
// status lines.
#pragma once

#include "platform/backend/script/ScriptBackend.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class ScriptedProgram;

namespace sim {

// What a dump lists of a kind of record: the last kRecordsKept since the previous dump,
// oldest first, and how many older ones were dropped to keep memory bounded however
// long a script runs between dumps.
constexpr std::size_t kRecordsKept = 1000;

template <class Record> class RecentRecords {
  public:
    void Add(Record record) {
        m_items.push_back(std::move(record));
        if (m_items.size() > kRecordsKept) {
            m_items.pop_front();
            ++m_dropped;
        }
    }
    void Clear() {
        m_items.clear();
        m_dropped = 0;
    }
    const std::deque<Record>& Items() const { return m_items; }
    std::uint64_t Dropped() const { return m_dropped; }

  private:
    std::deque<Record> m_items;
    std::uint64_t m_dropped = 0;
};

class DrawingTrace {
  public:
    // Observes program's backend from now on, until destroyed.
    explicit DrawingTrace(ScriptedProgram& program);
    ~DrawingTrace();
    DrawingTrace(const DrawingTrace&) = delete;
    DrawingTrace& operator=(const DrawingTrace&) = delete;

    // Since the last ClearSinceDump.
    const RecentRecords<std::pair<int, int>>& Explosions() const { return m_explosions; }
    const RecentRecords<std::pair<int, int>>& Blasts() const { return m_blasts; }
    // The message boxes are recorded by the backend; KeepBoxesBounded, called after
    // every line, drops the oldest beyond kRecordsKept and counts them here.
    std::uint64_t BoxesDropped() const { return m_boxesDropped; }
    void KeepBoxesBounded();
    std::int64_t Presents() const { return m_presents; }
    // The last four lines drawn into the back buffer, oldest first; fewer before the
    // first status lines.
    const std::deque<std::string>& Hud() const { return m_hud; }

    void ClearSinceDump();
    // Forgets everything, the status lines too: the trace of a newly started program.
    void Reset() {
        ClearSinceDump();
        m_hud.clear();
    }

  private:
    void OnBlit(const ScriptBackend::BlitRecord& blit);
    void OnText(const CDC& target, const CString& text);

    ScriptedProgram& m_program;
    RecentRecords<std::pair<int, int>> m_explosions;
    RecentRecords<std::pair<int, int>> m_blasts;
    std::uint64_t m_boxesDropped = 0;
    std::int64_t m_presents = 0;
    std::deque<std::string> m_hud;
};

} // namespace sim
