#pragma once
// The settings' button labels and what a press does to each value: flips between 0 and 1 (any
// other value flips to 0) and cycles of three (values outside them are left alone).
#include <string>

namespace rb {

/// 0 ↔ 1; anything else becomes 0.
int Flip(int value);
/// 0 → 1 → 2 → 0; values outside 0 to 2 stay.
int Cycle3(int value);

std::string GraphicLabel(int graphicSetting);
std::string JoystickLabel(int joystickSetting);
/// Empty for a value outside 0 to 2 (the label keeps its text).
std::string CameraLabel(int cameraSetting);
std::string AutoAllyLabel(int autoAddAlly);
std::string AutoAttackerLabel(int autoAttacker);
std::string BloodLabel(int bloodSetting);
std::string DismemberLabel(int dismemberSetting);
std::string AutoGrabLabel(int autoGrabSetting);

/// The sound switches after a press of the all-sound button.
struct SoundSwitches {
  int audioMute = 0;
  int musicMute = 0;
};
SoundSwitches MuteAudioPressed(SoundSwitches s);
/// With all sound off, music is off too and its button blocked.
SoundSwitches Normalised(SoundSwitches s);

/// The rate button stays usable through the tenth prompt.
bool RateButtonUsable(int feedbackSent);

}  // namespace rb
