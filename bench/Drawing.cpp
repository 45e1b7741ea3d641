// Drawing.cpp: the cost of one tick's picture against the floor of two plain frame
// copies, and of one step of the title animation.
//
// The tick's picture is the drawing a busy tick does, in the tick's order: the sea,
// the fighter, four enemies, 150 shots, four explosions, the four status lines and the
// copy to the window. The floor is the least any such picture can cost: the sea covers
// the whole back buffer and the back buffer is copied to the window, two frames of
// 900 x 600 32-bit pixels. BM_TickOverFloor measures both side by side in CPU time,
// warm and with the caches swept, and reports their medians and ratios; the others
// give Google Benchmark's own figures (compare medians, with --benchmark_repetitions).
#include "app/Resource.h"
#include "app/ScriptedProgram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// The scripted backend draws no glyphs, which would leave the status lines free. This
// one returns coverage shaped like a 16-pixel font: 16 x 20 per Chinese character,
// 8 x 20 per other character, strokes one to three pixels wide with soft edges, about
// a third of the pixels covered.
class GlyphBackend : public ScriptBackend {
  public:
    TextImage RasteriseText(const CString& text) override {
        int width = 0;
        for (const char* p = text.GetString(); *p != '\0';) {
            const auto lead = static_cast<unsigned char>(*p);
            const int bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            width += bytes >= 3 ? 16 : 8;
            for (int i = 0; i < bytes && *p != '\0'; ++i) {
                ++p;
            }
        }
        TextImage image{width, 20, std::vector<std::uint8_t>(width * 20u, 0)};
        std::uint32_t seed = 12345;
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
        };
        for (int row = 3; row < 18; ++row) {
            int col = next(4);
            while (col < width) {
                const int stroke = 1 + next(3);
                for (int i = 0; i < stroke + 2 && col + i < width; ++i) {
                    const bool edge = i == 0 || i == stroke + 1;
                    image.coverage[row * width + col + i] = edge ? 90 : 255;
                }
                col += stroke + 2 + 2 + next(5);
            }
        }
        return image;
    }
};

// The program after Start, with a crowded battle and glyphs for the status lines.
struct BusyBattle {
    ScriptedProgram program;
    GlyphBackend glyphs;
    CCorvaneView& view;
    CDC* pWindowDC;

    BusyBattle() : view(program.View()) {
        program.Command(ID_GAME_START);
        view.m_fighter.SetX(400);
        view.m_fighter.SetY(480);
        const int shotsPerRow = 15;
        int shot = 0;
        auto place = [&](Shot& s) {
            s = Shot{10 + 58 * (shot % shotsPerRow), 20 + 55 * (shot / shotsPerRow), 1};
            ++shot;
        };
        for (Shot& s : view.m_fighter.m_shots) {
            place(s);
        }
        for (int i = 0; i < 4; ++i) {
            view.m_enemies[i].SetX(100 + 200 * i);
            view.m_enemies[i].SetY(60 + 40 * i);
            for (Shot& s : view.m_enemies[i].m_shots) {
                place(s);
            }
        }
        pWindowDC = view.GetDC();
    }
    ~BusyBattle() { view.ReleaseDC(pWindowDC); }

    void DrawSprites() {
        view.m_dcImage.SelectObject(&view.m_bmpSprites);
        CFighter& fighter = view.m_fighter;
        view.DrawMasked(&view.m_dcBuffer, FighterCell(fighter.GetSkin()), fighter.GetX(),
                        fighter.GetY());
        for (const Shot& s : fighter.m_shots) {
            view.DrawMasked(&view.m_dcBuffer, kShotCell, s.x, s.y);
        }
        for (CEnemy& enemy : view.m_enemies) {
            view.DrawMasked(&view.m_dcBuffer, EnemyCell(enemy.GetSkin()), enemy.GetX(),
                            enemy.GetY());
            for (const Shot& s : enemy.m_shots) {
                view.DrawMasked(&view.m_dcBuffer, kShotCell, s.x, s.y);
            }
        }
    }
    void DrawExplosions() {
        for (int i = 0; i < 4; ++i) {
            view.DrawExplosion(view.m_enemies[i].GetX() + 18, view.m_enemies[i].GetY() + 18);
        }
    }
    // One tick's drawing, from the sea to the copy onto the window.
    void DrawTick() {
        view.DrawBackground();
        DrawSprites();
        DrawExplosions();
        view.DrawHud();
        view.Present(pWindowDC);
        benchmark::ClobberMemory();
    }
};

