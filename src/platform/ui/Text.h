#pragma once
// A text label: one of the two interface faces at a size, aligned in its rectangle, wrapped or
// not, optionally shrunk to fit (best fit), with an outline and a drop shadow for display text
// and the rich-text colour tags <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> (a badly formed
// tag shows as written). Its layout is kept until the text, the style or the rectangle changes.
#include <string>
#include <string_view>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiEnums.h"

namespace rb {

class Text : public Graphic {
 public:
  static constexpr const char* kTypeName = "Text";
  /// The colour laid-out glyphs outside colour tags carry (drawing gives them the label's colour,
  /// so a colour change or fade never lays the text out again).
  static constexpr Color kUntagged{-1.0f, -1.0f, -1.0f, -1.0f};

  /// UTF-8, with colour tags when richText.
  std::string text;
  FontFace font = FontFace::Body;
  /// Em size, canvas units (ignored with bestFit).
  float fontSize = 32.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1.0f;
  /// Use the largest whole size in [bestFitMinSize, bestFitMaxSize] at which everything shows.
  bool bestFit = false;
  float bestFitMinSize = 10.0f;
  float bestFitMaxSize = 40.0f;
  bool richText = true;
  /// Outline drawn round the letters; its width in em (0: none, at most about 0.15).
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;
  /// Drop shadow under the letters (and their outline); an offset of (0, 0) draws none.
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vec2 shadowOffset{0.0f, 0.0f};

  /// Sets the text when it differs; true when it changed (so a counter can bump only then).
  bool SetText(std::string_view value);
  /// The face's atlas.
  const FontAtlas& Atlas() const;
  /// The layout settings the fields describe.
  TextStyle Style() const;
  /// The lines and glyphs for the element's rectangle of the last layout pass (own frame).
  const TextLayoutResult& Layout();
  /// The same for a given rectangle (own frame).
  const TextLayoutResult& LayoutIn(const UiRect& rect);
  /// The font size shown (best fit's choice, else fontSize).
  float ShownFontSize() { return Layout().fontSize; }
  /// The pen position on the first line before code point `index` of the plain text, and the
  /// line's baseline (own frame); for input fields, whose text is one line without tags.
  Vec2 CaretPosition(std::size_t index);

  bool ProvidesLayoutSizes() const override { return true; }
  /// Preferred width: the longest line unwrapped; preferred height: the lines wrapped at `width`.
  LayoutSizes CalcLayoutSizes(int axis, float width) override;
  void Draw(UiDrawContext& context) override;

  static void Reflect(Fields<Text>& f) {
    f.Inherit<Graphic>();
    f("text", &Text::text)("font", &Text::font)("fontSize", &Text::fontSize)("alignment", &Text::alignment)(
        "horizontalOverflow", &Text::horizontalOverflow)("verticalOverflow", &Text::verticalOverflow)(
        "lineSpacing", &Text::lineSpacing)("bestFit", &Text::bestFit)("bestFitMinSize", &Text::bestFitMinSize)(
        "bestFitMaxSize", &Text::bestFitMaxSize)("richText", &Text::richText)("outlineColor", &Text::outlineColor)(
        "outlineWidth", &Text::outlineWidth)("shadowColor", &Text::shadowColor)("shadowOffset", &Text::shadowOffset);
  }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    FontFace font = FontFace::Body;
    UiRect rect;
    bool Same(const Key& o) const;
  };
  Key key_;
  bool cached_ = false;
  TextLayoutResult layout_;
  // Unwrapped preferred width, and the last wrapped preferred height asked for.
  std::string widthText_;
  float widthFontSize_ = -1.0f;
  float preferredWidth_ = 0.0f;
  std::string heightText_;
  float heightFontSize_ = -1.0f;
  float heightWidth_ = -1.0f;
  float preferredHeight_ = 0.0f;
};

}  // namespace rb
