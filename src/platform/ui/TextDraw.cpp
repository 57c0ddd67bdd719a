// Drawing of Text: shadow, outline and letters from the face's coverage textures.
#include <algorithm>

#include "platform/ui/Text.h"
#include "platform/ui/UiDrawContext.h"

namespace rb {

void Text::Draw(UiDrawContext& context) {
  Color base = DrawnColor();
  base.a *= context.Alpha();
  if (base.a <= 0.0f || text.empty()) return;
  const TextLayoutResult& layout = LayoutIn(context.Rect());
  if (layout.quads.empty()) return;
  const FontAtlas& atlas = Atlas();
  const TextureId letters = context.Textures().FontCoverage(context.World(), atlas, 0.0f);
  const bool outlined = outlineWidth > 0.0f && outlineColor.a > 0.0f;
  // The outline's width is in em, so it grows with the text; the atlas holds it in its pixels.
  const TextureId grown =
      outlined ? context.Textures().FontCoverage(context.World(), atlas, outlineWidth * atlas.PixelSize()) : letters;
  if (shadowOffset != Vec2(0.0f) && shadowColor.a > 0.0f) {
    Color shadow = shadowColor;
    shadow.a *= base.a;
    context.AddGlyphs(layout.quads, grown, shadowOffset, shadow);
  }
  if (outlined) {
    Color outline = outlineColor;
    outline.a *= base.a;
    context.AddGlyphs(layout.quads, grown, Vec2(0.0f), outline);
  }
  // Tagged letters keep their tag's colour under the state tint and the label's alpha.
  Color tagScale = StateTint();
  tagScale.a *= color.a * context.Alpha();
  context.AddGlyphs(layout.quads, letters, base, tagScale);
}

}  // namespace rb
