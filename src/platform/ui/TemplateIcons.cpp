/*
 * Paints small pictures of templates for sprite paths that start with the render prefix. The
 * source installed here checks the path at once and returns a sprite without pixels, whose
 * pendingDraw later calls Paint. Paint loads the prototype into a scratch world, lets the
 * registered dressers or else the plain hierarchy walk collect parts in a TemplateIconScene, and
 * hands those to PaintParts. The dresser list, primitive meshes and scratch world are shared by
 * the whole process.
 */
#include "platform/ui/TemplateIcons.h"

#include <array>
#include <filesystem>

#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitivePainter.h"
#include "platform/ui/SpriteLibrary.h"

namespace rb {
namespace {

constexpr const char* kPrefix = "render:";
constexpr int kIconPixels = 128;

std::vector<TemplateIconDresser>& Dressers() {
  static std::vector<TemplateIconDresser> dressers;
  return dressers;
}

// Builds each shape's mesh on first request and shares it afterwards. A shape value outside the
// array gives null, which the callers skip.
std::shared_ptr<const MeshData> UnitPrimitive(PrimitiveShape shape) {
  static std::array<std::shared_ptr<const MeshData>, 7> meshes;
  const auto i = static_cast<std::size_t>(shape);
  if (i >= meshes.size()) return nullptr;
  if (!meshes[i]) meshes[i] = std::make_shared<MeshData>(MakeUnitPrimitive(shape));
  return meshes[i];
}

// The scratch world the pictures' prototypes load into: its own engine, so templates' components
// find no physics, audio or renderer and stay inert.
struct Scratch {
  // The loader is built from the engine's world, so engine must stay declared before it.
  explicit Scratch(const std::string& assetsDir) : loader(engine.world(), assetsDir) {}
  Engine engine;
  DataLoader loader;
};

Scratch& ScratchFor(const std::string& assetsDir) {
  // Never torn down: the scratch world's objects hold handles in the process-wide slot table,
  // which static destruction at exit may already have taken away. Still reachable, so no leak.
  static auto* scratch = new std::unique_ptr<Scratch>();
  // One scratch world is kept at a time: asking for another assets directory replaces it, which
  // ends the life of prototypes loaded from the previous one.
  if (!*scratch || (*scratch)->loader.AssetsDir() != assetsDir) *scratch = std::make_unique<Scratch>(assetsDir);
  return **scratch;
}

void Paint(const std::string& assetsDir, const std::string& path, const std::string& templatePath, Sprite& out) {
  out.name = path;
  out.width = kIconPixels;
  out.height = kIconPixels;
  // Starts fully transparent, so a template that fails to load leaves a blank picture of the right
  // size, 128 × 128 × 4 = 65536 bytes.
  out.rgba.assign(static_cast<std::size_t>(kIconPixels) * kIconPixels * 4, 0);
  Scratch& scratch = ScratchFor(assetsDir);
  std::string error;
  const GameObject* prototype = scratch.loader.Template(templatePath, error);
  if (!prototype) {
    LogWarning("ui", path + ": " + error);
    return;
  }
  TemplateIconScene scene(scratch.loader);
  bool dressed = false;
  // Dressers are asked in the order they were added and the first to return true wins. Parts added
  // by one that returns false stay in the scene, so a dresser should decide before it adds
  // anything.
  for (const TemplateIconDresser& dresser : Dressers()) {
    if (dresser(*prototype, scene)) {
      dressed = true;
      break;
    }
  }
  if (!dressed) scene.AddRenderers(*prototype, Mat4(1.0f));
  std::vector<PaintedPart> parts;
  parts.reserve(scene.Parts().size());
  // These are bare mesh pointers; the scene holds the owning references and must outlive the
  // PaintParts call.
  for (const TemplateIconScene::Part& p : scene.Parts()) parts.push_back({p.mesh.get(), p.transform, p.color});
  PaintOptions options;
  options.size = kIconPixels;
  out.rgba = PaintParts(parts, options);
}

}  // namespace

// Climbs from the object towards the root, putting each parent's transform on the left; the root's
// own transform is left out. An object at (1, 0, 0) under a parent at (0, 2, 0) with scale 2 ends
// up at (2, 2, 0).
Mat4 PoseRelativeTo(const GameObject& object, const GameObject& root) {
  Mat4 pose(1.0f);
  for (const GameObject* o = &object; o && o != &root; o = o->Parent()) {
    const Transform& t = o->transform();
    pose = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
           glm::scale(Mat4(1.0f), t.LocalScale()) * pose;
  }
  return pose;
}

const GameObject* TemplateIconScene::Template(const std::string& path) {
  std::string error;
  const GameObject* prototype = loader_.Template(path, error);
  if (!prototype) LogWarning("ui", "template picture: " + error);
  return prototype;
}

void TemplateIconScene::AddRenderers(const GameObject& root, const Mat4& place,
                                     const std::function<Color(const GameObject&, Color)>& tint) {
  // Walks the hierarchy by hand: the prototype is inactive, but its own parts' flags still say
  // what a copy shows.
  std::vector<const GameObject*> stack{&root};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    // Skipping here also drops the whole subtree, since the children are pushed only further down.
    // The root is exempt because a prototype is itself inactive.
    if (o != &root && !o->ActiveSelf()) continue;
    if (const MeshRenderer* r = o->GetComponent<MeshRenderer>(); r && r->Enabled()) {
      std::shared_ptr<const MeshData> mesh = r->mesh.asset ? r->mesh.asset : UnitPrimitive(r->shape);
      if (mesh) parts_.push_back({mesh, place * PoseRelativeTo(*o, root), tint ? tint(*o, r->color) : r->color});
    }
    for (const GameObject* child : o->Children()) stack.push_back(child);
  }
}

void TemplateIconScene::AddPrimitive(PrimitiveShape shape, const Mat4& transform, Color color) {
  if (auto mesh = UnitPrimitive(shape)) parts_.push_back({mesh, transform, color});
}

void AddTemplateIconDresser(TemplateIconDresser dresser) { Dressers().push_back(std::move(dresser)); }

void InstallTemplateIcons(const std::string& assetsDir) {
  SpriteLibrary::AddSource(kPrefix, [assetsDir](const std::string& path, std::string& error) -> std::shared_ptr<Sprite> {
    const std::string templatePath = path.substr(std::char_traits<char>::length(kPrefix));
    std::error_code ec;
    // The error_code overload reports a file system failure as false instead of throwing, so it
    // ends in the same error as a missing file. Any path containing two dots in a row is refused
    // as well.
    if (templatePath.empty() || templatePath.find("..") != std::string::npos ||
        !std::filesystem::is_regular_file(assetsDir + "/" + templatePath + ".json", ec)) {
      error = path + ": no template file " + templatePath + ".json";
      return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    sprite->width = kIconPixels;
    sprite->height = kIconPixels;
    // Captures copies, because the drawing runs long after this call's strings are gone.
    sprite->pendingDraw = [assetsDir, path, templatePath](Sprite& out) { Paint(assetsDir, path, templatePath, out); };
    return sprite;
  });
}

}  // namespace rb
