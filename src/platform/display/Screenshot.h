#pragma once
// Pictures of the running game for the scenario driver's `screenshot` command.
#include <string>

#include "platform/render/RenderSystem.h"

namespace rb {

/// Writes the current frame of `render` to `path` as PNG. With a GL backend this is the last
/// frame drawn. With the null backend (headless) the current state is drawn once on an offscreen
/// GL context and the run carries on headless; without a display that is an error saying that
/// screenshots need one (run under xvfb-run). Other errors name the file.
[[nodiscard]] RenderStatus TakeScreenshot(RenderSystem& render, const std::string& path);

}  // namespace rb
