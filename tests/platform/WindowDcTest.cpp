// WindowDcTest.cpp: window contexts fetched and released, nested and reused.
#include "PixelFixture.h"

#include "platform/Wnd.h"

#include <gtest/gtest.h>

namespace {

struct Window {
    ScriptBackend backend;
    CWnd wnd;
    Window() { wnd.SetClientSize(4, 4); }
};

TEST(WindowDc, NestedContextsAreDistinctAndBothDrawOnTheWindow) {
    Window w;
    Surface source(4, 4, Numbered);
    CDC* outer = w.wnd.GetDC();
    CDC* inner = w.wnd.GetDC();
    ASSERT_NE(outer, inner);
    EXPECT_TRUE(outer->IsWindowDC());
    EXPECT_EQ(outer->GetWindow(), &w.wnd);
    inner->BitBlt(0, 0, 2, 4, &source.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(w.wnd.ReleaseDC(inner), 1);
    // The outer context still draws after the inner one was released.
    outer->BitBlt(2, 0, 2, 4, &source.dc, 2, 0, SRCCOPY);
    EXPECT_EQ(w.wnd.ReleaseDC(outer), 1);
    EXPECT_EQ(w.wnd.ClientSurface().GetPixel(1, 3), Numbered(1, 3));
    EXPECT_EQ(w.wnd.ClientSurface().GetPixel(3, 0), Numbered(3, 0));
}

TEST(WindowDc, ReleasedContextIsReusedAndStartsFresh) {
    Window w;
    CDC* first = w.wnd.GetDC();
    first->SetBkMode(TRANSPARENT);
    w.wnd.ReleaseDC(first);
    CDC* again = w.wnd.GetDC();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetBkMode(), OPAQUE);
    EXPECT_EQ(again->GetSurface(), &w.wnd.ClientSurface());
    w.wnd.ReleaseDC(again);
}

TEST(WindowDc, ReleasingTwiceOrAForeignContextFails) {
    Window w;
    CWnd other;
    CDC* pDC = w.wnd.GetDC();
    CDC* foreign = other.GetDC();
    EXPECT_EQ(w.wnd.ReleaseDC(foreign), 0);
    EXPECT_EQ(w.wnd.ReleaseDC(pDC), 1);
    EXPECT_EQ(w.wnd.ReleaseDC(pDC), 0);
    EXPECT_EQ(w.wnd.ReleaseDC(nullptr), 0);
    other.ReleaseDC(foreign);
}

// A context held across many others fetched meanwhile stays valid (the pool grows
// without moving the contexts it handed out).
TEST(WindowDc, HeldContextSurvivesDeepNesting) {
    Window w;
    Surface source(4, 4, 0x7F7F7F);
    CDC* held = w.wnd.GetDC();
    std::vector<CDC*> others;
    for (int i = 0; i < 40; ++i) {
        others.push_back(w.wnd.GetDC());
    }
    held->BitBlt(0, 0, 4, 4, &source.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(w.wnd.ClientSurface().GetPixel(3, 3), 0x7F7F7Fu);
    for (CDC* pDC : others) {
        EXPECT_EQ(w.wnd.ReleaseDC(pDC), 1);
    }
    EXPECT_EQ(w.wnd.ReleaseDC(held), 1);
}

// A backend that gathers what window contexts tell it to show: one rectangle around
// every change since a test took it, and the surface the changes are in.
struct ShownChanges : ScriptBackend {
    void ShowPicture(CWnd& /*wnd*/, const CBitmap& drawnSurface, const CRect& changed) override {
        surface = &drawnSurface;
        shown.UnionRect(shown, changed);
        ++calls;
    }
    CRect Take() {
        const CRect taken = shown;
        shown = CRect();
        return taken;
    }
    const CBitmap* surface = nullptr;
    CRect shown;
    int calls = 0;
};

// Each draw of a window context tells the backend the window's surface and what changed
// in it, clipped to the surface; memory contexts tell it nothing.
TEST(WindowDamage, EveryWindowDrawComesDownWithItsChange) {
    // Every text is a solid 3 x 5 block.
    struct BlockGlyphs : ShownChanges {
        TextImage RasteriseText(const CString& /*text*/) override {
            return TextImage{3, 5, std::vector<std::uint8_t>(15, 255)};
        }
    } backend;
    CWnd wnd;
    wnd.SetClientSize(20, 10);
    Surface source(8, 8, 0x7F7F7F);
    Surface memory(8, 8, 0);
    CDC* pDC = wnd.GetDC();
    pDC->BitBlt(3, 2, 1, 5, &source.dc, 0, 0, SRCCOPY); // one column
    EXPECT_EQ(backend.surface, &wnd.ClientSurface());
    EXPECT_EQ(backend.Take(), CRect(3, 2, 4, 7));
    pDC->BitBlt(-4, 8, 8, 8, &source.dc, 0, 0, SRCAND); // across two edges
    EXPECT_EQ(backend.Take(), CRect(0, 8, 4, 10));
    const int calls = backend.calls;
    memory.dc.BitBlt(0, 0, 8, 8, &source.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(backend.calls, calls);
    pDC->BitBlt(30, 0, 4, 4, &source.dc, 0, 0, SRCCOPY); // wholly outside
    EXPECT_TRUE(backend.Take().IsRectEmpty());
    // Text changes its box and the rim around it.
    pDC->TextOut(12, 3, CString("x"));
    EXPECT_EQ(backend.Take(), CRect(11, 2, 16, 9));
    wnd.ReleaseDC(pDC);
}

// A copy onto a window damages only the pixels it changed: the same picture again
// nothing, a picture differing in one pixel that pixel, on either side of the blocks
// that unchanged stretches are skipped by. The window shows the picture all the same.
TEST(WindowDamage, CopyDamagesOnlyWhatItChanged) {
    ShownChanges backend;
    CWnd wnd;
    wnd.SetClientSize(150, 6);
    Surface picture(150, 6, Numbered);
    CDC* pDC = wnd.GetDC();
    pDC->BitBlt(0, 0, 150, 6, &picture.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(backend.Take(), CRect(0, 0, 150, 6));
    pDC->BitBlt(0, 0, 150, 6, &picture.dc, 0, 0, SRCCOPY);
    EXPECT_TRUE(backend.Take().IsRectEmpty());
    for (const int column : {0, 1, 63, 64, 65, 85, 127, 128, 148, 149}) {
        picture.bitmap.SetPixel(column, 3, picture.bitmap.GetPixel(column, 3) ^ 0x010000);
        pDC->BitBlt(0, 0, 150, 6, &picture.dc, 0, 0, SRCCOPY);
        EXPECT_EQ(backend.Take(), CRect(column, 3, column + 1, 4)) << "column " << column;
    }
    // Two changes far apart: one rectangle around both.
    picture.bitmap.SetPixel(2, 1, 0);
    picture.bitmap.SetPixel(140, 4, 0);
    pDC->BitBlt(0, 0, 150, 6, &picture.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(backend.Take(), CRect(2, 1, 141, 5));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 150; ++x) {
            ASSERT_EQ(wnd.ClientSurface().GetPixel(x, y), picture.bitmap.GetPixel(x, y));
        }
    }
    wnd.ReleaseDC(pDC);
}

TEST(WindowDamage, UnionOfRectanglesIgnoresEmptyOnes) {
    struct Case {
        CRect a, b, expected;
    };
    const Case cases[] = {
        {CRect(), CRect(1, 2, 3, 4), CRect(1, 2, 3, 4)},
        {CRect(1, 2, 3, 4), CRect(5, 5, 5, 9), CRect(1, 2, 3, 4)},
        {CRect(1, 2, 3, 4), CRect(0, 3, 2, 8), CRect(0, 2, 3, 8)},
        {CRect(-5, -5, -1, -1), CRect(10, 10, 11, 11), CRect(-5, -5, 11, 11)},
    };
    for (const Case& c : cases) {
        CRect joined;
        joined.UnionRect(c.a, c.b);
        EXPECT_EQ(joined, c.expected);
    }
}

} // namespace
