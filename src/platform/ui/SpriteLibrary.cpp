/*
 * Turns sprite paths into shared sprites: built-in icons, JSON recipes under the assets directory,
 * or prefixes registered with AddSource. LoadDeferred finds or makes the sprite and caches it; for
 * icons and recipes it checks the input at once but leaves the pixels to a `pendingDraw` closure,
 * which Load runs straight away through EnsureDrawn. Recipes are read by RecipeReader, which
 * gathers the first error while reading goes on, and drawn by SpriteGenerator, with icons from
 * RenderIcon laid on top where asked. Errors found before drawing come back through `error`; those
 * found while drawing an icon can only be logged.
 */
#include "platform/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/JsonSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/SpriteGenerator.h"

namespace rb {
namespace {

constexpr int kIconSize = 128;

// Reads one recipe, remembering the first problem with its line.
class RecipeReader {
 public:
  // Keeps references to the source and its root, so the source must outlive the reader. Closures
  // that draw later must therefore copy the values read, not the reader.
  RecipeReader(const JsonSource& source) : source_(source), root_(source.root) {}

  bool Has(const char* key) const { return root_.contains(key); }
  // A missing key gives the fallback silently; a wrong type also gives the fallback but records an
  // error. The caller can thus read everything and test Error() once at the end.
  float Number(const char* key, float fallback) {
    if (!root_.contains(key)) return fallback;
    const Json& j = root_[key];
    if (!j.is_number() || !std::isfinite(j.get<double>())) return Fail(key, "expected a number"), fallback;
    return j.get<float>();
  }
  glm::vec2 Vector(const char* key, glm::vec2 fallback) { return VectorIn(root_, key, fallback, "/"); }
  glm::vec4 ColorOf(const char* key, glm::vec4 fallback) { return ColorIn(root_, key, fallback, "/"); }
  std::string TextOf(const char* key, std::string fallback) {
    if (!root_.contains(key)) return fallback;
    if (!root_[key].is_string()) return Fail(key, "expected a text"), fallback;
    return root_[key].get<std::string>();
  }
  GradientDirection Gradient(const char* key) {
    const std::string g = TextOf(key, "None");
    if (g == "Vertical") return GradientDirection::Vertical;
    if (g == "Horizontal") return GradientDirection::Horizontal;
    if (g != "None") Fail(key, "expected None, Vertical or Horizontal");
    return GradientDirection::None;
  }
  // The mere presence of the record turns the shadow on: an empty one gives the DropShadow
  // defaults for offset, blur and colour.
  DropShadow Shadow() {
    DropShadow s;
    if (!root_.contains("shadow")) return s;
    const Json& j = root_["shadow"];
    if (!j.is_object()) return Fail("shadow", "expected a record"), s;
    for (auto it = j.begin(); it != j.end(); ++it) {
      // CheckKeys sees only the top level of the recipe, so the keys inside the shadow are checked
      // here.
      if (it.key() != "offset" && it.key() != "blur" && it.key() != "color") Fail(("shadow/" + it.key()).c_str(), "unknown key");
    }
    s.enabled = true;
    s.offset = VectorIn(j, "offset", s.offset, "/shadow/");
    if (j.contains("blur")) {
      if (j["blur"].is_number()) s.blur = j["blur"].get<float>();
      else Fail("shadow/blur", "expected a number");
    }
    s.color = ColorIn(j, "color", s.color, "/shadow/");
    return s;
  }
  // Each shape passes its own list, so a misspelt key, or one that belongs to another shape, is an
  // error instead of being ignored.
  void CheckKeys(const std::set<std::string>& allowed) {
    for (auto it = root_.begin(); it != root_.end(); ++it) {
      if (!allowed.count(it.key())) Fail(it.key().c_str(), "unknown key");
    }
  }
  void Fail(const char* key, const std::string& message) {
    // Only the first problem is kept; later ones must not overwrite it.
    if (!error_.empty()) return;
    // `key` may be a nested path: "shadow/blur" becomes "/shadow/blur" for the line lookup, and
    // the message reads file:line: key: problem.
    error_ = source_.file + ":" + std::to_string(source_.LineOf(std::string("/") + key)) + ": " + key + ": " + message;
  }
  const std::string& Error() const { return error_; }

