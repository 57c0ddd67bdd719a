#pragma once
// Handing a link to the desktop, kept apart from the checks so tests can stand in for it.
#include <functional>
#include <string>

namespace rb {

/// Starts whatever opens `url` (an already validated link); true when it was started.
using UrlLauncher = std::function<bool(const std::string& url)>;

/// Starts `xdg-open <url>` from PATH with an argument vector (no shell ever sees the link) and
/// reaps it in the background. False when it cannot be started (xdg-open missing, no processes).
[[nodiscard]] bool LaunchWithXdgOpen(const std::string& url);

}  // namespace rb
