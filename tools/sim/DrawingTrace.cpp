// DrawingTrace.cpp: recognising the game's drawing operations by their block transfers.
#include "DrawingTrace.h"

#include "app/Resource.h"
#include "app/ScriptedProgram.h"
#include "graphics/Cells.h"

namespace sim {
namespace {
// The status lines are the four lines of one DrawHud.
constexpr std::size_t kHudLines = 4;
} // namespace

DrawingTrace::DrawingTrace(ScriptedProgram& program) : m_program(program) {
    ScriptBackend& backend = program.Backend();
    backend.onBlit = [this](const ScriptBackend::BlitRecord& blit) { OnBlit(blit); };
    backend.onText = [this](const CDC& target, int /*x*/, int /*y*/, const CString& text) {
        OnText(target, text);
    };
}

DrawingTrace::~DrawingTrace() {
    m_program.Backend().onBlit = nullptr;
    m_program.Backend().onText = nullptr;
}

void DrawingTrace::OnBlit(const ScriptBackend::BlitRecord& blit) {
    // Each masked draw is a SRCAND pass then a SRCPAINT pass; counting the mask pass
    // alone counts every draw once.
    if (blit.toWindow) {
        if (blit.rop == SRCAND) {
            // Only the special attack draws cells straight onto the window.
            m_blasts.Add({blit.x, blit.y});
        } else if (blit.rop == SRCCOPY && blit.x == 0 && blit.y == 0 &&
                   blit.width == kPlayfieldWidth && blit.height == kPlayfieldHeight) {
            ++m_presents;
        }
    } else if (blit.rop == SRCAND && blit.sourceResourceId == IDB_EXPLOSION) {
        // The only masked draw from the explosion sheet into memory is DrawExplosion.
        m_explosions.Add({blit.x, blit.y});
    }
}

void DrawingTrace::OnText(const CDC& target, const CString& text) {
    if (&target != &m_program.View().m_dcBuffer) {
        return;
    }
    m_hud.push_back(text.str());
    if (m_hud.size() > kHudLines) {
        m_hud.pop_front();
    }
}

void DrawingTrace::KeepBoxesBounded() {
    auto& boxes = m_program.Backend().boxes;
    if (boxes.size() > kRecordsKept) {
        const std::size_t excess = boxes.size() - kRecordsKept;
        boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(excess));
        m_boxesDropped += excess;
    }
}

void DrawingTrace::ClearSinceDump() {
    m_explosions.Clear();
    m_blasts.Clear();
    m_boxesDropped = 0;
    m_presents = 0;
}

} // namespace sim
