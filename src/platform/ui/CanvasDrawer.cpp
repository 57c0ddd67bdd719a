/*
 * Walks each canvas's flat node list in order and lets the visible behaviours add to the overlay
 * batch. The scissor follows the current node's clip, and culling uses canvas units while the
 * scissor uses pixels.
 */
#include "platform/ui/CanvasDrawer.h"

#include <cmath>

#include "platform/render/OverlayBatch.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiMatrix.h"

namespace rb {
namespace {

// Rounds outward so partly covered edge pixels stay: 3 to 9 at scale 0.5 is 1.5 to 4.5, giving
// pixels 1 to 5.
ScissorRect ToPixels(const UiRect& r, float scale) {
  const int x0 = static_cast<int>(std::floor(r.min.x * scale));
  const int y0 = static_cast<int>(std::floor(r.min.y * scale));
  const int x1 = static_cast<int>(std::ceil(r.max.x * scale));
  const int y1 = static_cast<int>(std::ceil(r.max.y * scale));
  return ScissorRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Overlaps(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void CanvasDrawer::Draw(std::span<const UiTree> trees, float pixelsPerUnit, OverlayBatch& batch, RenderWorld& world) {
  UiDrawContext context(batch, world, textures_, pixelsPerUnit);
  for (const UiTree& tree : trees) {
    // Clip indices belong to one tree's own list, so tracking starts again at -1 (no clip) for
    // each tree.
    int clip = -1;
    batch.ClearScissor();
    for (const UiNode& node : tree.nodes) {
      if (node.alpha <= 0.0f || node.behaviourCount == 0) continue;
      if (node.clip >= 0 && !Overlaps(node.bounds, tree.clips[static_cast<std::size_t>(node.clip)])) continue;
      if (node.clip != clip) {
        clip = node.clip;
        if (clip < 0) batch.ClearScissor();
        else batch.SetScissor(ToPixels(tree.clips[static_cast<std::size_t>(clip)], pixelsPerUnit));
      }
      context.SetNode(node);
      for (uint32_t b = node.firstBehaviour; b < node.firstBehaviour + node.behaviourCount; ++b) {
        UiBehaviour* ub = tree.behaviours[b];
        // A node marked overChildren runs only the over-children hook; other nodes draw only their
        // graphics.
        if (node.overChildren) {
          if (ub->DrawsOverChildren()) ub->DrawOverChildren(context);
        } else if (Graphic* g = ub->AsGraphic()) {
          g->Draw(context);
        }
      }
    }
    // Keeps the last clip from cutting whatever is added to the batch next.
    batch.ClearScissor();
  }
}

}  // namespace rb
