// DrawingTrace.h: what the game drew since the last dump, read from the scripted
// backend's drawing trace: explosions, the special attack's blasts, presents and the
// status lines.
#pragma once

#include "platform/script/ScriptBackend.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class ScriptedProgram;

namespace sim {

class DrawingTrace {
  public:
    // Observes program's backend from now on, until destroyed.
    explicit DrawingTrace(ScriptedProgram& program);
    ~DrawingTrace();
    DrawingTrace(const DrawingTrace&) = delete;
    DrawingTrace& operator=(const DrawingTrace&) = delete;

    // Since the last ClearSinceDump.
    const std::vector<std::pair<int, int>>& Explosions() const { return m_explosions; }
    const std::vector<std::pair<int, int>>& Blasts() const { return m_blasts; }
    std::int64_t Presents() const { return m_presents; }
    // The last four lines drawn into the back buffer, oldest first; fewer before the
    // first status lines.
    const std::deque<std::string>& Hud() const { return m_hud; }

    void ClearSinceDump();

  private:
    void OnBlit(const ScriptBackend::BlitRecord& blit);
    void OnText(const CDC& target, const CString& text);

    ScriptedProgram& m_program;
    std::vector<std::pair<int, int>> m_explosions;
    std::vector<std::pair<int, int>> m_blasts;
    std::int64_t m_presents = 0;
    std::deque<std::string> m_hud;
};

} // namespace sim
