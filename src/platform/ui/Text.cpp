/*
 * Turns a label's fields into laid-out text and derives the caret position and preferred sizes
 * from them. Layout finds the element's rectangle and passes it to LayoutIn, which runs TextLayout
 * again only when the text, style, font or rectangle differs from the last call; the caret reads
 * that same result. Preferred sizes are measured apart from it and remember their own inputs,
 * since they need no placed rectangle.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Utf8.h"

namespace rb {
namespace {

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.horizontal == b.horizontal && a.vertical == b.vertical &&
         a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
         a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit && a.bestFitMinSize == b.bestFitMinSize &&
         a.bestFitMaxSize == b.bestFitMaxSize && a.richText == b.richText && a.color == b.color;
}

}  // namespace

bool Text::Key::Same(const Key& o) const {
  return font == o.font && rect.min == o.rect.min && rect.max == o.rect.max && text == o.text && SameStyle(style, o.style);
}

bool Text::SetText(std::string_view value) {
  if (text == value) return false;
  text = std::string(value);
  return true;
}

const FontAtlas& Text::Atlas() const { return FontLibrary::Get(font); }

TextStyle Text::Style() const {
  TextStyle s;
  s.fontSize = fontSize;
  // The anchor's number holds both alignments, three columns to a row: 5 gives column 5 % 3 = 2
  // and row 5 / 3 = 1. Reordering these enums would break the split.
  const int a = static_cast<int>(alignment);
  s.horizontal = static_cast<HorizontalAlignment>(a % 3);
  s.vertical = static_cast<VerticalAlignment>(a / 3);
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.bestFit = bestFit;
  s.bestFitMinSize = bestFitMinSize;
  s.bestFitMaxSize = bestFitMaxSize;
  s.richText = richText;
  s.color = kUntagged;
  return s;
}

const TextLayoutResult& Text::Layout() {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  return LayoutIn(rt ? rt->PlacedRect() : UiRect{});
}

// The result refers to the one kept layout, so a later call with another rectangle overwrites it.
const TextLayoutResult& Text::LayoutIn(const UiRect& rect) {
  Key key{text, Style(), font, rect};
  if (!cached_ || !key.Same(key_)) {
    layout_ = TextLayout::Layout(Atlas(), key.text, key.rect, key.style);
    key_ = std::move(key);
    cached_ = true;
  }
  return layout_;
}

Vec2 Text::CaretPosition(std::size_t index) {
  const TextLayoutResult& l = Layout();
  const FontAtlas& atlas = Atlas();
  const float size = l.fontSize;
  if (l.lines.empty()) {
    // An empty field still shows its caret where the first letter would go.
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const UiRect r = rt ? rt->PlacedRect() : UiRect{};
    const glm::vec2 f = AnchorFraction(alignment);
    const FontMetrics& m = atlas.Metrics();
    const float height = (m.ascent - m.descent) * fontSize;
    // With ascent 0.8, descent -0.2, size 32, f.y 0.5 and a rectangle 100 high, top is 34 + 32 =
    // 66 above the bottom and the baseline 66 - 25.6 = 40.4.
    const float top = r.min.y + (r.Height() - height) * f.y + height;
    return {r.min.x + r.Width() * f.x, top - m.ascent * fontSize};
  }
  const TextLine& line = l.lines.front();
  const std::u32string chars = DecodeUtf8(text);
  float pen = line.left;
  const std::size_t end = std::min(index, chars.size());
  // Repeats the layout's pen steps over the whole text, trailing spaces included, so the caret
  // moves past them too. An index beyond the end stops after the last character.
  for (std::size_t i = 0; i < end; ++i) {
    if (i > 0) pen += atlas.Kerning(chars[i - 1], chars[i]) * size;
    pen += atlas.GlyphOrStandIn(chars[i]).advance * size;
  }
  return {pen, line.baseline};
}

LayoutSizes Text::CalcLayoutSizes(int axis, float width) {
  LayoutSizes s;
  if (axis == 0) {
    if (widthText_ != text || widthFontSize_ != fontSize) {
      widthText_ = text;
      widthFontSize_ = fontSize;
      TextStyle style = Style();
      style.horizontalOverflow = HorizontalOverflow::Overflow;
      preferredWidth_ = TextLayout::PreferredSize(Atlas(), text, style).x;
    }
    s.preferred = preferredWidth_;
    return s;
  }
  // The height depends on the width offered, so that is compared too; a non-finite width measures
  // without wrapping.
  if (heightText_ != text || heightFontSize_ != fontSize || heightWidth_ != width) {
    heightText_ = text;
    heightFontSize_ = fontSize;
    heightWidth_ = width;
    preferredHeight_ = TextLayout::PreferredSize(Atlas(), text, Style(), std::isfinite(width) ? width : INFINITY).y;
  }
  s.preferred = preferredHeight_;
  return s;
}

}  // namespace rb
