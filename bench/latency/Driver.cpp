// corvane-latency: the delay from a key-down to the first picture on the screen in which
// the fighter has moved, for a program and its floor on one X server, in turns.
//
//   corvane-latency PRESSES ROUNDS SEED GAME FLOOR
//   corvane-latency --looks
//   GAME, FLOOR: WINDOW,X,Y,WIDTH,HEIGHT,CLICKX,CLICKY,RECOVER
//
// WINDOW is the X window that gets the keyboard, X..HEIGHT the screen area the program
// shows its playfield in, CLICKX,CLICKY a point of the screen clicked before each press
// to make the program's window the active one where the X focus alone does not (Wine's
// desktop; -1,-1 for none), and RECOVER a shell command that makes the program show a
// moving fighter again when it has none (a lost battle's box answered, a new battle
// started). The game's fighter is recognised by the pixels of its sprite that its mask
// leaves as they are; the floor's block by its own colours (Marker.h).
//
// Each press waits for the program's next picture (the X server's damage on the root
// window inside the area), then a moment of the tick drawn from SEED (the same moments
// for both programs), then presses Left or Right through XTest, and times from there to
// the first damage after which the pixels show the fighter one or more steps to that
// side. The key goes up, the fighter is found again, and the next press goes the other
// way, so that it stays where it is on the whole. ROUNDS rounds of PRESSES / ROUNDS
// presses each, the floor first in each round. Prints each program's median, 95th
// percentile and maximum in milliseconds and the differences.
//
// With CORVANE_LATENCY_TRACE set it tells of every press and search on the standard error.
// A benchmark, not a test: it reports figures and checks nothing.
#include "app/Resource.h"
#include "bench/latency/Marker.h"
#include "graphics/Cells.h"
#include "platform/Bitmap.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStep = 10;            // the fighter's speed, pixels a tick
constexpr double kMatchNeeded = 0.6; // of the samples: shots and enemies may cover some
constexpr auto kNoPicture = std::chrono::milliseconds(1000);

struct Sample {
    int dx;
    int dy;
    std::uint32_t rgb;
};
using Look = std::vector<Sample>; // what a fighter looks like at some of its pixels

struct Target {
    std::string name;
    Window window = 0;
    int x = 0, y = 0, width = 0, height = 0; // the area on the screen
    int clickX = -1, clickY = -1;
    std::string recover;
    std::vector<Look> looks; // the game: one per skin; the floor: one
    // Where the fighter is now (screen), and which look it has.
    int fx = 0, fy = 0;
    std::size_t look = 0;
    std::vector<double> delays;
    int unseen = 0;
};

// The pixels of the skin's sprite that the mask keeps (black there), every fifth one.
Look FighterLook(const CBitmap& sheet, int skin) {
    const SpriteCell cell = FighterCell(skin);
    Look look;
    for (int dy = 2; dy < cell.height; dy += 5) {
        for (int dx = 2; dx < cell.width; dx += 5) {
            const std::uint32_t mask = sheet.GetPixel(cell.maskX + dx, cell.maskY + dy);
            const std::uint32_t image = sheet.GetPixel(cell.imageX + dx, cell.imageY + dy);
            if ((mask & 0xFFFFFFu) == 0 && (image & 0xFFFFFFu) != 0) {
                look.push_back({dx, dy, image & 0xFFFFFFu});
            }
        }
    }
    return look;
}

Look MarkerLook() {
    Look look;
    for (int dy = 2; dy < kMarkerSize; dy += 6) {
        for (int dx = 2; dx < kMarkerSize; dx += 6) {
            look.push_back({dx, dy, MarkerColour(dx, dy)});
        }
    }
    return look;
}

// A grab of part of the screen.
class Grab {
  public:
    Grab(Display* display, int x, int y, int width, int height) : m_x(x), m_y(y) {
        m_image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    }
    ~Grab() {
        if (m_image != nullptr) {
            XDestroyImage(m_image);
        }
    }
    Grab(const Grab&) = delete;
    Grab& operator=(const Grab&) = delete;

