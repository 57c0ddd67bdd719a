/*
 * Computes an element's rectangle and its matrix to the canvas from anchors, size and pivot.
 * Queries go through Resolve, which places the whole chain from the root down to this element each
 * time, so they also write Transforms. Place records the position it wrote in written_, and a
 * later difference from it is taken as a move made through the Transform and folded into
 * anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiMatrix.h"
#include "platform/ui/UiSystem.h"

namespace rb {

void RectTransform::AdoptTransformMove() {
  const Vec3 local = transform().LocalPosition();
  // If (100, 50) was written and (110, 50) is found, anchoredPosition.x grows by 10. Before the
  // first placement there is nothing to compare with.
  if (written_ && (local.x != written_->x || local.y != written_->y)) {
    anchoredPosition += Vec2(local.x, local.y) - *written_;
  }
}

void RectTransform::Place(const UiRect& parentRect) {
  // This comes before anchoredPosition is read, or the write below would undo a move made through
  // the Transform.
  AdoptTransformMove();
  const Vec2 parentSize = parentRect.Size();
  const Vec2 aMin = parentRect.min + anchorMin * parentSize;
  const Vec2 aMax = parentRect.min + anchorMax * parentSize;
  // In a parent spanning 0 to 200, anchors 0.25 and 0.75 span 50 to 150. With sizeDelta 20, pivot
  // 0.5 and anchoredPosition 10, the size is 120, the pivot lies at 110 and rect_ runs from -60 to
  // 60.
  const Vec2 size = (aMax - aMin) + sizeDelta;
  pivotPosition_ = aMin + (aMax - aMin) * pivot + anchoredPosition;
  rect_ = UiRect{-pivot * size, (Vec2(1.0f) - pivot) * size};
  const Vec3 local = transform().LocalPosition();
  if (local.x != pivotPosition_.x || local.y != pivotPosition_.y) {
    transform().SetLocalPosition(Vec3(pivotPosition_, local.z));
  }
  written_ = pivotPosition_;
}

glm::mat3 RectTransform::PlacedMatrix() const {
  const Transform& t = transform();
  // Scale enters only the matrix; rect_ stays unscaled.
  const Vec3 scale = t.LocalScale() * visualScale_;
  const Quat q = t.LocalRotation();
  const float degrees = (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) ? 0.0f : t.LocalEulerAngles().z;
  return uimath::Translation(pivotPosition_) * uimath::RotationScale(degrees, Vec2(scale.x, scale.y));
}

RectTransform::Resolved RectTransform::Resolve() {
  std::vector<GameObject*> chain;
  for (GameObject* o = &gameObject(); o; o = o->Parent()) chain.push_back(o);
  const Vec2 canvasSize = Canvas::CurrentSize(engine());
  UiRect parentRect{Vec2(0.0f), canvasSize};
  glm::mat3 m(1.0f);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* o = *it;
    if (it == chain.rbegin()) {
      if (Canvas* canvas = o->GetComponent<Canvas>()) canvas->CoverCanvas(canvasSize);
    }
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;  // an object without one spans its parent's rectangle
    rt->Place(parentRect);
    m = m * rt->PlacedMatrix();
    // Each rectangle is in its owner's frame with the pivot at the origin, the frame in which the
    // next child is placed.
    parentRect = rt->rect_;
  }
  return {rect_, m};
}

UiRect RectTransform::Rect() { return Resolve().rect; }

UiRect RectTransform::WorldRect() {
  const Resolved r = Resolve();
  return uimath::Bounds(r.toCanvas, r.rect);
}

std::array<Vec2, 4> RectTransform::WorldCorners() {
  const Resolved r = Resolve();
  return uimath::Corners(r.toCanvas, r.rect);
}

glm::mat3 RectTransform::LocalToCanvas() { return Resolve().toCanvas; }

std::optional<Vec2> RectTransform::CanvasToLocal(Vec2 canvasPoint) {
  // A matrix without an inverse, as a zero scale gives, yields no point.
  const std::optional<glm::mat3> inv = uimath::Inverse(LocalToCanvas());
  if (!inv) return std::nullopt;
  return uimath::Apply(*inv, canvasPoint);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  AdoptTransformMove();
  const Vec2 shift = position - anchoredPosition;
  anchoredPosition = position;
  // The Transform gets the same value as written_, so the next placement does not add this shift
  // again as an outside move.
  if (written_) {
    *written_ += shift;
    const Vec3 local = transform().LocalPosition();
    transform().SetLocalPosition(Vec3(*written_, local.z));
  }
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis != 0 && axis != 1) return;
  GameObject* parent = gameObject().Parent();
  RectTransform* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  const Vec2 parentSize = prt ? prt->Size() : Canvas::CurrentSize(engine());
  // This reverses the size sum in Place: for 120 with anchors 0.25 and 0.75 in a 200 wide parent,
  // sizeDelta becomes 20.
  sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize[axis];
}

void RectTransform::RefreshLayout() {
  UiSystem* ui = UiSystem::Of(engine());
  if (!ui) return;
  Canvas* canvas = gameObject().Root().GetComponent<Canvas>();
  if (canvas) ui->RefreshLayout(*canvas);
}

}  // namespace rb
