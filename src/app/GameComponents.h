#pragma once
// Every component type the game's data can name, engine and game alike: what the executable
// registers before it loads a scene, and what tests that load the shipped scenes register too.
namespace rb {

/// Registers every component type by its data name. Safe to call more than once.
void RegisterGameComponents();

}  // namespace rb