    // The share of the look's first `count` samples (all by default) in place with the
    // fighter's corner at (x, y).
    double Match(const Look& look, int x, int y, std::size_t count = SIZE_MAX) const {
        count = std::min(count, look.size());
        if (m_image == nullptr || count == 0) {
            return 0;
        }
        int hits = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Sample& s = look[i];
            const int px = x + s.dx - m_x, py = y + s.dy - m_y;
            if (px < 0 || py < 0 || px >= m_image->width || py >= m_image->height) {
                continue;
            }
            hits += (XGetPixel(m_image, px, py) & 0xFFFFFFu) == s.rgb ? 1 : 0;
        }
        return static_cast<double>(hits) / static_cast<double>(count);
    }

  private:
    XImage* m_image = nullptr;
    int m_x, m_y;
};

class Driver {
  public:
    explicit Driver(Display* display) : m_display(display) {
        int error = 0;
        if (!XDamageQueryExtension(display, &m_damageEvent, &error)) {
            std::fprintf(stderr, "corvane-latency: the X server has no DAMAGE\n");
            std::exit(2);
        }
        m_damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
        m_left = XKeysymToKeycode(display, XK_Left);
        m_right = XKeysymToKeycode(display, XK_Right);
    }

    // Finds the fighter anywhere in the area (any look), trying RECOVER now and then.
    bool Find(Target& t) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (SearchArea(t)) {
                return true;
            }
            if (std::getenv("CORVANE_LATENCY_TRACE") != nullptr) {
                std::fprintf(stderr, "%s: no fighter in (%d, %d) %d x %d\n", t.name.c_str(), t.x,
                             t.y, t.width, t.height);
            }
            if (attempt % 4 == 3 && !t.recover.empty()) {
                [[maybe_unused]] const int status = std::system(t.recover.c_str());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    }

    void Focus(const Target& t) {
        XRaiseWindow(m_display, t.window);
        XSetInputFocus(m_display, t.window, RevertToParent, CurrentTime);
        if (t.clickX >= 0) {
            XTestFakeMotionEvent(m_display, -1, t.clickX, t.clickY, CurrentTime);
            XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
            XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        }
        XSync(m_display, False);
    }

