// Fighter.h: CFighter, the player's fighter and the base of every aircraft: position,
// speed, skin, a ring of 30 shot slots and the movement rules.
#pragma once

#include <cstdint>

// One bullet slot: the top-left corner of the 32 x 32 shot cell, and whether the shot
// is in flight. Freeing a slot clears alive and leaves x and y as they were.
struct Shot {
    std::int32_t x;
    std::int32_t y;
    std::int32_t alive;
};

class CFighter {
  public:
    static constexpr int kShotSlots = 30;

    CFighter();
    virtual ~CFighter();

    std::int32_t GetX() const { return m_nX; }
    void SetX(std::int32_t x) { m_nX = x; }
    std::int32_t GetY() const { return m_nY; }
    void SetY(std::int32_t y) { m_nY = y; }
    std::int32_t GetDX() const { return m_nDX; }
    void SetDX(std::int32_t dx) { m_nDX = dx; }
    std::int32_t GetDY() const { return m_nDY; }
    void SetDY(std::int32_t dy) { m_nDY = dy; }
    std::int32_t GetSkin() const { return m_nSkin; }
    void SetSkin(std::int32_t skin) { m_nSkin = skin; }
    std::int32_t GetNextShot() const { return m_nNextShot; }
    void SetNextShot(std::int32_t next) { m_nNextShot = next; }
    std::int32_t GetMode() const { return m_nMode; }
    void SetMode(std::int32_t mode) { m_nMode = mode; }
    std::int32_t GetAlive() const { return m_bAlive; }
    void SetAlive(std::int32_t alive) { m_bAlive = alive; }

    // One tick of movement: the first of these that applies. Mode 0 (the player) puts a
    // box that left the field back on one edge without moving; mode 1 (enemies) wraps
    // from below 700 to the top; otherwise the speed is added.
    void Move();
    // Fires from the nose into the next ring slot, overwriting whatever it held.
    void Fire();

    // The shot ring; the view draws, moves, retires and frees slots directly.
    Shot m_shots[kShotSlots];

  protected:
    // The ring slot the next shot takes, then advance the index around the ring.
    void LaunchShot(std::int32_t x, std::int32_t y);

    // Every field starts defined, so that keys and ticks before the first battle act on
    // known values.
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
    std::int32_t m_nDX = 0;
    std::int32_t m_nDY = 0;
    std::int32_t m_nSkin = 0;
    std::int32_t m_nNextShot = 0;
    std::int32_t m_nMode = 0;
    std::int32_t m_bAlive = 1;
};
