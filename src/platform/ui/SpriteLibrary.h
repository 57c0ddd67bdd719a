#pragma once
// Sprites as data, made at load with no image files. Two kinds of path:
//   "icons/<name>"    a white icon from the icon font (gem, coin, play, gear, lock, star, trophy,
//                     ...; see IconFont), 128 pixels square, tinted by the image that shows it;
//   "sprites/<name>"  a recipe in assets/sprites/<name>.json:
//     { "shape": "roundedRect", "size": [w, h], "radius": r, "fill": "#RRGGBB[AA]",
//       "endColor": ..., "gradient": "None|Vertical|Horizontal", "border": width,
//       "borderColor": ..., "shadow": { "offset": [x, y], "blur": s, "color": ... } }
//     { "shape": "circle", "diameter": d, ... the same fill, border and shadow keys }
//     roundedRect and circle may carry an emblem: "icon": name, "iconColor": ..., "iconScale":
//     its size as a share of the shape (default 0.6)
//     { "shape": "ring", "diameter": d, "thickness": t, "fill": ... }
//     { "shape": "gradient", "size": [w, h], "gradient": ..., "fill": start, "endColor": end }
//     { "shape": "icon", "icon": "gem", "size": s, "outline": width in pixels,
//       "outlineColor": ..., "fill": ... }
//   every recipe may give "pixelsPerUnit" (sprite pixels per canvas unit, default 1).
// A recipe with an unknown key, a bad value or an unknown icon is an error naming the file and
// line. Sprites are made once and shared.
// Other kinds of path come from sources the game adds (AddSource), such as pictures rendered from
// templates.
//
// Data names many more sprites than a session shows, so the loader the data uses (LoadDeferred)
// reads and checks a sprite at once but draws its pixels the first time something shows it
// (Sprite::EnsureDrawn).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace rb {

class IconFont;

class SpriteLibrary {
 public:
  explicit SpriteLibrary(std::string assetsDir);

  /// Makes the sprite of a path under a prefix the source was added for: checked now, typically
  /// drawn later (set `pendingDraw`); null with `error`.
  using Source = std::function<std::shared_ptr<Sprite>(const std::string& path, std::string& error)>;

  /// The sprite at `path`, drawn; null with `error` ("sprites/x.json:3: radius: expected a number").
  std::shared_ptr<const Sprite> Load(const std::string& path, std::string& error);
  /// The sprite at `path`, checked but drawn on first use; the same errors as Load.
  std::shared_ptr<const Sprite> LoadDeferred(const std::string& path, std::string& error);

  /// Adds a kind of sprite path ("render:" ...) for every library of the process.
  static void AddSource(const std::string& prefix, Source source);

  /// An icon drawn `size` pixels square in `color`, with an outline `outline` pixels wide in
  /// `outlineColor` (0: none); false with `error` for a name the icon table lacks.
  [[nodiscard]] static bool RenderIcon(std::string_view name, int size, glm::vec4 color, float outline,
                                       glm::vec4 outlineColor, Sprite& out, std::string& error);
  /// The icon font, baked on first use (substitutes when the font package is missing).
  static const IconFont& Icons();

 private:
  std::shared_ptr<Sprite> LoadRecipe(const std::string& path, std::string& error);
  static std::map<std::string, Source, std::less<>>& Sources();

  std::string assetsDir_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache_;
};

}  // namespace rb
