/*
 * Replaces the incoming sizes of one axis (0 is width, any other value height); an override of 0
 * counts, a negative one does not.
 */
#include "platform/ui/LayoutElement.h"

namespace rb {

void LayoutElement::Override(int axis, LayoutSizes& sizes) const {
  const float min = axis == 0 ? minWidth : minHeight;
  const float preferred = axis == 0 ? preferredWidth : preferredHeight;
  const float flexible = axis == 0 ? flexibleWidth : flexibleHeight;
  if (min >= 0.0f) sizes.min = min;
  if (preferred >= 0.0f) sizes.preferred = preferred;
  if (flexible >= 0.0f) sizes.flexible = flexible;
}

}  // namespace rb
