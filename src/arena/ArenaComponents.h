#pragma once

namespace rb {

/// Registers the component types of the arena module.
void RegisterArenaComponents();

}  // namespace rb
