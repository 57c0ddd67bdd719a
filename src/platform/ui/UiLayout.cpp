/*
 * Walks a canvas depth first and writes a flat UiTree in which a parent comes before its children.
 * Visit first collects an object's enabled behaviours, then places its rectangle, records a node,
 * lets a layout group arrange the children and only then descends. Rectangle and matrix pass down
 * from parent to child, along with clip, opacity and input flags. SizesOf, LayoutChildren and
 * SetChildAlongAxis are helpers for measuring elements, choosing the children to arrange and
 * writing their positions back into the RectTransform.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMatrix.h"

namespace rb {
namespace {

// Passed down by value, so a change made for one subtree does not reach its siblings. clip is an
// index into UiTree::clips, with -1 meaning that no mask applies.
struct Inherited {
  int clip = -1;
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
};

void Visit(GameObject& o, const UiRect& parentRect, const glm::mat3& parentMatrix, Inherited in, UiTree& out) {
  if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
  // The behaviours of one object lie next to each other in out.behaviours, so a node needs only
  // the first index and a count.
  const auto first = static_cast<uint32_t>(out.behaviours.size());
  RectTransform* rt = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutGroup* group = nullptr;
  CanvasGroup* canvasGroup = nullptr;
  bool masks = false;
  bool drawsOver = false;
  for (const auto& c : o.Components()) {
    if (!c->Enabled() || c->IsDestroying()) continue;
    auto* ub = dynamic_cast<UiBehaviour*>(c.get());
    if (!ub) continue;
    out.behaviours.push_back(ub);
    switch (ub->Role()) {
      case UiRole::Rect: rt = static_cast<RectTransform*>(ub); break;
      case UiRole::SizeFitter: fitter = static_cast<ContentSizeFitter*>(ub); break;
      case UiRole::LayoutGroup: group = static_cast<LayoutGroup*>(ub); break;
      case UiRole::CanvasGroup: canvasGroup = static_cast<CanvasGroup*>(ub); break;
      case UiRole::Mask: masks = true; break;
      default: break;
    }
    drawsOver = drawsOver || ub->DrawsOverChildren();
  }
  const auto count = static_cast<uint32_t>(out.behaviours.size()) - first;
  // Runs before Place, so changes that a behaviour makes to its own RectTransform count in this
  // pass.
  for (uint32_t i = first; i < first + count; ++i) out.behaviours[i]->BeforeLayout();

  UiRect local = parentRect;
  glm::mat3 m = parentMatrix;
  if (rt) {
    rt->Place(parentRect);
    if (fitter) fitter->Fit(*rt, parentRect);
    // Read only after the fitter has run, so that a size it changes reaches both the node and the
    // children.
    local = rt->PlacedRect();
    m = parentMatrix * rt->PlacedMatrix();
  }
  if (canvasGroup) {
    const float a = std::clamp(canvasGroup->alpha, 0.0f, 1.0f);
    // With 0.5 inherited and a group alpha of 0.5 the result is 0.25, or 0.5 when the group
    // ignores its parents. The two flags can only be switched off on the way down, unless a group
    // ignores its parents and starts afresh.
    if (canvasGroup->ignoreParentGroups) {
      in.alpha = a;
      in.blocksRaycasts = canvasGroup->blocksRaycasts;
      in.interactable = canvasGroup->interactable;
    } else {
      in.alpha *= a;
      in.blocksRaycasts = in.blocksRaycasts && canvasGroup->blocksRaycasts;
      in.interactable = in.interactable && canvasGroup->interactable;
    }
  }
  UiNode node;
  node.object = &o;
  node.rect = rt;
  node.local = local;
  node.toCanvas = m;
  node.bounds = uimath::Bounds(m, local);
  // Takes the clip from above, before this object's own mask is added below: a mask cuts its
  // children but not itself.
  node.clip = in.clip;
  node.alpha = in.alpha;
  node.blocksRaycasts = in.blocksRaycasts;
  node.interactable = in.interactable;
  node.firstBehaviour = first;
  node.behaviourCount = count;
  // Kept as an index because the recursion appends to out.nodes, which may move its elements and
  // leave a reference dangling.
  const std::size_t index = out.nodes.size();
  out.nodes.push_back(node);
  for (uint32_t i = first; i < first + count; ++i) out.behaviours[i]->AfterLayout(node);

  if (masks) {
    // Nested masks are intersected here, so a node needs just one clip index. The clip is an
    // axis-aligned box, so a turned mask cuts to its bounds and not to its slanted edges.
    const UiRect clip = in.clip >= 0 ? uimath::Intersect(out.clips[static_cast<std::size_t>(in.clip)], node.bounds) : node.bounds;
    out.clips.push_back(clip);
    in.clip = static_cast<int>(out.clips.size()) - 1;
  }
  // Has to come before the children are visited, since each visit places the child from the values
  // the group writes.
  if (group) group->Arrange(local);
  // By index: a control may add children while it is laid out.
  for (int i = 0; i < o.ChildCount(); ++i) {
    if (GameObject* child = o.Child(i)) Visit(*child, local, m, in, out);
  }
  if (index >= out.nodes.size()) return;  // the canvas went away while it was laid out
  // One past the last descendant. For a node at 3 with two leaf children at 4 and 5, end is 6; a
  // copy drawn over the children then sits at 6 with end 7, outside the range of the first node.
  out.nodes[index].end = static_cast<uint32_t>(out.nodes.size());
  if (drawsOver) {
    UiNode over = out.nodes[index];
    over.overChildren = true;
    over.end = static_cast<uint32_t>(out.nodes.size()) + 1;
    out.nodes.push_back(over);
  }
}

}  // namespace

void UiLayout::Run(Canvas& canvas, Vec2 canvasSize, UiTree& out) {
  out.Clear();
  out.canvas = &canvas;
  // Done before Visit, which places the canvas object's own rectangle like that of any other
  // object.
  canvas.CoverCanvas(canvasSize);
  Visit(canvas.gameObject(), UiRect{Vec2(0.0f), canvasSize}, glm::mat3(1.0f), Inherited{}, out);
}

LayoutSizes UiLayout::SizesOf(GameObject& object, int axis, float width) {
  LayoutSizes best;
  const LayoutElement* element = nullptr;
  for (const auto& c : object.Components()) {
    if (!c->Enabled() || c->IsDestroying()) continue;
    auto* ub = dynamic_cast<UiBehaviour*>(c.get());
    if (!ub) continue;
    if (ub->Role() == UiRole::LayoutElement) {
      // Only remembered here and applied after the loop, so its place among the components makes
      // no difference.
      element = static_cast<const LayoutElement*>(ub);
    } else if (ub->ProvidesLayoutSizes()) {
      const LayoutSizes s = ub->CalcLayoutSizes(axis, width);
      best.min = std::max(best.min, s.min);
      best.preferred = std::max(best.preferred, s.preferred);
      best.flexible = std::max(best.flexible, s.flexible);
    }
  }
  if (element) element->Override(axis, best);
  // Checked again after the override: a min of 150 with a preferred of 120 gives a preferred of
  // 150.
  best.preferred = std::max(best.preferred, best.min);
  return best;
}

std::vector<RectTransform*> UiLayout::LayoutChildren(GameObject& object) {
  std::vector<RectTransform*> out;
  for (GameObject* child : object.Children()) {
    // Looks at the child's own flag and not the hierarchy, so the list is the same while a parent
    // is inactive.
    if (!child->ActiveSelf() || child->IsDestroying()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt || !rt->Enabled()) continue;
    const LayoutElement* le = child->GetComponent<LayoutElement>();
    if (le && le->Enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void UiLayout::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Must be set first, as the overload below reads it back. With both anchors on one edge,
  // sizeDelta is the length itself.
  child.sizeDelta[axis] = size;
  SetChildAlongAxis(child, axis, pos);
}

void UiLayout::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  const float edge = axis == 0 ? 0.0f : 1.0f;
  child.anchorMin[axis] = edge;
  child.anchorMax[axis] = edge;
  const float size = child.sizeDelta[axis];
  Vec2 p = child.anchoredPosition;
  // anchoredPosition locates the pivot, and y points up while pos counts down from the top. With
  // pos 10 and a pivot of 0.5, a width of 100 gives x = 60 and a height of 40 gives y = -30.
  p[axis] = axis == 0 ? pos + size * child.pivot.x : -pos - size * (1.0f - child.pivot.y);
  child.SetAnchoredPosition(p);
}

}  // namespace rb
