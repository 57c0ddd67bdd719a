/*
 * Sets a hook on the interface's event system that loads the clip at the path a press names and
 * plays it as a one-shot.
 */
#include "app/UiSounds.h"

#include <string>

#include "platform/audio/AudioEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace rb {

void InstallUiSounds(Engine& engine) {
  UiSystem* ui = UiSystem::Of(engine);
  if (!ui) return;
  // The mutable capture keeps one source across presses; the engine is held by reference, so it
  // must outlive the hook.
  ui->Events().SetPressSoundHook([&engine, source = SourceId{}](const std::string& path) mutable {
    AudioEngine* audio = AudioEngine::Of(engine);
    if (!audio) return;
    std::string error;
    const ClipPtr clip = audio->LoadClip(path, error);
    if (!clip) {
      LogWarning("ui", error);
      return;
    }
    AudioSystem& sound = audio->System();
    if (!sound.IsValid(source)) {
      // Menus click while the game is paused too.
      source = sound.CreateSource();
      sound.SetIgnoreListenerPause(source, true);
    }
    sound.PlayOneShot(source, clip);
  });
}

}  // namespace rb
