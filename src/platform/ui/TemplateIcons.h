#pragma once
// Pictures painted from templates, so a skin's or weapon's icon is made from the very data the
// match uses and the game ships no image files. Data names them "render:<template path>", e.g.
// "render:templates/weapons/katana". At load only the template file's presence is checked; the
// picture is painted (PaintParts) the first time it is shown, from the template's prototype in a
// private scratch world, so drawing icons never touches the running scene.
//
// By default a template paints every shown renderer of its hierarchy. A game adds dressers for
// templates whose look is assembled at run time (a skin is a look record worn by a shared body).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/render/MeshData.h"
#include "platform/render/Primitives.h"

namespace rb {

class DataLoader;

/// What a dresser builds a picture from.
class TemplateIconScene {
 public:
  explicit TemplateIconScene(DataLoader& loader) : loader_(loader) {}

  /// Another template's prototype (the shared body of skins); null when it does not load.
  const GameObject* Template(const std::string& path);
  /// Adds every shown renderer under `root` placed by `place` × (its pose relative to `root`),
  /// coloured by `tint(object, its own colour)` when given.
  void AddRenderers(const GameObject& root, const Mat4& place,
                    const std::function<Color(const GameObject&, Color)>& tint = {});
  /// Adds one primitive.
  void AddPrimitive(PrimitiveShape shape, const Mat4& transform, Color color);

  struct Part {
    std::shared_ptr<const MeshData> mesh;
    Mat4 transform{1.0f};
    Color color{1.0f};
  };
  const std::vector<Part>& Parts() const { return parts_; }

 private:
  DataLoader& loader_;
  std::vector<Part> parts_;
};

/// Builds the parts of `prototype`'s picture; false to leave it to the next dresser (and in the
/// end to the plain renderer walk).
using TemplateIconDresser = std::function<bool(const GameObject& prototype, TemplateIconScene& scene)>;

/// Adds a dresser for every later picture (kept for the process).
void AddTemplateIconDresser(TemplateIconDresser dresser);

/// Adds the "render:" sprite source for templates under `assetsDir`. Pictures are 128 pixels
/// square.
void InstallTemplateIcons(const std::string& assetsDir);

/// The pose of `object` relative to `root` (an ancestor or itself).
[[nodiscard]] Mat4 PoseRelativeTo(const GameObject& object, const GameObject& root);

}  // namespace rb
