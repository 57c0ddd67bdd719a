#pragma once
// Turns laid-out canvases into the frame's overlay: canvases bottom to top, each element after
// its parent and earlier siblings, clipped to its masks, skipped when it lies outside them or is
// fully transparent.
#include <span>

#include "platform/ui/UiTextures.h"
#include "platform/ui/UiTree.h"

namespace rb {

class OverlayBatch;
class RenderWorld;

class CanvasDrawer {
 public:
  /// Draws `trees` (bottom canvas first) at `pixelsPerUnit` into `batch`, with textures in `world`.
  void Draw(std::span<const UiTree> trees, float pixelsPerUnit, OverlayBatch& batch, RenderWorld& world);
  /// Forgets the textures (the world they were made in is going away).
  void Reset() { textures_.Reset(); }
  UiTextures& Textures() { return textures_; }

 private:
  UiTextures textures_;
};

}  // namespace rb
