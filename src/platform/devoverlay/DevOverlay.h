#pragma once
// The developer overlay (Dear ImGui), drawn over the game in a window: frame, physics-step and
// interface times, the scene's objects as a tree, an inspector that shows and edits the selected
// object's reflected fields (DevInspector), and outlines of colliders, contacts, joints and the
// navigation mesh (DebugLines) seen through the active camera. F1 shows and hides it. It reads
// the pointer and keys from the input state; while it wants the pointer (a press on one of its
// windows, held), the application withholds the mouse buttons from the game.
//
// It draws into the window's back buffer after the renderer has copied its frame there, never
// into the renderer's own frame, so screenshots (which read that frame) leave it out unless
// ReadWindowPixels is used. It needs the GL context of the window: keep it out of headless runs.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/devoverlay/DebugLines.h"
#include "platform/render/Image.h"

namespace rb {

class Engine;
class InputState;

class DevOverlay {
 public:
  /// Starts on the GL context current on this thread; null with `error` when ImGui's GL objects
  /// cannot be made.
  [[nodiscard]] static std::unique_ptr<DevOverlay> Create(std::string& error);
  /// Frees the GL objects; the context must still be current.
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  /// Shown or hidden (F1 flips it in Draw).
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  /// True while the overlay uses the pointer / the keyboard (the game may leave them alone).
  bool WantsPointer() const;
  bool WantsKeyboard() const;
  /// What the debug drawing outlines.
  DebugDrawOptions& DebugDraw() { return debugDraw_; }

  /// Takes F1 from `input` and, when shown, builds the windows from `engine` with the pointer and
  /// keys of `input`, for a window of `drawable` pixels, `dt` seconds after the last call. Call it
  /// after the window's events reach the input and before the engine's frame forgets them.
  void Update(Engine& engine, const InputState& input, glm::ivec2 drawable, float dt);
  /// Draws what the last Update built into the bound framebuffer (the window's back buffer,
  /// after the frame was copied there); nothing when hidden.
  void Render(glm::ivec2 drawable);
  /// The bound framebuffer's pixels (with the overlay on them), for a picture that shows it.
  [[nodiscard]] static Image ReadWindowPixels(glm::ivec2 drawable);

 private:
  struct Impl;
  DevOverlay();
  void FeedInput(const InputState& input, glm::ivec2 drawable, float dt);
  void StatsWindow(Engine& engine);
  void SceneWindow(Engine& engine);
  void InspectorWindow();
  void DrawDebugLines(Engine& engine, glm::ivec2 drawable);

  std::unique_ptr<Impl> impl_;
  bool visible_ = false;
  bool built_ = false;
  bool f1Held_ = false;
  DebugDrawOptions debugDraw_;
};

}  // namespace rb
