// Ornaments: the shiny decorations that frame the title card.
#pragma once

#include "Layer.h"

#include <vector>

namespace artgen {

// Each ornament casts a soft shadow down and to the right, as if lying on the ground.
void DrawSilverHeart(Layer& layer, Vec centre, double size, double angle);
void DrawBall(Layer& layer, Vec centre, double radius, bool blue);
// A few red berries on short dark stems.
void DrawBerries(Layer& layer, Vec centre, double radius, int count, double angle);
void DrawStar(Layer& layer, Vec centre, double radius, bool gold, double angle);
// A small four-pointed glint.
void DrawTwinkle(Layer& layer, Vec centre, double radius, double opacity);
// A satin ribbon along a path, twisting so its shine changes along the way.
void DrawRibbon(Layer& layer, const std::vector<Vec>& path, double halfWidth);
// A bow of two loops, two tails and a knot.
void DrawBow(Layer& layer, Vec knot, double size);

} // namespace artgen
