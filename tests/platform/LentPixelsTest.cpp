// LentPixelsTest.cpp: a whole frame shown on a window hands the window its pixels instead
// of copying them, and the back buffer keeps the window's old ones as borrowed rows.
// Whatever is done to either surface afterwards must read and write as if the frame had
// been copied: every case runs against a plain per-pixel model of the same transfers.
#include "PixelFixture.h"

#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Wider than the blocks a copy skips unchanged pixels by, so that both ways of comparing
// rows are used.
constexpr int kWidth = 70;
constexpr int kHeight = 6;

enum Id { kWindow, kBuffer, kSea, kSprite, kOtherWindow, kOtherBuffer, kSurfaces };

// The reference: what each surface must hold.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture Black(int width, int height) {
    return Picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0)};
}

// The bounding rectangle of the pixels that differ between two pictures of one size.
CRect Differing(Picture& a, Picture& b) {
    CRect around;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                around.UnionRect(around, CRect(x, y, x + 1, y + 1));
            }
        }
    }
    return around;
}

// Remembers the change each window draw reports.
struct LastShown : ScriptBackend {
    void ShowPicture(CWnd& /*wnd*/, const CBitmap& /*surface*/, const CRect& changed) override {
        last = changed;
    }
    CRect last;
};

// A sprite sheet: a mask (white, with black where the object is) and its image beside it.
std::uint32_t Sprite(int x, int y) {
    const bool object = (x % 8 + y) % 3 == 0;
    if (x < 8) {
        return object ? 0 : 0x00FFFFFF;
    }
    return object ? 0x00A0B0C0u + static_cast<std::uint32_t>(x * 16 + y) : 0;
}

// Two windows and two back buffers the size of their client areas, a sea to cover the
// buffers with and a sprite sheet, each mirrored by a picture of the model.
struct Frames {
    LastShown backend;
    std::unique_ptr<CWnd> window = MakeWindow();
    std::unique_ptr<CWnd> otherWindow = MakeWindow();
    std::unique_ptr<Surface> buffer = std::make_unique<Surface>(kWidth, kHeight, 0u);
    std::unique_ptr<Surface> otherBuffer = std::make_unique<Surface>(kWidth, kHeight, 0u);
    Surface sea{kWidth, kHeight, Numbered};
    Surface sprite{16, kHeight, Sprite};
    std::array<std::optional<Picture>, kSurfaces> model;
    // How many whole-frame copies onto a window handed over the pixels.
    int lent = 0;
    // A window whose surface is selected into a memory context, there drawn on and read
    // like any bitmap.
    Id windowInMemoryDc = kSurfaces;

    Frames() {
        for (const Id id : {kWindow, kBuffer, kOtherWindow, kOtherBuffer}) {
            model[id] = Black(kWidth, kHeight);
        }
        model[kSea] = Read(sea.bitmap);
        model[kSprite] = Read(sprite.bitmap);
    }

    static std::unique_ptr<CWnd> MakeWindow() {
        auto wnd = std::make_unique<CWnd>();
        wnd->SetClientSize(kWidth, kHeight);
        return wnd;
    }
    static bool IsWindow(Id id) { return id == kWindow || id == kOtherWindow; }
    CWnd* WindowOf(Id id) { return id == kWindow ? window.get() : otherWindow.get(); }
    CBitmap& BitmapOf(Id id) {
        switch (id) {
        case kWindow:
        case kOtherWindow:
            return WindowOf(id)->ClientSurface();
        case kBuffer:
            return buffer->bitmap;
        case kOtherBuffer:
            return otherBuffer->bitmap;
        case kSea:
            return sea.bitmap;
        default:
            return sprite.bitmap;
        }
    }
    CDC& MemoryDcOf(Id id) {
        return id == kBuffer        ? buffer->dc
               : id == kOtherBuffer ? otherBuffer->dc
               : id == kSea         ? sea.dc
                                    : sprite.dc;
    }
    // Runs draw with the surface's context: a window's is fetched and released around it.
    void WithDc(Id id, const std::function<void(CDC&)>& draw) {
        if (id == windowInMemoryDc) {
            CDC memory;
            memory.CreateCompatibleDC(nullptr);
            memory.SelectObject(&BitmapOf(id));
            draw(memory);
        } else if (IsWindow(id)) {
            CDC* pDC = WindowOf(id)->GetDC();
            draw(*pDC);
            WindowOf(id)->ReleaseDC(pDC);
        } else {
            draw(MemoryDcOf(id));
        }
    }
    static Picture Read(const CBitmap& bitmap) {
        Picture picture{bitmap.GetWidth(), bitmap.GetHeight(), {}};
        for (int y = 0; y < bitmap.GetHeight(); ++y) {
            picture.pixels.insert(picture.pixels.end(), bitmap.Row(y),
                                  bitmap.Row(y) + bitmap.GetWidth());
        }
        return picture;
    }