void BM_TickDrawing(benchmark::State& state) {
    BusyBattle battle;
    for (auto _ : state) {
        battle.DrawTick();
    }
}
BENCHMARK(BM_TickDrawing);

// Two plain copies of a 900 x 600 frame of 32-bit pixels, between three distinct
// buffers as the tick uses them (sea to back buffer, back buffer to window).
void BM_FloorTwoFrameCopies(benchmark::State& state) {
    constexpr std::size_t kPixels = 900 * 600;
    std::vector<std::uint32_t> sea(kPixels, 0x31548A), buffer(kPixels), window(kPixels);
    for (auto _ : state) {
        std::memcpy(buffer.data(), sea.data(), kPixels * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
        std::memcpy(window.data(), buffer.data(), kPixels * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloorTwoFrameCopies);

// CPU time of the calling thread in nanoseconds: what the work cost, whatever else the
// machine runs meanwhile.
double ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e9 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec);
}

double MedianOf(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Writes over a buffer larger than the last-level cache, so that the frames and sheets
// the next sample touches come from memory, as they do in the real program, whose window
// system runs between two ticks.
void EvictCaches() {
    static std::vector<std::uint32_t> sweep(64u << 20 >> 2);
    for (std::size_t i = 0; i < sweep.size(); i += 16) {
        sweep[i] += 1;
    }
    benchmark::ClobberMemory();
}

// The tick's drawing against the two-copy floor, sample by sample side by side, in CPU
// time: warm (one sample straight after the other, as a loop of ticks runs) and cold
// (caches swept before every sample). The counters are the medians and their ratios:
//   corvane-bench --benchmark_filter=TickOverFloor
void BM_TickOverFloor(benchmark::State& state) {
    BusyBattle battle;
    constexpr std::size_t kPixels = 900 * 600;
    std::vector<std::uint32_t> sea(kPixels, 0x31548A), buffer(kPixels), window(kPixels);
    const auto tick = [&battle] { battle.DrawTick(); };
    const auto floor = [&] {
        std::memcpy(buffer.data(), sea.data(), kPixels * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
        std::memcpy(window.data(), buffer.data(), kPixels * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    };
    const auto sample = [](auto& work) {
        const double start = ThreadCpuNs();
        work();
        return ThreadCpuNs() - start;
    };
    std::vector<double> warmTick, warmFloor, coldTick, coldFloor;
    for (auto _ : state) {
        // Warm: each measured right after a run of its own that brought its data in.
        tick();
        warmTick.push_back(sample(tick));
        floor();
        warmFloor.push_back(sample(floor));
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        coldTick.push_back(sample(tick));
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        coldFloor.push_back(sample(floor));
    }
    const double warmTickUs = MedianOf(warmTick) / 1e3, warmFloorUs = MedianOf(warmFloor) / 1e3;
    const double coldTickUs = MedianOf(coldTick) / 1e3, coldFloorUs = MedianOf(coldFloor) / 1e3;
    state.counters["warm_tick_us"] = warmTickUs;
    state.counters["warm_floor_us"] = warmFloorUs;
    state.counters["warm_ratio"] = warmTickUs / warmFloorUs;
    state.counters["cold_tick_us"] = coldTickUs;
    state.counters["cold_floor_us"] = coldFloorUs;
    state.counters["cold_ratio"] = coldTickUs / coldFloorUs;
}
BENCHMARK(BM_TickOverFloor)->Iterations(400)->Unit(benchmark::kMillisecond);

// The parts of the tick's picture on their own, to show where its time goes.
void BM_TickPart(benchmark::State& state) {
    BusyBattle battle;
    battle.view.DrawBackground();
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            battle.view.DrawBackground();
            break;
        case 1:
            battle.DrawSprites();
            break;
        case 2:
            battle.DrawExplosions();
            break;
        case 3:
            battle.view.DrawHud();
            break;
        default:
            battle.view.Present(battle.pWindowDC);
            break;
        }
        benchmark::ClobberMemory();
    }
    static const char* const kNames[] = {"background", "sprites and shots", "explosions",
                                         "status lines", "present"};
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_TickPart)->DenseRange(0, 4);

// The whole title animation: 900 steps of one column and a present. The scripted
// backend's Sleep only moves its virtual clock, so no real time is spent waiting; the
// "step" counter is the time of one step.
void BM_PlayIntro(benchmark::State& state) {
    ScriptedProgram program;
    CCorvaneView& view = program.View();
    for (auto _ : state) {
        view.PlayIntro();
        benchmark::ClobberMemory();
    }
    state.counters["step"] = benchmark::Counter(900, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayIntro)->Unit(benchmark::kMillisecond);

} // namespace
