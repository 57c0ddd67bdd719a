#pragma once
// How the camera rig finds the match it shows: the director by its tag, the game state through the
// director (or by its own tag), so the rig holds no path into any one stage scene.
namespace rb {

class GameData;
class GameObject;
class MainScript;
class World;

/// The director of the scene object tagged "_MainScript"; null when there is none.
[[nodiscard]] MainScript* FindMainScript(const World& world);
/// The director's game state, else the one tagged "_GameData"; null when neither exists.
[[nodiscard]] GameData* FindGameData(const World& world, const MainScript* director);
/// The watched fighter's position node, or null while the director watches nobody.
[[nodiscard]] GameObject* WatchedTarget(const MainScript* director);

}  // namespace rb
