#pragma once
// Puts the interface into an engine: its component types, its service, and the loaders that let
// data name sprites ("sprites/panel_rounded", "icons/gem") and animation clips
// ("animations/pop_in").
#include <string>

namespace rb {

class Engine;
class UiSystem;

/// Registers every interface component type by its data name.
void RegisterUiComponents();
/// Installs only the sprite and animation loaders for `assetsDir` (and the template pictures), for
/// tools and tests that load data naming pictures without running an interface.
void InstallUiAssets(const std::string& assetsDir);
/// Adds the interface service (UiSystem, with its EventSystem also a service) and installs the
/// sprite and animation loaders for `assetsDir`. Returns the service.
UiSystem& InstallUi(Engine& engine, const std::string& assetsDir);

}  // namespace rb
