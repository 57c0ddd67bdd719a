// Drawing of ImageGraphic: whole, nine-sliced or partly filled.
#include "platform/ui/FillGeometry.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/NineSlice.h"
#include "platform/ui/UiDrawContext.h"

namespace rb {

void ImageGraphic::Draw(UiDrawContext& context) {
  Color c = DrawnColor();
  c.a *= context.Alpha();
  // Element and inherited alpha multiply, so 0.5 under 0.5 draws at 0.25; at zero, sprite and
  // texture work is skipped as well.
  if (c.a <= 0.0f) return;
  const UiRect rect = DrawRect(context.Rect());
  const Sprite* s = sprite.Get();
  // Comes before the region lookup below, which needs the sprite drawn. Without a sprite the
  // lookup still runs, for the plain rectangle.
  if (s) s->EnsureDrawn();
  const UiTexture texture = context.Textures().SpriteRegion(context.World(), sprite.asset);
  switch (imageType) {
    case ImageType::Simple:
      context.AddRect(rect, texture, c);
      return;
    case ImageType::Sliced: {
      // The null test must stay first, as the borders are read through s. With all four borders
      // zero there are no corners to preserve, so one rectangle is enough.
      if (!s || s->border == glm::vec4(0.0f)) {
        context.AddRect(rect, texture, c);
        return;
      }
      const SpriteBorders borders{s->border.x, s->border.y, s->border.z, s->border.w};
      const auto quads = NineSlice::Build(rect, glm::vec2(s->width, s->height), borders, texture.uv, PixelsPerUnit());
      UiMesh& mesh = context.ScratchMesh();
      for (std::size_t i = 0; i < quads.size(); ++i) {
        // Of the quads 0 to 8, number 4 is the middle one; skipping it leaves the frame.
        if (i == 4 && !fillCenter) continue;
        mesh.AddQuad(quads[i]);
      }
      context.AddMesh(mesh, texture.id, c);
      return;
    }
    case ImageType::Filled: {
      FillSettings fill;
      fill.method = fillMethod;
      fill.origin = fillOrigin;
      fill.amount = fillAmount;
      fill.clockwise = fillClockwise;
      context.AddMesh(FillGeometry::Build(rect, texture.uv, fill), texture.id, c);
      return;
    }
  }
}

}  // namespace rb
