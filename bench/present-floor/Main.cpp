// corvane-present-floor: the least a Qt program spends showing the game's frames, to
// measure the game against. `battle` copies a 900 x 600 sea into an image and repaints
// it every 40 ms, as a battle presents; `reveal` waits 40 ms after the first paint, as
// the title timer does, then copies and repaints one column per 3 ms step, 900 steps,
// as the title reveal does, and quits. It prints the wall-clock time of its first paint
// in nanoseconds since the epoch ("first_paint_ns N"); bench/present-side-by-side.sh
// runs it beside the game.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

class FloorWidget final : public QWidget {
  public:
    explicit FloorWidget(bool reveal)
        : m_reveal(reveal), m_sea(kWidth, kHeight, QImage::Format_RGB32),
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

  private:
    // The sea moved down 4 rows a tick, copied in its two parts, then the whole frame shown.
    void Tick() {
        const std::size_t stride = kWidth * sizeof(std::uint32_t);
        const int s = m_scroll;
        std::memcpy(m_frame.scanLine(s), m_sea.constScanLine(0), stride * (kHeight - s));
        std::memcpy(m_frame.scanLine(0), m_sea.constScanLine(kHeight - s), stride * s);
        m_scroll = (s + 4) % kHeight;
        update();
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
    bool m_painted = false;
    int m_scroll = 0;
    QImage m_sea;
    QImage m_frame;
    QTimer m_tick;
};

} // namespace

int main(int argc, char* argv[]) {
    const bool reveal = argc > 1 && std::strcmp(argv[1], "reveal") == 0;
    QApplication app(argc, argv);
    FloorWidget widget(reveal);
    widget.move(130, 50);
    widget.show();
    return QApplication::exec();
}
