// ClockTest.cpp: the scripted backend's virtual clock and timer rules.
#include "platform/Runtime.h"
#include "platform/Wnd.h"
#include "platform/backend/script/ScriptBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// A window that records each timer message with the clock time it arrived at, and
// sleeps in its handler as long as the test asks for that id: on the first message of
// the id only, or on every one.
class RecordingWnd : public CWnd {
  public:
    explicit RecordingWnd(ScriptBackend& backend) : m_backend(backend) {}
    void OnTimer(UINT_PTR id) override {
        log.emplace_back(m_backend.Now(), id);
        if (const auto found = sleepFor.find(id); found != sleepFor.end()) {
            Sleep(found->second);
            if (!sleepEveryTime) {
                sleepFor.erase(found);
            }
        }
        if (onTimer) {
            onTimer(id);
        }
    }
    std::vector<std::pair<std::int64_t, UINT_PTR>> log;
    std::map<UINT_PTR, DWORD> sleepFor;
    bool sleepEveryTime = false;
    std::function<void(UINT_PTR)> onTimer;

  private:
    ScriptBackend& m_backend;
};

using Log = std::vector<std::pair<std::int64_t, UINT_PTR>>;

struct ClockCase {
    const char* what;
    std::vector<std::pair<UINT_PTR, UINT>> timers; // set at time 0, in this order
    std::map<UINT_PTR, DWORD> sleeps;
    bool sleepEveryTime;
    std::int64_t run;
    Log expected;
    std::int64_t clockAfter;
    // The handler kills its timer on this message of it (0: never).
    std::size_t killOnMessage = 0;
};

TEST(Clock, DeliversDueMessagesByTheRules) {
    const ClockCase cases[] = {
        {"a period falls due at s + kp, the end included",
         {{2, 40}},
         {},
         false,
         120,
         {{40, 2}, {80, 2}, {120, 2}},
         120},
        {"equal times: the lower id first",
         {{3, 40}, {2, 40}},
         {},
         false,
         40,
         {{40, 2}, {40, 3}},
         40},
        {"a long handler leaves one pending message per timer, delivered when it returns, "
         "in the order they first fell due",
         {{1, 40}, {2, 40}},
         {{1, 200}},
         false,
         300,
         // 1 runs from 40 to 240; 2 waited behind it since 40, 1 fell due again at 80.
         {{40, 1}, {240, 2}, {240, 1}, {280, 1}, {280, 2}},
         300},
        {"a due time equal to the return counts as meanwhile",
         {{2, 40}},
         {{2, 40}},
         false,
         80,
         {{40, 2}, {80, 2}},
         80},
        {"sleeps carry the run past its end, and what is pending then is delivered",
         {{1, 40}},
         {{1, 100}},
         false,
         50,
         {{40, 1}, {140, 1}},
         140},
        {"a handler outlasting its period each time is pending again each time it returns: "
         "the run goes on until the handler lets its timer go",
         {{1, 40}},
         {{1, 100}},
         true,
         50,
         {{40, 1}, {140, 1}, {240, 1}},
         340,
         3},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptBackend backend;
        RecordingWnd wnd(backend);
        for (const auto& [id, period] : c.timers) {
            wnd.SetTimer(id, period, nullptr);
        }
        wnd.sleepFor = c.sleeps;
        wnd.sleepEveryTime = c.sleepEveryTime;
        wnd.onTimer = [&](UINT_PTR id) {
            if (c.killOnMessage != 0 && wnd.log.size() == c.killOnMessage) {
                wnd.KillTimer(id);
            }
        };
        backend.Run(c.run);
        EXPECT_EQ(wnd.log, c.expected);
        EXPECT_EQ(backend.Now(), c.clockAfter);
    }
}

TEST(Clock, SettingARunningTimerRestartsIt) {
    ScriptBackend backend;
    RecordingWnd wnd(backend);
    wnd.SetTimer(2, 40, nullptr);
    backend.Run(30);
    wnd.SetTimer(2, 40, nullptr);
    backend.Run(50);
    EXPECT_EQ(wnd.log, (Log{{70, 2}}));
}

TEST(Clock, KillingDropsThePendingMessage) {
    ScriptBackend backend;
    RecordingWnd wnd(backend);
    wnd.SetTimer(1, 40, nullptr);
    wnd.SetTimer(2, 40, nullptr);
    wnd.onTimer = [&](UINT_PTR id) {
        if (id == 1) {
            wnd.KillTimer(2); // 2 is due at this same moment, waiting behind 1
        }
    };
    backend.Run(200);
    EXPECT_EQ(wnd.log, (Log{{40, 1}, {80, 1}, {120, 1}, {160, 1}, {200, 1}}));
    EXPECT_EQ(backend.RunningTimers(wnd), (std::map<UINT_PTR, UINT>{{1, 40}}));
}

TEST(Clock, BoxesAreRecordedAndAnsweredFromTheQueue) {
    ScriptBackend backend;
    backend.QueueAnswer(IDCANCEL);
    EXPECT_EQ(AfxMessageBox("first", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("second", MB_OK), IDOK); // none queued: OK
    ASSERT_EQ(backend.boxes.size(), 2u);
    EXPECT_EQ(backend.boxes[0].text, "first");
    EXPECT_EQ(backend.boxes[0].type, MB_OKCANCEL);
    EXPECT_EQ(backend.Now(), 0); // an open box does not move the clock
}

TEST(Clock, ExitIsRecordedNotCarriedOut) {
    ScriptBackend backend;
    try {
        crt::exit(0);
        FAIL() << "exit returned";
    } catch (const ProcessExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
}

TEST(Runtime, GeneratorIsTheCRunTimesSequence) {
    ScriptBackend backend;
    crt::srand(1);
    // The first numbers of the classic generator from its initial state of 1.
    EXPECT_EQ(crt::rand(), 41);
    EXPECT_EQ(crt::rand(), 18467);
    EXPECT_EQ(crt::rand(), 6334);
    backend.SetTime(-5);
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    const int first = crt::rand();
    crt::srand(0xFFFFFFFBu);
    EXPECT_EQ(crt::rand(), first);
}

} // namespace
