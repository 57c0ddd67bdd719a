/*
 * Pure functions that turn a stored setting into its next value or its button text; they keep no
 * state, so the caller has to store what they return.
 */
#include "ui/menu/SettingRules.h"

namespace rb {

int Flip(int value) { return value == 0 ? 1 : 0; }

int Cycle3(int value) {
  // Without this check a stored 7 would become 2, since (7 + 1) % 3 is 2.
  if (value < 0 || value > 2) return value;
  return (value + 1) % 3;
}

std::string GraphicLabel(int v) { return v == 0 ? "GRAPHICS : HIGH" : "GRAPHICS : LOW"; }

std::string JoystickLabel(int v) {
  if (v == 0) return "JOYSTICK : DYNAMIC";
  if (v == 1) return "JOYSTICK : FIXED";
  return "JOYSTICK : FLOAT";
}

std::string CameraLabel(int v) {
  switch (v) {
    case 0: return "CAMERA SPEED : 1.0";
    case 1: return "CAMERA SPEED : 1.5";
    case 2: return "CAMERA SPEED : 0.5";
    default: return {};
  }
}

std::string AutoAllyLabel(int v) { return v != 0 ? "AUTO ALLIES : ON" : "AUTO ALLIES : OFF"; }
std::string AutoAttackerLabel(int v) { return v != 0 ? "\"AUTO-SLASH\"" : "MANUAL"; }
// Blood, dismemberment and automatic grabbing store "off" as 1, the reverse of automatic allies,
// so 0 reads as ON here.
std::string BloodLabel(int v) { return v != 0 ? "BLOOD : OFF" : "BLOOD : ON"; }
std::string DismemberLabel(int v) { return v != 0 ? "DISMEMBER : OFF" : "DISMEMBER : ON"; }
std::string AutoGrabLabel(int v) { return v != 0 ? "AUTO GRAB : OFF" : "AUTO GRAB : ON"; }

SoundSwitches MuteAudioPressed(SoundSwitches s) {
  // The incoming musicMute is ignored: music muted on its own comes back too when sound is
  // switched on again.
  const int muted = 1 - s.audioMute;
  return {muted, muted};
}

SoundSwitches Normalised(SoundSwitches s) {
  if (s.audioMute == 1) s.musicMute = 1;
  return s;
}

bool RateButtonUsable(int feedbackSent) { return feedbackSent <= 10; }

}  // namespace rb
