// Drawing.cpp: the drawing surfaces of the view and every drawing operation of the game.
#include "battle/CorvaneView.h"

#include "app/Resource.h"
#include "platform/Runtime.h"

void CCorvaneView::LoadImages() {
    // Runs again on every New or Open: the contexts are remade and the pictures
    // reloaded in place, and the back buffer, once made, is kept with its picture.
    CDC* pDC = GetDC();
    m_dcBuffer.CreateCompatibleDC(pDC);
    m_dcImage.CreateCompatibleDC(pDC);
    m_bmpBackground.LoadBitmap(IDB_BACKGROUND);
    if (m_bPlaying == 0) {
        m_bmpIntro.LoadBitmap(IDB_INTRO);
    } else {
        // A battle is on and no paint shows the title again (see ReleaseTitle).
        m_bmpIntro.DeleteObject();
    }
    m_bmpExplosion.LoadBitmap(IDB_EXPLOSION);
    m_bmpSprites.LoadBitmap(IDB_SPRITES);
    if (m_bmpBuffer.IsEmpty()) {
        // New bitmaps start black, so the first title animation reveals over black.
        m_bmpBuffer.CreateCompatibleBitmap(pDC, kPlayfieldWidth, kPlayfieldHeight);
    }
    m_dcBuffer.SelectObject(&m_bmpBuffer);
    ReleaseDC(pDC);
}

void CCorvaneView::DrawMasked(CDC* pTarget, const SpriteCell& cell, int x, int y) {
    // The mask clears the silhouette to black and keeps the rest (SRCAND); the image,
    // black outside the silhouette, then adds the object's colours (SRCPAINT). The
    // context does both transfers in one pass over the pixels they change.
    pTarget->BitBltMasked(x, y, cell.width, cell.height, &m_dcImage, cell.maskX, cell.maskY,
                          cell.imageX, cell.imageY);
}

void CCorvaneView::DrawBackground() {
    const int s = m_nScroll;
    m_dcImage.SelectObject(&m_bmpBackground);
    // The sea moves down: the picture's top at row s, its last s rows wrapped above.
    m_dcBuffer.BitBlt(0, s, kPlayfieldWidth, kPlayfieldHeight - s, &m_dcImage, 0, 0, SRCCOPY);
    m_dcBuffer.BitBlt(0, 0, kPlayfieldWidth, s, &m_dcImage, 0, kPlayfieldHeight - s, SRCCOPY);
    m_nScroll = (s + 4) % kPlayfieldHeight;
}

void CCorvaneView::DrawExplosion(int x, int y) {
    m_dcImage.SelectObject(&m_bmpExplosion);
    DrawMasked(&m_dcBuffer, kBlastCell, x, y);
}

void CCorvaneView::DrawHud() {
    m_dcBuffer.SetBkMode(TRANSPARENT);
    CString line;
    line.Format("用时: %d 秒", m_nSeconds);
    m_dcBuffer.TextOut(10, 10, line);
    line.Format("摧毁敌机: %d 架", m_nKills);
    m_dcBuffer.TextOut(10, 30, line);
    line.Format("得分: %d", m_nKills * 100);
    m_dcBuffer.TextOut(10, 50, line);
    line.Format("必杀技: %d", m_nBombs);
    m_dcBuffer.TextOut(10, 70, line);
}

void CCorvaneView::Present(CDC* pWindowDC) {
    pWindowDC->BitBlt(0, 0, kPlayfieldWidth, kPlayfieldHeight, &m_dcBuffer, 0, 0, SRCCOPY);
}

void CCorvaneView::ReleaseTitle() {
    // The title is the largest picture and only the reveal reads it; once a battle has
    // started, paints draw ticks instead, so its pixels need not stay in memory. A reveal
    // that still comes (its timer was already running, or a restored state has no
    // battle) loads it again first.
    m_bmpIntro.DeleteObject();
}

void CCorvaneView::PlayIntro() {
    if (m_bmpIntro.IsEmpty()) {
        m_bmpIntro.LoadBitmap(IDB_INTRO);
    }
    CDC* pDC = GetDC();
    m_dcImage.SelectObject(&m_bmpIntro);
    // Vertical blinds: 15 slats 60 pixels wide open one column per pass, left to right
    // within a pass, each column shown at once.
    constexpr int kSlatWidth = 60;
    for (int pass = 0; pass < kSlatWidth; ++pass) {
        for (int column = pass; column < kPlayfieldWidth; column += kSlatWidth) {
            m_dcBuffer.BitBlt(column, 0, 1, kPlayfieldHeight, &m_dcImage, column, 0, SRCCOPY);
            Present(pDC);
            Sleep(3);
        }
    }
    ReleaseDC(pDC);
    if (m_bPlaying != 0) {
        ReleaseTitle();
    }
}