 private:
  glm::vec2 VectorIn(const Json& obj, const char* key, glm::vec2 fallback, const std::string& prefix) {
    if (!obj.contains(key)) return fallback;
    const Json& j = obj[key];
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<float>(), j[1].get<float>()};
    // Drops the leading slash, which Fail adds again: "/shadow/" with "offset" gives
    // "shadow/offset", while "/" leaves just the key.
    Fail((prefix.substr(1) + key).c_str(), "expected [x, y]");
    return fallback;
  }
  glm::vec4 ColorIn(const Json& obj, const char* key, glm::vec4 fallback, const std::string& prefix) {
    if (!obj.contains(key)) return fallback;
    Color c(1.0f);
    if (ReadColor(obj[key], c)) return c;
    Fail((prefix.substr(1) + key).c_str(), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return fallback;
  }

  const JsonSource& source_;
  const Json& root_;
  std::string error_;
};

ShapeFill ReadFill(RecipeReader& r) {
  ShapeFill fill;
  fill.color = r.ColorOf("fill", fill.color);
  // Falls back to the fill just read, so it must come after it. A gradient without an `endColor`
  // then has one colour throughout.
  fill.endColor = r.ColorOf("endColor", fill.color);
  fill.gradient = r.Gradient("gradient");
  return fill;
}

// Draws `over` onto `image` (straight alpha) with its centre at `centre` (pixels, rows from the top).
void Composite(UiImage& image, const Sprite& over, glm::vec2 centre) {
  // Rounds to whole pixels, since nothing is resampled: an image 77 wide centred at 64 starts at
  // 25.5, which becomes 26.
  const int x0 = static_cast<int>(std::lround(centre.x - static_cast<float>(over.width) * 0.5f));
  const int y0 = static_cast<int>(std::lround(centre.y - static_cast<float>(over.height) * 0.5f));
  for (int y = 0; y < over.height; ++y) {
    for (int x = 0; x < over.width; ++x) {
      const int tx = x0 + x;
      const int ty = y0 + y;
      // Parts of `over` that stick out of the image are cut off.
      if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
      const std::size_t s = (static_cast<std::size_t>(y) * static_cast<std::size_t>(over.width) + static_cast<std::size_t>(x)) * 4;
      const float a = static_cast<float>(over.rgba[s + 3]) / 255.0f;
      // Clear pixels change nothing, and skipping them keeps `outA` above zero for the division
      // below.
      if (a <= 0.0f) continue;
      const std::size_t d = image.Index(tx, ty);
      const float da = static_cast<float>(image.pixels[d + 3]) / 255.0f;
      const float outA = a + da * (1.0f - a);
      for (int c = 0; c < 3; ++c) {
        const float sc = static_cast<float>(over.rgba[s + static_cast<std::size_t>(c)]);
        const float dc = static_cast<float>(image.pixels[d + static_cast<std::size_t>(c)]);
        // Straight colours have to be weighted by their alpha before they are added, then divided
        // by the combined alpha. Half-clear over half-clear gives outA = 0.5 + 0.5 * 0.5 = 0.75,
        // with two thirds of the colour from `over`.
        image.pixels[d + static_cast<std::size_t>(c)] = static_cast<uint8_t>(std::lround((sc * a + dc * da * (1.0f - a)) / outA));
      }
      image.pixels[d + 3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
    }
  }
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

// The font is loaded on the first call and then shared by all libraries for the rest of the run. A
// failed load is logged that one time and not tried again.
const IconFont& SpriteLibrary::Icons() {
  static const IconFont icons = [] {
    FontAtlasSettings settings;
    settings.pixelSize = 64.0f;
    settings.spread = 8;
    std::string error;
    IconFont font = IconFont::Load(IconFont::kDefaultPath, settings, error);
    if (!error.empty()) LogWarning("ui", error);
    return font;
  }();
  return icons;
}

// Walks over the output pixels, maps each back into the glyph's place in the distance field atlas,
// and turns the distance found there into coverage for the icon and its outline. An unknown name
// returns false with `out` untouched; otherwise `out` is replaced whole, including its name and
// `pixelsPerUnit`.
bool SpriteLibrary::RenderIcon(std::string_view name, int size, glm::vec4 color, float outline, glm::vec4 outlineColor,
                               Sprite& out, std::string& error) {
  const IconFont& icons = Icons();
  const FontGlyph* glyph = icons.Find(name);
  if (!glyph) {
    error = "no icon named \"" + std::string(name) + "\"";
    return false;
  }
  size = std::clamp(size, 8, 1024);
  // With at most a fifth of the size on each side for the outline, `room` below is never less than
  // 0.9 - 0.4 = half the size, so the scale stays positive.
  outline = std::isfinite(outline) ? std::clamp(outline, 0.0f, static_cast<float>(size) * 0.2f) : 0.0f;
  const FontAtlas& atlas = icons.Atlas();
  const UiImage& sdf = atlas.Pixels();
  // The ink lies inside the quad by the field's margin; fit it in the square with room for the outline.
  const float margin = static_cast<float>(atlas.Spread()) / atlas.PixelSize();
  const glm::vec2 inkMin = glyph->quadMin + glm::vec2(margin);
  const glm::vec2 inkMax = glyph->quadMax - glm::vec2(margin);
  // The floor keeps a glyph without ink from causing a division by zero in the scale.
  const glm::vec2 ink = glm::max(inkMax - inkMin, glm::vec2(1e-3f));
  const float room = static_cast<float>(size) * 0.9f - 2.0f * outline;
  // The longer side of the ink decides, so the icon keeps its proportions. At size 128 without
  // outline the room is 115.2, and ink 0.9 em wide and 0.8 high gives 128 pixels per em.
  const float pixelsPerEm = room / std::max(ink.x, ink.y);
  const glm::vec2 centre = (inkMin + inkMax) * 0.5f;
  const float atlasToOut = pixelsPerEm / atlas.PixelSize();

  out = Sprite{};
  out.name = "icons/" + std::string(name);
  out.width = size;
  out.height = size;
  out.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
  const glm::vec2 quadSize = glyph->quadMax - glyph->quadMin;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Pixel centre in em, y up from the glyph's centre.
      const glm::vec2 p = centre + glm::vec2(static_cast<float>(x) + 0.5f - static_cast<float>(size) * 0.5f,
                                             static_cast<float>(size) * 0.5f - (static_cast<float>(y) + 0.5f)) /
                                       pixelsPerEm;
      const glm::vec2 t = (p - glyph->quadMin) / quadSize;  // 0..1 across the quad, y up
      // Far outside: pixels beyond the glyph's quad get neither fill nor outline.
      float inside = -1e9f;
      if (t.x >= 0.0f && t.x <= 1.0f && t.y >= 0.0f && t.y <= 1.0f && !sdf.IsEmpty()) {
        const glm::vec2 uv = glm::mix(glyph->uvMin, glyph->uvMax, t);
        // Texel centres lie at half positions, so after subtracting 0.5 a whole number means
        // exactly one texel, and the fraction is the weight of the next one.
        const float fx = uv.x * static_cast<float>(sdf.width) - 0.5f;
        const float fy = uv.y * static_cast<float>(sdf.height) - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx));
        const int y0 = static_cast<int>(std::floor(fy));
        const float ax = fx - static_cast<float>(x0);
        const float ay = fy - static_cast<float>(y0);
        auto at = [&](int xx, int yy) {
          // Neighbours past the atlas edge repeat the edge texel instead of reading outside the
          // pixels.
          return static_cast<float>(sdf.At(std::clamp(xx, 0, sdf.width - 1), std::clamp(yy, 0, sdf.height - 1)));
        };
        const float v = (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay) +
                        (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
        // Converts the field value to output pixels, positive inside, counting 128 levels as one
        // spread. With a spread of 8 and a scale of 2, a value 16 above the edge value is 16 / 128
        // * 8 * 2 = 2 pixels inside.
        inside = (v - FontAtlas::kOnEdgeValue) / 128.0f * static_cast<float>(atlas.Spread()) * atlasToOut;
      }
      // The half pixel puts 50% coverage on the edge itself, which gives a ramp one pixel wide at
      // any icon size.
      const float fill = std::clamp(inside + 0.5f, 0.0f, 1.0f);
      // The same edge moved outwards by the outline width. It covers the area under the icon too,
      // so no gap appears between the two.
      const float ring = outline > 0.0f ? std::clamp(inside + outline + 0.5f, 0.0f, 1.0f) : 0.0f;
      // The letters over their outline, straight alpha.
      const float a = fill * color.a + ring * outlineColor.a * (1.0f - fill * color.a);
      glm::vec3 rgb(0.0f);
      if (a > 0.0f) {
        rgb = (glm::vec3(color) * fill * color.a + glm::vec3(outlineColor) * ring * outlineColor.a * (1.0f - fill * color.a)) / a;
      }
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      for (int c = 0; c < 3; ++c) out.rgba[i + static_cast<std::size_t>(c)] = static_cast<uint8_t>(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f));
      out.rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
  }
  return true;
}

// A null result means `error` tells why. Problems met while drawing do not reach `error`: the
// sprite is returned all the same.
std::shared_ptr<const Sprite> SpriteLibrary::Load(const std::string& path, std::string& error) {
  auto sprite = LoadDeferred(path, error);
  if (sprite) sprite->EnsureDrawn();
  return sprite;
}

std::map<std::string, SpriteLibrary::Source, std::less<>>& SpriteLibrary::Sources() {
  // Made on first use, so AddSource can be called while other static objects are still being set
  // up. All libraries share the one map.
  static std::map<std::string, Source, std::less<>> sources;
  return sources;
}

// Adding a prefix again replaces its source, but sprites already cached by a library stay as they
// are.
void SpriteLibrary::AddSource(const std::string& prefix, Source source) { Sources()[prefix] = std::move(source); }

std::shared_ptr<const Sprite> SpriteLibrary::LoadDeferred(const std::string& path, std::string& error) {
  // The cache gives all users of a path the same sprite, so it is drawn once for all of them.
  // Failures are not cached: asking again repeats the attempt and the error.
  if (const auto it = cache_.find(path); it != cache_.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  if (path.rfind("icons/", 0) == 0) {
    const std::string name = path.substr(6);
    // Checked now, so a wrong name is reported to the caller and not first noticed when the icon
    // is drawn.
    if (!IconFont::Codepoint(name)) {
      error = path + ": no icon named \"" + name + "\"";
      return nullptr;
    }
    sprite = std::make_shared<Sprite>();
    sprite->name = path;
    // The name and path are copied because this runs after the call has returned. RenderIcon
    // resets `out`, `pendingDraw` included; that does not destroy the running closure, since
    // EnsureDrawn has already moved it into a local.
    sprite->pendingDraw = [name, path](Sprite& out) {
      std::string drawError;
      if (!RenderIcon(name, kIconSize, glm::vec4(1.0f), 0.0f, glm::vec4(0.0f), out, drawError)) {
        LogWarning("ui", path + ": " + drawError);
      }
    };
  } else if (path.rfind("sprites/", 0) == 0) {
    sprite = LoadRecipe(path, error);
    if (!sprite) return nullptr;
  } else {
    // Sources are tried in the sorted order of their prefixes and the first match decides: of "a/"
    // and "a/b/", the shorter takes "a/b/x". The two built-in prefixes are tested before this, so
    // a source cannot replace them.
    for (const auto& [prefix, source] : Sources()) {
      if (path.rfind(prefix, 0) != 0) continue;
      sprite = source(path, error);
      if (!sprite) return nullptr;
      break;
    }
    if (!sprite) {
      std::string kinds = "sprites/<name> or icons/<name>";
      for (const auto& entry : Sources()) kinds += ", " + entry.first + "<name>";
      error = "\"" + path + "\" is not a sprite path (" + kinds + ")";
      return nullptr;
    }
  }
  // Stored before it may have been drawn; drawing later fills in this same object, so earlier
  // holders see the pixels too.
  cache_.emplace(path, sprite);
  return sprite;
}

// Reads a recipe file into a sprite whose drawing is still to come. Each shape branch checks its
// keys, reads its values and leaves a `generate` closure; the common end adds the optional emblem,
// tests for errors and wraps it all in `pendingDraw`. The icon shape returns from its own branch,
// since it draws straight into the sprite.
std::shared_ptr<Sprite> SpriteLibrary::LoadRecipe(const std::string& path, std::string& error) {
  JsonSource source;
  if (!LoadJsonSource(path + ".json", assetsDir_ + "/" + path + ".json", source, error)) return nullptr;
  if (!source.root.is_object()) {
    error = source.file + ":1: expected a sprite recipe (a record with a \"shape\")";
    return nullptr;
  }
  // Everything is read and checked now, so a bad recipe is reported at load; only the pixels wait.
  RecipeReader r(source);
  // A missing shape reads as empty text and ends in the last branch, which lists the shapes
  // allowed.
  const std::string shape = r.TextOf("shape", "");
  const float ppu = r.Number("pixelsPerUnit", 1.0f);
  std::function<GeneratedSprite()> generate;
  if (shape == "roundedRect") {
    r.CheckKeys({"shape", "size", "radius", "fill", "endColor", "gradient", "border", "borderColor", "shadow", "pixelsPerUnit",
                 "icon", "iconColor", "iconScale"});
    RoundedRectStyle style;
    const glm::vec2 size = r.Vector("size", glm::vec2(style.size));
    // Fractions are cut off, so 12.9 becomes 12; RoundedRect later raises anything below 1 to 1.
    style.size = glm::ivec2(static_cast<int>(size.x), static_cast<int>(size.y));
    style.radius = r.Number("radius", style.radius);
    style.fill = ReadFill(r);
    style.borderWidth = r.Number("border", 0.0f);
    style.borderColor = r.ColorOf("borderColor", style.borderColor);
    style.shadow = r.Shadow();
    // Copies the style, because the reader and the parsed source are gone by the time this runs.
    generate = [style] { return SpriteGenerator::RoundedRect(style); };
  } else if (shape == "circle") {
    r.CheckKeys({"shape", "diameter", "fill", "endColor", "gradient", "border", "borderColor", "shadow", "pixelsPerUnit",
                 "icon", "iconColor", "iconScale"});
    const ShapeFill fill = ReadFill(r);
    const int diameter = static_cast<int>(r.Number("diameter", 64.0f));
    const float border = r.Number("border", 0.0f);
    const glm::vec4 borderColor = r.ColorOf("borderColor", glm::vec4(0, 0, 0, 1));
    const DropShadow shadow = r.Shadow();
    generate = [=] { return SpriteGenerator::Circle(diameter, fill, border, borderColor, shadow); };
  } else if (shape == "ring") {
    r.CheckKeys({"shape", "diameter", "thickness", "fill", "pixelsPerUnit"});
    const int diameter = static_cast<int>(r.Number("diameter", 64.0f));
    const float thickness = r.Number("thickness", 4.0f);
    const glm::vec4 fill = r.ColorOf("fill", glm::vec4(1.0f));
    generate = [=] { return SpriteGenerator::Ring(diameter, thickness, fill); };
  } else if (shape == "gradient") {
    r.CheckKeys({"shape", "size", "gradient", "fill", "endColor", "pixelsPerUnit"});
    const glm::vec2 size = r.Vector("size", {8.0f, 64.0f});
    const ShapeFill fill = ReadFill(r);
    generate = [=] {
      return SpriteGenerator::Gradient(glm::ivec2(static_cast<int>(size.x), static_cast<int>(size.y)), fill.gradient, fill.color,
                                       fill.endColor);
    };
  } else if (shape == "icon") {
    r.CheckKeys({"shape", "icon", "size", "fill", "outline", "outlineColor", "pixelsPerUnit"});
    const std::string icon = r.TextOf("icon", "");
    const int size = static_cast<int>(r.Number("size", static_cast<float>(kIconSize)));
    const glm::vec4 fill = r.ColorOf("fill", glm::vec4(1.0f));
    const float outline = r.Number("outline", 0.0f);
    const glm::vec4 outlineColor = r.ColorOf("outlineColor", glm::vec4(0, 0, 0, 1));
    if (r.Error().empty() && !IconFont::Codepoint(icon)) r.Fail("icon", "no icon named \"" + icon + "\"");
    if (!r.Error().empty()) {
      error = r.Error();
      return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = path;
    // Zero or a negative number of pixels per unit makes no sense as a scale and counts as 1.
    s->pixelsPerUnit = ppu > 0.0f ? ppu : 1.0f;
    s->pendingDraw = [=](Sprite& out) {
      // RenderIcon resets the sprite and names it after the icon, so the recipe's scale and path
      // are put back afterwards.
      const float keepPpu = out.pixelsPerUnit;
      std::string drawError;
      if (!RenderIcon(icon, size, fill, outline, outlineColor, out, drawError)) LogWarning("ui", path + ": " + drawError);
      out.name = path;
      out.pixelsPerUnit = keepPpu;
    };
    return s;
  } else {
    // `generate` stays empty here; the error recorded makes the function return before anything
    // could call it.
    r.Fail("shape", "expected roundedRect, circle, ring, gradient or icon");
  }
  std::string emblemIcon;
  glm::vec4 emblemColor(1.0f);
  float emblemScale = 0.6f;
  // Only roundedRect and circle list "icon" among their keys; for a ring or gradient CheckKeys has
  // already recorded an error.
  if (r.Has("icon") && shape != "icon") {
    // An emblem on the shape (a star on a coin), centred on the shape rather than its shadow.
    emblemIcon = r.TextOf("icon", "");
    emblemColor = r.ColorOf("iconColor", glm::vec4(1.0f));
    emblemScale = std::clamp(r.Number("iconScale", 0.6f), 0.05f, 1.0f);
    if (r.Error().empty() && !IconFont::Codepoint(emblemIcon)) r.Fail("icon", "no icon named \"" + emblemIcon + "\"");
  }
  // The one test for all the reads above, made before the sprite exists, so a recipe with an error
  // never reaches the cache.
  if (!r.Error().empty()) {
    error = r.Error();
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->name = path;
  s->pixelsPerUnit = ppu > 0.0f ? ppu : 1.0f;
  s->pendingDraw = [=](Sprite& out) {
    GeneratedSprite generated = generate();
    if (!emblemIcon.empty()) {
      const SpriteBorders& pad = generated.padding;
      const glm::vec2 shapeSize(static_cast<float>(generated.image.width) - pad.left - pad.right,
                                static_cast<float>(generated.image.height) - pad.top - pad.bottom);
      Sprite emblem;
      std::string ignored;
      // Sized by the shorter side: a 128 by 128 shape at scale 0.6 gives 76.8, cut to 76. The
      // minimum of 8 matches the smallest size RenderIcon draws.
      const int side = std::max(8, static_cast<int>(std::min(shapeSize.x, shapeSize.y) * emblemScale));
      if (RenderIcon(emblemIcon, side, emblemColor, 0.0f, glm::vec4(0.0f), emblem, ignored)) {
        // Rows count from the top here, so the top margin is used: with margins of 19 left and 13
        // above, a 128 by 128 shape has its centre at (83, 77).
        Composite(generated.image, emblem, {pad.left + shapeSize.x * 0.5f, pad.top + shapeSize.y * 0.5f});
      }
    }
    // ToSprite returns a sprite at the default scale, and the assignment replaces everything, so
    // the recipe's scale is carried over by hand.
    const float keepPpu = out.pixelsPerUnit;
    out = generated.ToSprite(path);
    out.pixelsPerUnit = keepPpu;
  };
  return s;
}

}  // namespace rb
