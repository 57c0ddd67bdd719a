/*
 * Draws the pitch once, on the first frame; an object without an AudioSource is left alone.
 */
#include "arena/RandomPitch.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/system/Random.h"

namespace rb {

void RandomPitch::OnFirstFrame() {
  if (AudioSource* au = gameObject().GetComponent<AudioSource>()) au->pitch = GlobalRandom().Range(0.8f, 1.2f);
}

}  // namespace rb
