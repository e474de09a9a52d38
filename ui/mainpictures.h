#pragma once

#include "picture.h"

// The main window's pictures, which the about box shares, in their design coordinates.
namespace MainPictures {

// The maker's logo: a house whose front is a large "Q", standing on a strip of lawn.
extern const PictureDrawing Logo;
// A printer: paper going in at the back, the body, a printed sheet coming out.
extern const PictureDrawing Print;
// An information sign: a white "i" on a blue disc.
extern const PictureDrawing Info;
// A question mark.
extern const PictureDrawing Help;
// A red cross with a dark rim.
extern const PictureDrawing Exit;
// A green check mark with a dark rim.
extern const PictureDrawing Agree;

} // namespace MainPictures
