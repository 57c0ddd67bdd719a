#pragma once
// Turns scene and template data under assets/ into scene objects.
//
// A scene file (assets/scenes/<Name>.json):   { "objects": [ <object>, ... ] }
// A template file (assets/<path>.json):       <object>, optionally with "extends": "<template path>"
// An object:
//   { "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//     "template": "templates/door"   (an instance of a template, the fields here override it),
//     "keepAcrossLoads": true        (scene roots only),
//     "components": [ { "type": "Hinge", "enabled": true, "<field>": <value>, ... } ],
//     "children": [ <object>, ... ] }
// Overrides match components by type (the n-th override of a type changes the n-th component of
// that type) and children by name; anything unmatched is added.
// References in fields: "Path/To/Object" (from the file's roots; "." is a template's own root),
// "Path/To/Object:Type" for a component, {"template": "templates/x", "path": "Child"} for a
// template's prototype, and asset paths ("sounds/punch") for sounds and images.
// Positions lie within ±kMaxCoordinate metres and scales within ±kMaxScale (not 0); fields with
// bounds (Fields::Bounds) and components' own checks (Component::CheckData) refuse data that
// would load but not play, and a scene check (AddSceneCheck) what a kind of scene must hold.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/JsonSource.h"

namespace rb {

class World;
class GameObject;

/// Farther from the origin than this, a float position has lost the centimetres physics needs.
inline constexpr float kMaxCoordinate = 10000.0f;
inline constexpr float kMaxScale = 1000.0f;

class DataLoader {
 public:
  /// A scene's own requirement: given its name and root objects (loaded, not yet active), the
  /// problem found, or an empty text.
  using SceneCheck = std::function<std::string(const std::string& sceneName, const std::vector<GameObject*>& roots)>;

  DataLoader(World& world, std::string assetsDir);
  ~DataLoader();
  DataLoader(const DataLoader&) = delete;
  DataLoader& operator=(const DataLoader&) = delete;

  /// Makes this loader the world's scene loader and reads the build list
  /// (assets/scenes/build.json: {"scenes": ["First", "Second", ...]}) when present.
  [[nodiscard]] bool Install(std::string& error);

  /// Loads assets/scenes/<name>.json into the world's current scene and activates it. On failure
  /// nothing of the scene is left and `error` lists every problem as "file:line: field: message".
  [[nodiscard]] bool LoadScene(const std::string& name, std::string& error);
  /// The prototype of a template (loaded on first use and kept); null with `error` on failure.
  GameObject* Template(const std::string& path, std::string& error);
  /// Loads objects from a JSON text (tests, tools) as if it were a scene file named `displayName`.
  [[nodiscard]] bool LoadSceneText(const std::string& displayName, const std::string& text, std::string& error);

  const std::string& AssetsDir() const { return assetsDir_; }
  /// Adds a requirement every scene loaded from now on is checked against; a scene that fails it
  /// is not loaded, and the error names its file.
  void AddSceneCheck(SceneCheck check) { sceneChecks_.push_back(std::move(check)); }

 private:
  struct Impl;
  World* world_;
  std::string assetsDir_;
  std::map<std::string, Ref<GameObject>> prototypes_;
  std::set<std::string> loadingTemplates_;
  std::vector<SceneCheck> sceneChecks_;
  friend struct Impl;
};

}  // namespace rb
