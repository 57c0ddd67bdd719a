#pragma once
// Private to the ui module: the face used when no font file can be read.
#include "platform/ui/FontAtlas.h"

namespace rb {

/// A blocky face for printable ASCII plus a hollow box for U+FFFD, baked as a distance field at
/// about `pixelSize` per em (rounded to the face's grid).
FontAtlas BuildBuiltinFace(float pixelSize, int spread, int atlasWidth);

}  // namespace rb