    // One press; false when the fighter was lost (a lost battle) and must be found again.
    bool Press(Target& t, double momentMs, bool toLeft) {
        // Again at every press: the other program's box may have taken the keyboard.
        Focus(t);
        WaitForPicture(t, kNoPicture);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(momentMs));
        const KeyCode key = toLeft ? m_left : m_right;
        const int step = toLeft ? -kStep : kStep;
        XTestFakeKeyEvent(m_display, key, True, CurrentTime);
        XFlush(m_display);
        const Clock::time_point pressed = Clock::now();
        std::optional<double> delay;
        while (!delay && Clock::now() - pressed < kNoPicture) {
            if (!WaitForPicture(t, kNoPicture)) {
                break;
            }
            const Clock::time_point seen = Clock::now();
            const Grab grab(m_display, t.fx - 4 * kStep, t.fy, kMarkerSize + 8 * kStep,
                            kMarkerSize);
            for (int k = 1; k <= 3; ++k) {
                if (grab.Match(t.looks[t.look], t.fx + k * step, t.fy) >= kMatchNeeded) {
                    delay = std::chrono::duration<double, std::milli>(seen - pressed).count();
                    break;
                }
            }
        }
        XTestFakeKeyEvent(m_display, key, False, CurrentTime);
        XFlush(m_display);
        // Two more pictures, and the fighter has stopped wherever the key left it.
        WaitForPicture(t, kNoPicture);
        WaitForPicture(t, kNoPicture);
        WaitForPicture(t, kNoPicture);
        if (delay) {
            t.delays.push_back(*delay);
        } else {
            ++t.unseen;
        }
        const bool found = Refind(t);
        if (std::getenv("CORVANE_LATENCY_TRACE") != nullptr) {
            std::fprintf(stderr, "%s: %s %s, fighter %s at (%d, %d)\n", t.name.c_str(),
                         toLeft ? "left" : "right",
                         delay ? std::to_string(*delay).c_str() : "unseen",
                         found ? "found" : "lost", t.fx, t.fy);
        }
        return found;
    }

  private:
    bool SearchArea(Target& t) {
        const Grab grab(m_display, t.x, t.y, t.width, t.height);
        double best = 0;
        for (std::size_t look = 0; look < t.looks.size(); ++look) {
            for (int y = t.y; y + kMarkerSize <= t.y + t.height; ++y) {
                for (int x = t.x; x + kMarkerSize <= t.x + t.width; ++x) {
                    // A quick look at a few samples first: most places match none.
                    const Look& l = t.looks[look];
                    if (grab.Match(l, x, y, 3) < 0.6) {
                        continue;
                    }
                    const double m = grab.Match(l, x, y);
                    if (m > best) {
                        best = m;
                        t.fx = x;
                        t.fy = y;
                        t.look = look;
                    }
                }
            }
        }
        return best >= 0.9;
    }

    // After a press: the fighter on its row, within a few steps of where it was.
    bool Refind(Target& t) {
        const Grab grab(m_display, t.fx - 6 * kStep, t.fy, kMarkerSize + 12 * kStep, kMarkerSize);
        double best = 0;
        int bestX = t.fx;
        for (int x = t.fx - 6 * kStep; x <= t.fx + 6 * kStep; ++x) {
            const double m = grab.Match(t.looks[t.look], x, t.fy);
            if (m > best) {
                best = m;
                bestX = x;
            }
        }
        t.fx = bestX;
        return best >= kMatchNeeded;
    }

    // Waits for damage inside the target's area; false if none came in time. Damage
    // elsewhere (the other program, a box) is passed over.
    bool WaitForPicture(const Target& t, Clock::duration timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        const int fd = ConnectionNumber(m_display);
        for (;;) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type != m_damageEvent + XDamageNotify) {
                    continue;
                }
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(event);
                const bool inside = d.area.x < t.x + t.width && d.area.x + d.area.width > t.x &&
                                    d.area.y < t.y + t.height && d.area.y + d.area.height > t.y;
                if (inside) {
                    // Whatever else this picture damages comes with it.
                    XDamageSubtract(m_display, m_damage, None, None);
                    DrainDamage();
                    return true;
                }
            }
            XDamageSubtract(m_display, m_damage, None, None);
            XFlush(m_display);
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) {
                return false;
            }
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        }
    }

    void DrainDamage() {
        XSync(m_display, False);
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    Display* m_display;
    int m_damageEvent = 0;
    Damage m_damage = 0;
    KeyCode m_left = 0, m_right = 0;
};

