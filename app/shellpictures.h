#pragma once

#include "picture.h"

// The splash screen's and the about box's pictures of the maker's name, in their design
// coordinates.
namespace ShellPictures {

// The maker's name beside a small house with a "Q" front, over a fading rule.
extern const PictureDrawing Banner;
// The maker's name written bottom to top on a navy strip, in plain 16-colour tones.
extern const PictureDrawing NameStrip;

} // namespace ShellPictures
