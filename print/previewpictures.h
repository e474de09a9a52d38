#pragma once

#include "picture.h"

// The preview window's toolbar pictures, in their design coordinates.
namespace PreviewPictures {

// A magnifying glass with a minus sign.
extern const PictureDrawing ZoomOut;
// A page with an arrow across its width.
extern const PictureDrawing PageWidth;
// A magnifying glass with a plus sign.
extern const PictureDrawing ZoomIn;
// A page with an arrow pointing down onto it.
extern const PictureDrawing SavePdf;
// A printer with a sheet coming out at the front.
extern const PictureDrawing Print;
// An open door with an arrow leading out.
extern const PictureDrawing Close;

} // namespace PreviewPictures