    // ---- The steps, each done to the surfaces and to the model ----

    void Blt(Id target, int x, int y, int width, int height, Id source, int xSrc, int ySrc,
             DWORD rop) {
        // Onto a window: whether the window's storage changed hands. A copy never moves it.
        const CBitmap* window =
            IsWindow(target) && target != windowInMemoryDc ? &BitmapOf(target) : nullptr;
        const std::uint32_t* before = window != nullptr ? window->Row(0) : nullptr;
        WithDc(target, [&](CDC& dc) {
            WithDc(source,
                   [&](CDC& src) { dc.BitBlt(x, y, width, height, &src, xSrc, ySrc, rop); });
        });
        if (before != nullptr && window->Row(0) != before) {
            ++lent;
        }
        Picture& to = *model[target];
        const Picture from = *model[source]; // read whole first: the rectangles may overlap
        const Picture old = to;
        for (int ty = std::max(y, 0); ty < std::min(y + height, to.height); ++ty) {
            for (int tx = std::max(x, 0); tx < std::min(x + width, to.width); ++tx) {
                const int sx = tx - x + xSrc, sy = ty - y + ySrc;
                if (sx < 0 || sy < 0 || sx >= from.width || sy >= from.height) {
                    continue;
                }
                const std::uint32_t s = from.pixels[std::size_t(sy) * from.width + sx];
                std::uint32_t& d = to.At(tx, ty);
                d = rop == SRCCOPY ? s : rop == SRCAND ? (d & s) : (d | s);
            }
        }
        if (IsWindow(target) && rop == SRCCOPY && target != windowInMemoryDc) {
            Picture now = to;
            Picture was = old;
            EXPECT_EQ(backend.last, Differing(was, now)) << "the change shown";
        }
    }
    void Masked(Id target, int x, int y) {
        WithDc(target, [&](CDC& dc) { dc.BitBltMasked(x, y, 8, kHeight, &sprite.dc, 0, 0, 8, 0); });
        Model(target, x, y, 8, kHeight, kSprite, 0, 0, SRCAND);
        Model(target, x, y, 8, kHeight, kSprite, 8, 0, SRCPAINT);
    }
    void Present(Id window = kWindow, Id source = kBuffer) {
        Blt(window, 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
    }
    // The game's frame: the sea scrolled by s in two copies that cover the buffer, a
    // sprite, and the buffer shown on the window.
    void Frame(int s, Id source = kBuffer) {
        Blt(source, 0, s, kWidth, kHeight - s, kSea, 0, 0, SRCCOPY);
        Blt(source, 0, 0, kWidth, s, kSea, 0, kHeight - s, SRCCOPY);
        Masked(source, 10 + s, 0);
        Present(kWindow, source);
    }
    void SetPixel(Id id, int x, int y, std::uint32_t rgb) {
        BitmapOf(id).SetPixel(x, y, rgb);
        model[id]->At(x, y) = rgb;
    }
    void ResizeWindow(Id id, int width, int height) {
        WindowOf(id)->SetClientSize(width, height);
        Picture resized = Black(width, height);
        Picture& old = *model[id];
        for (int y = 0; y < std::min(height, old.height); ++y) {
            for (int x = 0; x < std::min(width, old.width); ++x) {
                resized.At(x, y) = old.At(x, y);
            }
        }
        old = resized;
    }
    void ResizeBuffer(Id id, int width, int height) {
        BitmapOf(id).Resize(width, height);
        model[id] = Black(width, height);
    }
    void Delete(Id id) {
        BitmapOf(id).DeleteObject();
        model[id] = Picture{};
    }
    void Destroy(Id id) {
        if (id == kBuffer) {
            buffer.reset();
        } else if (id == kOtherBuffer) {
            otherBuffer.reset();
        } else if (id == kWindow) {
            window.reset();
        } else {
            otherWindow.reset();
        }
        model[id].reset();
    }
    void Check(Id id) {
        if (IsWindow(id)) {
            EXPECT_EQ(BitmapOf(id).GetStride(), BitmapOf(id).GetWidth())
                << "the window systems read a window's rows at its width";
        }
        const Picture real = Read(BitmapOf(id));
        EXPECT_EQ(real.width, model[id]->width) << "surface " << id;
        EXPECT_EQ(real.height, model[id]->height) << "surface " << id;
        EXPECT_EQ(real.pixels, model[id]->pixels) << "surface " << id;
    }
    void CheckAll() {
        for (int id = 0; id < kSurfaces; ++id) {
            if (model[id]) {
                Check(static_cast<Id>(id));
            }
        }
    }

  private:
    void Model(Id target, int x, int y, int width, int height, Id source, int xSrc, int ySrc,
               DWORD rop) {
        Picture& to = *model[target];
        const Picture from = *model[source];
        for (int ty = std::max(y, 0); ty < std::min(y + height, to.height); ++ty) {
            for (int tx = std::max(x, 0); tx < std::min(x + width, to.width); ++tx) {
                const std::uint32_t s =
                    from.pixels[std::size_t(ty - y + ySrc) * from.width + (tx - x + xSrc)];
                to.At(tx, ty) = rop == SRCAND ? (to.At(tx, ty) & s) : (to.At(tx, ty) | s);
            }
        }
    }
};

// Two frames shown: the window holds the second, lent by the buffer, and the buffer's
// rows are borrowed, its own storage holding the first frame. Then the case's steps, and
// every surface must match the model.
struct Case {
    const char* name;
    std::function<void(Frames&)> steps;
    int lentAfter; // whole-frame copies that handed over the pixels, the two first included
};

const Case kCases[] = {
    {"a borrowed row read", [](Frames& f) { f.Check(kBuffer); }, 2},
    {"the window read leaves the borrowed rows as they are",
     [](Frames& f) {
         f.Check(kWindow);
         f.Frame(3);
     },
     3},
    {"a part of a borrowed row written",
     [](Frames& f) {
         f.Blt(kBuffer, 2, 1, 30, 2, kSea, 5, 0, SRCCOPY);
         f.Present();
     },
     2},
    {"a pixel of a borrowed row set", [](Frames& f) { f.SetPixel(kBuffer, 69, 5, 0x123456); }, 2},
    {"a masked draw onto borrowed rows",
     [](Frames& f) {
         f.Masked(kBuffer, 30, 0);
         f.Masked(kBuffer, -3, 0);
     },
     2},
    {"borrowed rows combined in full width with AND and OR",
     [](Frames& f) {
         f.Blt(kBuffer, 0, 0, kWidth, 3, kSea, 0, 2, SRCAND);
         f.Blt(kBuffer, 0, 2, kWidth, 4, kSea, 0, 0, SRCPAINT);
         f.Present();
     },
     2},
    {"some borrowed rows overwritten in full width, the others read",
     [](Frames& f) {
         f.Blt(kBuffer, 0, 2, kWidth, 2, kSea, 0, 0, SRCCOPY);
         f.Check(kBuffer);
         f.Present(); // the other rows were not overwritten: a copy
     },
     2},
    {"the same frame shown twice", [](Frames& f) { f.Present(); }, 2},
    {"the window drawn on while rows are borrowed",
     [](Frames& f) {
         f.Blt(kWindow, 2, 1, 16, 3, kSprite, 0, 0, SRCCOPY);
         f.Blt(kWindow, 0, 0, kWidth, kHeight, kSea, 0, 0, SRCAND);
         f.Blt(kWindow, 0, 3, kWidth, 2, kSea, 0, 0, SRCCOPY);
         f.SetPixel(kWindow, 0, 0, 0xABCDEF);
         f.Check(kBuffer);
         f.Frame(4);
     },
     3},
    {"the window's surface overwritten through a memory context while rows are borrowed",
     [](Frames& f) {
         f.windowInMemoryDc = kWindow;
         f.Blt(kWindow, 0, 1, kWidth, 2, kSea, 0, 3, SRCCOPY);
         f.windowInMemoryDc = kSurfaces;
         f.Check(kBuffer);
     },
     2},
    {"a window's surface shown, through a memory context, on a larger window",
     [](Frames& f) {
         f.ResizeWindow(kWindow, kWidth + 5, kHeight + 2);
         f.windowInMemoryDc = kOtherWindow;
         f.Blt(kOtherWindow, 0, 0, kWidth, kHeight, kSea, 0, 0, SRCCOPY);
         f.Present(kWindow, kOtherWindow); // copied: the source keeps its shape
         f.Check(kOtherWindow);
         f.windowInMemoryDc = kSurfaces;
         f.ResizeWindow(kWindow, kWidth, kHeight);
         f.windowInMemoryDc = kOtherWindow;
         f.Blt(kOtherWindow, 0, 0, kWidth, kHeight, kSea, 0, 0, SRCCOPY);
         f.Present(kWindow, kOtherWindow); // of one size: lent
         f.windowInMemoryDc = kSurfaces;
     },
     3},
    {"the window grown and shrunk while rows are borrowed",
     [](Frames& f) {
         f.ResizeWindow(kWindow, kWidth + 2, kHeight + 1);
         f.Check(kBuffer);
         f.Frame(3); // the buffer takes the larger window's shape
         f.ResizeWindow(kWindow, kWidth - 3, kHeight - 2);
         f.ResizeWindow(kWindow, kWidth, kHeight);
         f.Frame(4);
         f.ResizeWindow(kWindow, kWidth, kHeight - 1);
     },
     4},
    {"a buffer smaller than its window, the window's margin kept and drawn on",
     [](Frames& f) {
         f.ResizeWindow(kWindow, kWidth + 5, kHeight + 2);
         f.Blt(kWindow, 0, 0, kWidth + 5, kHeight + 2, kSea, -3, -1, SRCCOPY);
         f.Frame(3);
         f.Check(kWindow);
         f.Blt(kWindow, kWidth - 2, 1, 7, 7, kSea, 0, 0, SRCCOPY); // across the buffer's edge
         f.Blt(kBuffer, 2, 2, 9, 2, kSea, 0, 0, SRCPAINT);
         f.Frame(4);
         f.Check(kBuffer);
         f.Frame(5);
         f.Frame(6);
         f.Blt(kOtherBuffer, 0, 0, kWidth, kHeight, kBuffer, 0, 0, SRCCOPY);
         f.ResizeBuffer(kBuffer, kWidth, kHeight);
         f.Frame(1);
     },
     7},
    {"the window destroyed while rows are borrowed",
     [](Frames& f) {
         f.Destroy(kWindow);
         f.Check(kBuffer);
         f.Blt(kBuffer, 1, 1, 5, 5, kSea, 0, 0, SRCCOPY);
     },
     2},
    {"the buffer resized, deleted or destroyed while its rows are borrowed",
     [](Frames& f) {
         f.ResizeBuffer(kBuffer, kWidth, kHeight);
         f.Present();
         f.Frame(3);
         f.ResizeBuffer(kBuffer, kWidth + 1, kHeight);
         f.Blt(kWindow, 1, 0, 3, 3, kSea, 0, 0, SRCCOPY);
         f.ResizeBuffer(kBuffer, kWidth, kHeight);
         f.Frame(4);
         f.Delete(kBuffer);
         f.SetPixel(kWindow, 3, 3, 0x0F0F0F);
         f.ResizeBuffer(kBuffer, kWidth, kHeight);
         f.Frame(5);
         f.Destroy(kBuffer);
         f.SetPixel(kWindow, 4, 4, 0x0E0E0E);
         f.ResizeWindow(kWindow, kWidth + 1, kHeight);
     },
     5},
    {"the title reveal: one column written each time the buffer is shown",
     [](Frames& f) {
         for (int column = 0; column < kWidth; ++column) {
             f.Blt(kBuffer, column, 0, 1, kHeight, kSea, (column * 7) % kWidth, 0, SRCCOPY);
             f.Present();
         }
         f.Check(kWindow);
         f.Frame(1); // the sea again: the pixels are handed over once more
     },
     3},
    {"the buffer shown on a second window",
     [](Frames& f) {
         f.Present(kOtherWindow);
         f.Check(kOtherWindow);
         f.Frame(3);
         f.Present(kOtherWindow);
         f.Check(kBuffer);
         f.Destroy(kWindow);
         f.Present(kOtherWindow);
     },
     3},
    {"a second buffer shown on the window that holds the first's rows",
     [](Frames& f) {
         f.Frame(3, kOtherBuffer);
         f.Check(kBuffer);
         f.Frame(4);
         f.Check(kOtherBuffer);
         f.Frame(5, kOtherBuffer);
         f.Destroy(kOtherBuffer);
         f.Frame(1);
     },
     6},
    {"the borrowing buffer read as the source of transfers",
     [](Frames& f) {
         f.Blt(kOtherBuffer, 0, 0, kWidth, kHeight, kSea, 0, 0, SRCCOPY);
         f.Blt(kOtherBuffer, 3, 1, 20, 3, kBuffer, 40, 2, SRCAND);
         f.Blt(kOtherBuffer, 0, 0, kWidth, kHeight, kBuffer, 0, 0, SRCPAINT);
         f.Blt(kOtherWindow, 0, 0, kWidth, kHeight, kBuffer, 0, 0, SRCCOPY);
     },
     2},
    {"the borrowing buffer copied onto itself, overlapping and apart",
     [](Frames& f) {
         f.Blt(kBuffer, 0, 1, kWidth, kHeight - 1, kBuffer, 0, 0, SRCCOPY);
         f.Check(kBuffer);
         f.Frame(3);
         f.Blt(kBuffer, 0, 0, kWidth, 2, kBuffer, 0, 3, SRCCOPY);
         f.Check(kBuffer);
         f.Frame(4);
         f.Blt(kBuffer, 1, 0, kWidth - 1, kHeight, kBuffer, 0, 0, SRCCOPY);
     },
     4},
    {"the window read as the source of transfers into the borrowing buffer",
     [](Frames& f) {
         f.Blt(kBuffer, 3, 1, 5, 2, kWindow, 0, 0, SRCAND);
         f.Blt(kBuffer, 0, 0, kWidth, 2, kWindow, 0, 4, SRCCOPY);
         f.Present();
         f.Blt(kBuffer, 0, 0, kWidth, kHeight, kWindow, 0, 0, SRCCOPY);
         f.Present(); // overwritten in full, from the window itself
     },
     3},
};

TEST(LentPixels, EveryUseOfEitherSurfaceMatchesACopy) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Frames f;
        f.Frame(1);
        f.Frame(2);
        ASSERT_EQ(f.lent, 2) << "the frames were copied, so nothing here is tested";
        c.steps(f);
        f.CheckAll();
        EXPECT_EQ(f.lent, c.lentAfter);
    }
}

} // namespace