std::optional<Target> ParseTarget(const std::string& name, const std::string& text) {
    Target t;
    t.name = name;
    std::istringstream in(text);
    std::string part;
    std::vector<std::string> parts;
    while (parts.size() < 7 && std::getline(in, part, ',')) {
        parts.push_back(part);
    }
    if (parts.size() < 7) {
        return std::nullopt;
    }
    std::getline(in, t.recover);
    t.window = static_cast<Window>(std::stoul(parts[0], nullptr, 0));
    t.x = std::stoi(parts[1]);
    t.y = std::stoi(parts[2]);
    t.width = std::stoi(parts[3]);
    t.height = std::stoi(parts[4]);
    t.clickX = std::stoi(parts[5]);
    t.clickY = std::stoi(parts[6]);
    return t;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(p / 100 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

} // namespace

// The looks as JSON, for the page's leg (bench/web/LatencyBench.py): {"game": [one list
// of [dx, dy, rgb] per skin], "floor": [the block's]}.
int PrintLooks() {
    CBitmap sheet;
    if (!sheet.LoadBitmap(IDB_SPRITES)) {
        return 2;
    }
    const auto print = [](const Look& look) {
        std::printf("[");
        for (std::size_t i = 0; i < look.size(); ++i) {
            std::printf("%s[%d,%d,%u]", i == 0 ? "" : ",", look[i].dx, look[i].dy, look[i].rgb);
        }
        std::printf("]");
    };
    std::printf("{\"game\":[");
    for (int skin = 0; skin < 6; ++skin) {
        std::printf("%s", skin == 0 ? "" : ",");
        print(FighterLook(sheet, skin));
    }
    std::printf("],\"floor\":[");
    print(MarkerLook());
    std::printf("]}\n");
    return 0;
}

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == "--looks") {
        return PrintLooks();
    }
    if (argc != 6) {
        std::fprintf(stderr, "usage: corvane-latency PRESSES ROUNDS SEED "
                             "GAME FLOOR (each WINDOW,X,Y,W,H,CLICKX,CLICKY,RECOVER)\n");
        return 2;
    }
    const int presses = std::atoi(argv[1]);
    const int rounds = std::max(1, std::atoi(argv[2]));
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 0));
    std::optional<Target> game = ParseTarget("game", argv[4]);
    std::optional<Target> floor = ParseTarget("floor", argv[5]);
    Display* display = XOpenDisplay(nullptr);
    if (!game || !floor || display == nullptr || presses <= 0) {
        std::fprintf(stderr, "corvane-latency: bad arguments or no display\n");
        return 2;
    }
    CBitmap sheet;
    if (!sheet.LoadBitmap(IDB_SPRITES)) {
        std::fprintf(stderr, "corvane-latency: no sprite sheet\n");
        return 2;
    }
    for (int skin = 0; skin < 6; ++skin) {
        game->looks.push_back(FighterLook(sheet, skin));
    }
    floor->looks.push_back(MarkerLook());

    // The moments of the tick, the same for both programs.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.0, 40.0);
    std::vector<double> moments(static_cast<std::size_t>(presses));
    for (double& m : moments) {
        m = moment(random);
    }

    Driver driver(display);
    const int perRound = (presses + rounds - 1) / rounds;
    for (int round = 0; round < rounds; ++round) {
        for (Target* t : {&*floor, &*game}) {
            driver.Focus(*t);
            if (!driver.Find(*t)) {
                std::fprintf(stderr, "corvane-latency: no fighter of the %s found\n",
                             t->name.c_str());
                return 1;
            }
            for (int i = round * perRound; i < std::min(presses, (round + 1) * perRound); ++i) {
                if (!driver.Press(*t, moments[static_cast<std::size_t>(i)], i % 2 == 0)) {
                    driver.Focus(*t);
                    if (!driver.Find(*t)) {
                        std::fprintf(stderr, "corvane-latency: the %s's fighter is lost\n",
                                     t->name.c_str());
                        return 1;
                    }
                }
            }
        }
    }

    std::printf("%-8s %8s %8s %8s %8s %8s\n", "", "presses", "unseen", "median", "p95", "max");
    for (const Target* t : {&*game, &*floor}) {
        std::printf("%-8s %8zu %8d %8.1f %8.1f %8.1f\n", t->name.c_str(), t->delays.size(),
                    t->unseen, Percentile(t->delays, 50), Percentile(t->delays, 95),
                    Percentile(t->delays, 100));
    }
    std::printf("%-8s %8s %8s %8.1f %8.1f %8.1f\n", "game-floor", "", "",
                Percentile(game->delays, 50) - Percentile(floor->delays, 50),
                Percentile(game->delays, 95) - Percentile(floor->delays, 95),
                Percentile(game->delays, 100) - Percentile(floor->delays, 100));
    XCloseDisplay(display);
    return 0;
}
