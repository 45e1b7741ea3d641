// corvane-present-floor: the least a Qt program spends showing the game's frames, to
// measure the game against. `battle` copies a 900 x 600 sea into an image and repaints
// it every 40 ms, as a battle presents; `reveal` waits 40 ms after the first paint, as
// the title timer does, then copies and repaints one column per 3 ms step, 900 steps,
// as the title reveal does, and quits. `latency` ticks as `battle` does and, as the game's
// tick, draws a 100 x 100 block (bench/latency/Marker.h) at its place and then moves it
// by the speed that Left and Right set (10 pixels a tick) and their release clears: the
// floor of bench/latency-side-by-side.sh. An optional X Y places the window. It prints the
// wall-clock time of its first paint in nanoseconds since the epoch ("first_paint_ns N");
// bench/present-side-by-side.sh runs it beside the game.
#include "bench/latency/Marker.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

class FloorWidget final : public QWidget {
  public:
    FloorWidget(bool reveal, bool latency)
        : m_reveal(reveal), m_latency(latency), m_sea(kWidth, kHeight, QImage::Format_RGB32),
          m_frame(kWidth, kHeight, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFixedSize(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(m_sea.scanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                row[x] = 0x00204060u + static_cast<std::uint32_t>((x ^ y) & 0x1F);
            }
        }
        m_frame.fill(0);
        if (!m_reveal) {
            setFocusPolicy(Qt::StrongFocus);
            QObject::connect(&m_tick, &QTimer::timeout, this, [this] { Tick(); });
            m_tick.setTimerType(Qt::PreciseTimer);
            m_tick.start(40);
        }
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (!m_painted) {
            m_painted = true;
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("first_paint_ns %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            if (m_reveal) {
                QTimer::singleShot(40, Qt::PreciseTimer, this, [this] { Reveal(); });
            }
        }
        QPainter painter(this);
        for (const QRect& rect : event->region()) {
            painter.drawImage(rect, m_frame, rect);
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Left) {
            m_speed = -10;
        } else if (event->key() == Qt::Key_Right) {
            m_speed = 10;
        }
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (!event->isAutoRepeat() &&
            (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
            m_speed = 0;
        }
    }

  private:
    // The sea moved down 4 rows a tick, copied in its two parts, then the whole frame shown.
    void Tick() {
        const std::size_t stride = kWidth * sizeof(std::uint32_t);
        const int s = m_scroll;
        std::memcpy(m_frame.scanLine(s), m_sea.constScanLine(0), stride * (kHeight - s));
        std::memcpy(m_frame.scanLine(0), m_sea.constScanLine(kHeight - s), stride * s);
        m_scroll = (s + 4) % kHeight;
        if (!m_latency) {
            update();
            return;
        }
        // Drawn, shown at once as the game's tick shows its picture, then moved.
        for (int dy = 0; dy < kMarkerSize; ++dy) {
            auto* row = reinterpret_cast<std::uint32_t*>(m_frame.scanLine(m_blockY + dy));
            for (int dx = 0; dx < kMarkerSize; ++dx) {
                row[m_blockX + dx] = MarkerColour(dx, dy);
            }
        }
        repaint();
        m_blockX = std::clamp(m_blockX + m_speed, 0, kWidth - kMarkerSize);
    }
    void Reveal() {
        for (int pass = 0; pass < 60; ++pass) {
            for (int column = pass; column < kWidth; column += 60) {
                for (int y = 0; y < kHeight; ++y) {
                    reinterpret_cast<std::uint32_t*>(m_frame.scanLine(y))[column] =
                        reinterpret_cast<const std::uint32_t*>(m_sea.constScanLine(y))[column];
                }
                repaint(column, 0, 1, kHeight);
                QThread::msleep(3);
            }
        }
        QApplication::quit();
    }

    bool m_reveal;
    bool m_latency;
    int m_blockX = 400;
    int m_blockY = 500;
    int m_speed = 0;
    bool m_painted = false;
    int m_scroll = 0;
    QImage m_sea;
    QImage m_frame;
    QTimer m_tick;
};

} // namespace

int main(int argc, char* argv[]) {
    const bool reveal = argc > 1 && std::strcmp(argv[1], "reveal") == 0;
    const bool latency = argc > 1 && std::strcmp(argv[1], "latency") == 0;
    const int x = argc > 3 ? std::atoi(argv[2]) : 130;
    const int y = argc > 3 ? std::atoi(argv[3]) : 50;
    QApplication app(argc, argv);
    FloorWidget widget(reveal, latency);
    widget.setWindowTitle("corvane-present-floor");
    widget.move(x, y);
    widget.show();
    return QApplication::exec();
}
