#pragma once

namespace rb {

/// Registers the component types of the menu module.
void RegisterMenuComponents();

}  // namespace rb
