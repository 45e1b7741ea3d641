// Aircraft: the six aircraft designs, one per skin, each drawn nose up into a 100 x 100 layer.
#pragma once

#include "Layer.h"

namespace artgen {

inline constexpr int kSkinCount = 6;
inline constexpr int kAircraftCell = 100;

// Skin 0 to 5; see the design functions for what each one looks like.
Layer DrawAircraft(int skin);

Layer DrawYellowTrainer(); // skin 0: yellow propeller plane, red-striped wings
Layer DrawBlueHeavy();     // skin 1: blue heavy plane, wing engine pods, red crosses
Layer DrawOrangeJet();     // skin 2: orange, white and grey jet
Layer DrawGreenSweptJet(); // skin 3: green swept-wing jet, light canopy
Layer DrawLilacTwin();     // skin 4: lilac twin-engine plane, pink-striped wings
Layer DrawGreenFighter();  // skin 5: green propeller fighter, red discs

} // namespace artgen
