// ScriptFields.h: the one list of the fields a script may `set` and a dump shows. The
// reader's names, the runner's setters, the dump's keys and the usage text are all made
// from these lists, so a field is named once.
//
// Each entry is F(Stem, "name", Access): Stem names the Field enumerator; "name" is the
// word of the script and the key of the dump; Access is how the game's object is reached:
// for an aircraft the stem of its GetStem/SetStem accessors, for a shot slot and for
// the view the member itself. The lists are in dump order.
#pragma once

// Every aircraft: the fighter and the enemies.
#define SIM_AIRCRAFT_FIELDS(F)                                                                     \
    F(X, "x", X)                                                                                   \
    F(Y, "y", Y)                                                                                   \
    F(DX, "dx", DX)                                                                                \
    F(DY, "dy", DY)                                                                                \
    F(Skin, "skin", Skin)                                                                          \
    F(NextShot, "next_shot", NextShot)                                                             \
    F(Mode, "mode", Mode)                                                                          \
    F(Alive, "alive", Alive)

// The enemies only, after the aircraft's fields.
#define SIM_ENEMY_FIELDS(F)                                                                        \
    F(Kind, "kind", Kind)                                                                          \
    F(FireTick, "fire_tick", FireTick)                                                             \
    F(FirePeriod, "fire_period", FirePeriod)

// A shot slot; its stems are the aircraft's enumerators of the same name.
#define SIM_SHOT_FIELDS(F)                                                                         \
    F(X, "x", x)                                                                                   \
    F(Y, "y", y)                                                                                   \
    F(Alive, "alive", alive)

// The view's counters.
#define SIM_VIEW_FIELDS(F)                                                                         \
    F(Playing, "playing", m_bPlaying)                                                              \
    F(Scroll, "scroll", m_nScroll)                                                                 \
    F(Bombs, "bombs", m_nBombs)                                                                    \
    F(Seconds, "seconds", m_nSeconds)                                                              \
    F(Kills, "kills", m_nKills)

// " name" for each field of a list, as one string literal: the usage text's field lists.
#define SIM_FIELD_WORD(Stem, name, Access) " " name
