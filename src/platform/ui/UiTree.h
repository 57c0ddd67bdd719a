#pragma once
// One canvas as the last layout pass left it: its active elements in drawing order (parents
// before children, earlier siblings before later ones), each with its rectangle, its transform
// to the canvas, its clip rectangle, its alpha and what it may take from pointers. Pointer hits
// walk it backwards, so what is drawn last is hit first. Valid until the objects change.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/ui/UiRect.h"

namespace rb {

class Canvas;
class GameObject;
class RectTransform;
class UiBehaviour;

struct UiNode {
  GameObject* object = nullptr;
  /// Null for an object without one (it spans its parent's rectangle).
  RectTransform* rect = nullptr;
  /// The rectangle in the object's own frame (origin at the pivot).
  UiRect local;
  /// Own frame to canvas frame.
  glm::mat3 toCanvas{1.0f};
  /// Canvas-space axis-aligned bounds of `local`.
  UiRect bounds;
  /// Index into UiTree::clips of the clip rectangle in force, or −1 for none.
  int clip = -1;
  /// Product of the canvas groups' alphas above and on it.
  float alpha = 1.0f;
  /// Canvas groups above let pointers hit it / let its controls be used.
  bool blocksRaycasts = true;
  bool interactable = true;
  /// Its enabled interface components: UiTree::behaviours[first, first + count).
  uint32_t firstBehaviour = 0;
  uint32_t behaviourCount = 0;
  /// One past the last node of its subtree.
  uint32_t end = 0;
  /// True for the entry after the subtree, where components draw over the children.
  bool overChildren = false;
};

struct UiTree {
  Canvas* canvas = nullptr;
  std::vector<UiNode> nodes;
  std::vector<UiBehaviour*> behaviours;
  /// Clip rectangles, canvas units.
  std::vector<UiRect> clips;

  void Clear() {
    canvas = nullptr;
    nodes.clear();
    behaviours.clear();
    clips.clear();
  }
};

}  // namespace rb
