/*
 * Tests a scene in three steps, its name, then a director among its objects, then that director's
 * spawn points, and returns the first shortfall as text.
 */
#include "match/StageRequirements.h"

#include <cctype>

#include "match/MainScript.h"
#include "match/Spawner.h"

namespace rb {
namespace {

// "Stage12" passes, while "Stage", "Stage1b" and "stage1" do not.
bool IsStageName(const std::string& name) {
  if (name.size() <= 5 || name.rfind("Stage", 0) != 0) return false;
  for (size_t i = 5; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// Depth-first, with an object tested before its children; the first director found decides and
// later ones are not looked at.
const MainScript* FindDirector(const GameObject& o) {
  if (const MainScript* m = o.GetComponent<MainScript>()) return m;
  for (const GameObject* c : o.Children()) {
    if (const MainScript* m = FindDirector(*c)) return m;
  }
  return nullptr;
}

}  // namespace

std::string CheckStageScene(const std::string& sceneName, const std::vector<GameObject*>& roots) {
  if (!IsStageName(sceneName)) return {};
  const MainScript* director = nullptr;
  for (const GameObject* r : roots) {
    if ((director = FindDirector(*r))) break;
  }
  // Without either the match never begins: nothing counts down and no fighter appears.
  if (!director) return "a stage needs a director: an object tagged \"_MainScript\" with MainScript";
  // Empty references do not count, so a list full of them fails like an empty list.
  for (const Ref<Spawner>& s : director->spawners) {
    if (s) return {};
  }
  return "a stage needs spawn points: MainScript.spawners names none";
}

}  // namespace rb
