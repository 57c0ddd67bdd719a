#pragma once
// Where the audio module's diagnostics go. The module stands alone (no engine core), so it keeps
// its own tiny sink; the engine points it at its log when it wraps the module.
#include <functional>
#include <string_view>

namespace rb {

enum class AudioMessageLevel { Warning, Error };

/// Receives each message of the audio module, already prefixed with nothing but its text.
using AudioMessageSink = std::function<void(AudioMessageLevel level, std::string_view message)>;

/// Sends the module's messages to `sink` (an empty sink restores the default: "[audio] ..." on
/// stderr) and returns the sink that was in place. Safe to call from any thread.
AudioMessageSink SetAudioMessageSink(AudioMessageSink sink);

/// Bad content or a device problem the game survives (a fallback follows).
void ReportAudioWarning(std::string_view message);

/// A call the module cannot honour (a stale source, a non-finite value); the call does nothing.
void ReportAudioMisuse(std::string_view message);

}  // namespace rb
