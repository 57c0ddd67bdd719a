#pragma once
// Registers the match cameras' component types by name for scenes and templates.

namespace rb {

/// Makes CameraController1, CameraController2, CameraCollider, FPSCounter and CameraListener known
/// to data. Safe to call more than once.
void RegisterCameraComponents();

}  // namespace rb
