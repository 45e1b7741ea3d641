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

} // namespace
