#pragma once
// What a stage scene ("Stage" followed by its number) must hold for a match to begin in it.
#include <string>
#include <vector>

namespace rb {

class GameObject;

/// For a stage scene: empty when its objects include a director (MainScript) with at least one
/// spawn point, else what is missing. Other scenes have no requirement (empty).
std::string CheckStageScene(const std::string& sceneName, const std::vector<GameObject*>& roots);

}  // namespace rb
