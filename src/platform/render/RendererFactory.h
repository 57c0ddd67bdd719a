#pragma once
// Chooses the backend for a run.
#include <memory>

#include "platform/render/IRenderer.h"

namespace rb {

/// The OpenGL renderer when `useGl` is true (a GL 3.3 core context must be current on this thread)
/// and it starts; otherwise the null renderer. When GL was asked for and cannot start, one warning
/// says why and that the run continues without drawing.
[[nodiscard]] std::unique_ptr<IRenderer> CreateRenderer(bool useGl);

}  // namespace rb
