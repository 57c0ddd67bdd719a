#pragma once
// Every button press clicks: the interface names each control's sound, the audio service plays it.
namespace rb {

class Engine;

/// Routes the interface's press sounds to the audio service (nothing without either).
void InstallUiSounds(Engine& engine);

}  // namespace rb
