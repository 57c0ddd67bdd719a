#pragma once
// The display's animated labels: a counter plays its bump again when its text changes, a streak
// or notification label each time it is written.
#include <string_view>

namespace rb {

class Text;

/// Starts the label's animation over when the label is shown (its object active, the label
/// enabled) and has an animator. Nothing for an empty label.
void ReplayLabelAnimation(Text* label);
/// Writes `text` when it differs and then replays the animation; true when the text changed.
bool WriteCounterLabel(Text* label, std::string_view text);

}  // namespace rb
