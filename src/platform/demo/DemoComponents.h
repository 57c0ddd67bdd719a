#pragma once

namespace rb {

/// Registers DemoMover and DemoFollowCamera.
void RegisterDemoComponents();

}  // namespace rb
