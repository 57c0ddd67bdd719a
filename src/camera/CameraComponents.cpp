/*
 * Enters seven component types in the shared registry, among them the menu's camera and the sound
 * listener as well as the match's own cameras.
 */
#include "camera/CameraComponents.h"

#include "camera/CameraCollider.h"
#include "camera/CameraController1.h"
#include "camera/CameraController2.h"
#include "camera/CameraListener.h"
#include "camera/FPSCounter.h"
#include "camera/MenuCamera.h"
#include "camera/SoundListener.h"
// Reflected references need their targets' full types.
#include "match/MainScript.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

namespace rb {

void RegisterCameraComponents() {
  ComponentRegistry& r = ComponentRegistry::Get();
  // A further camera component needs its own line here, with its header included above.
  r.Register<CameraController1>();
  r.Register<CameraController2>();
  r.Register<CameraCollider>();
  r.Register<FPSCounter>();
  r.Register<CameraListener>();
  r.Register<MenuCamera>();
  r.Register<SoundListener>();
}

}  // namespace rb
