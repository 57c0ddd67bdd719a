#pragma once
// Diagnostics of the render and window modules. They default to stderr; the engine routes them into
// its own log once it starts, so this module needs nothing from the scene layer.
#include <functional>
#include <string_view>

namespace rb {

enum class RenderLogLevel { Info, Warning, Error };

/// Receives each diagnostic as (level, module tag such as "render", message).
using RenderLogSink = std::function<void(RenderLogLevel, std::string_view module, std::string_view message)>;

/// Replaces where diagnostics go; an empty sink restores the default (warnings and errors on
/// stderr as "[module] message", info dropped).
void SetRenderLogSink(RenderLogSink sink);

/// Sends one diagnostic to the current sink.
void RenderLog(RenderLogLevel level, std::string_view module, std::string_view message);

}  // namespace rb
