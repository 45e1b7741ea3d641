// Preview: PNG pictures of the generated art for people to look at.
#pragma once

#include "Picture.h"

#include <string>

namespace artgen {

struct ArtSet {
    Picture sprites;
    Picture background;
    Picture explosion;
    Picture intro;
};

// Writes each sheet as PNG plus contact.png: every cell drawn over the sea the way the game
// draws it (mask with AND, then image with OR), enlarged three times.
bool WritePreviews(const std::string& directory, const ArtSet& art);

} // namespace artgen
