/*
 * Edits one line of UTF-8 text by decoding it to code points, changing that copy and encoding it
 * back through SetChars. Selection by the event system starts an edit in OnSelect, OnFrame then
 * feeds it keys, and EndEdit closes it from deselection, Escape or a direct deactivation. The
 * caret and anchor are code point indices shared by typing, pointer handling and drawing; they are
 * equal when nothing is selected. BeforeLayout copies the text to the label, whose caret positions
 * are then used for hit testing and for drawing the selection or caret.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiMatrix.h"
#include "platform/ui/UiSystem.h"
#include "platform/core/Utf8.h"

namespace rb {
namespace {

// Held keys repeat after this delay, at this interval (seconds).
constexpr float kRepeatDelay = 0.45f;
constexpr float kRepeatInterval = 0.04f;
constexpr char32_t kMaskCharacter = 0x2022;  // bullet

std::string Encode(const std::u32string& chars) {
  std::string out;
  for (const char32_t c : chars) out += EncodeUtf8(c);
  return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

std::u32string InputField::Chars() const { return DecodeUtf8(text); }

void InputField::SetChars(const std::u32string& chars, bool notify) {
  const std::string updated = Encode(chars);
  // Comparing first lets callers pass an unchanged string freely: no event fires. The new text is
  // stored before listeners run, so they can read the field itself.
  if (updated == text) return;
  text = updated;
  if (notify) onValueChanged.Invoke(text);
}

// Requires 0 <= at <= chars.size(), because the Name case reads the neighbours on both sides of
// at. For DecimalNumber, "1.5" refuses a second '.', and '-' is taken just at index 0 when there
// is none yet.
bool InputField::Accepts(char32_t c, int at, const std::u32string& chars) const {
  if (c < 0x20 || c == 0x7F || c == kReplacementCharacter) return false;
  switch (contentType) {
    case InputContentType::Standard:
    case InputContentType::Password:
      return true;
    case InputContentType::IntegerNumber:
      return IsDigit(c) || (c == U'-' && at == 0 && chars.find(U'-') == std::u32string::npos);
    case InputContentType::DecimalNumber:
      return IsDigit(c) || (c == U'-' && at == 0 && chars.find(U'-') == std::u32string::npos) ||
             (c == U'.' && chars.find(U'.') == std::u32string::npos);
    case InputContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case InputContentType::Name: {
      if (c == U' ') {
        // No leading space and no two in a row.
        return at > 0 && chars[static_cast<std::size_t>(at) - 1] != U' ' &&
               (static_cast<std::size_t>(at) >= chars.size() || chars[static_cast<std::size_t>(at)] != U' ');
      }
      return IsAsciiLetter(c) || IsDigit(c) || c > 0x7F || c == U'-' || c == U'\'' || c == U'_';
    }
  }
  return false;
}

void InputField::SetText(std::string_view value) {
  std::u32string chars = DecodeUtf8(value);
  // Cuts code points rather than bytes, so no character is split: a limit of 3 turns "héllo" into
  // "hél". The content type filter is not applied to text set this way.
  if (characterLimit > 0 && chars.size() > static_cast<std::size_t>(characterLimit)) chars.resize(static_cast<std::size_t>(characterLimit));
  SetChars(chars, false);
  caret_ = anchor_ = static_cast<int>(chars.size());
}

void InputField::SelectAll() {
  anchor_ = 0;
  caret_ = static_cast<int>(Chars().size());
}

// Edits the caller's copy but moves the member caret and anchor, so the caller must store the copy
// with SetChars afterwards. With an empty selection nothing changes.
void InputField::DeleteSelection(std::u32string& chars) {
  const int lo = std::min(caret_, anchor_);
  const int hi = std::max(caret_, anchor_);
  if (hi > lo) chars.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
  caret_ = anchor_ = lo;
}

void InputField::Insert(std::u32string_view typed) {
  if (readOnly) return;
  std::u32string chars = Chars();
  const std::u32string before = chars;
  bool any = false;
  for (const char32_t c : typed) {
    if (!any) {
      // Typing over a selection replaces it, even when nothing typed is accepted.
      DeleteSelection(chars);
      any = true;
    }
    if (characterLimit > 0 && chars.size() >= static_cast<std::size_t>(characterLimit)) break;
    if (!Accepts(c, caret_, chars)) continue;
    chars.insert(static_cast<std::size_t>(caret_), 1, c);
    ++caret_;
  }
  anchor_ = caret_;
  // Compares with the text from before the selection was removed, so replacing a selection with
  // the same characters raises no event.
  if (chars != before) SetChars(chars, true);
}

void InputField::ActivateInputField() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Events().SetSelected(this);
}

void InputField::DeactivateInputField() {
  UiSystem* ui = UiSystem::Of(engine());
  if (ui && ui->Events().Selected() == this) ui->Events().SetSelected(nullptr);
  else if (focused_) EndEdit(false);
}

void InputField::OnSelect() {
  // The focused_ test keeps a repeated selection from overwriting original_, which Escape needs as
  // it was when the edit began.
  if (focused_ || readOnly || !IsUsable()) return;
  focused_ = true;
  original_ = text;
  caret_ = anchor_ = static_cast<int>(Chars().size());
  blink_ = 0.0f;
}

void InputField::OnDeselect() {
  if (focused_) EndEdit(false);
}

void InputField::EndEdit(bool restore) {
  // Restoring comes first so the end-of-edit listeners receive the final text; it raises no
  // onValueChanged. Clearing focused_ before they run keeps a listener that deactivates the field
  // from ending the edit twice.
  if (restore) SetText(original_);
  focused_ = false;
  repeatKey_ = Key::Unknown;
  onEndEdit.Invoke(text);
  RunUiCalls(onEndEditCalls, *this);
}

// Picks the caret stop nearest in x, including the one after the last character; a tie goes to the
// lower index. Without a label, its rectangle or an invertible position, it falls back to the end
// of the text.
int InputField::IndexAt(Vec2 canvasPoint) {
  const int count = static_cast<int>(Chars().size());
  Text* label = textComponent.Get();
  RectTransform* rt = label ? label->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rt) return count;
  const std::optional<Vec2> local = rt->CanvasToLocal(canvasPoint);
  if (!local) return count;
  int best = 0;
  float bestDistance = INFINITY;
  for (int i = 0; i <= count; ++i) {
    const float d = std::fabs(label->CaretPosition(static_cast<std::size_t>(i)).x - local->x);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void InputField::OnPointerDown(const PointerEvent& e) {
  // The base handler runs first because the press itself may start the edit, and OnSelect puts the
  // caret at the end; the pointer position must win over that.
  Selectable::OnPointerDown(e);
  if (!focused_) return;
  caret_ = anchor_ = IndexAt(e.position);
  blink_ = 0.0f;
}

void InputField::OnDrag(const PointerEvent& e) {
  if (!focused_) return;
  // Only the caret moves; the anchor stays where the press left it, which forms the selection.
  caret_ = IndexAt(e.position);
  blink_ = 0.0f;
}

// True on the press itself, then at intervals while the key is held. One key and one timer are
// shared, so pressing another key takes the repeat over from the first.
bool InputField::Repeats(const InputState& input, Key key) {
  if (input.GetKeyDown(key)) {
    repeatKey_ = key;
    repeatTimer_ = kRepeatDelay;
    return true;
  }
  if (repeatKey_ != key || !input.GetKey(key)) return false;
  repeatTimer_ -= engine().time().UnscaledDeltaTime();
  if (repeatTimer_ > 0.0f) return false;
  // Adds to the timer instead of resetting it, so the overshoot counts: at 0.01 s left, a 0.016 s
  // frame gives -0.006, and the next wait is 0.034 s.
  repeatTimer_ += kRepeatInterval;
  return true;
}

void InputField::HandleKeys(const InputState& input) {
  const bool ctrl = input.GetKey(Key::LeftCtrl) || input.GetKey(Key::RightCtrl);
  const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
  if (repeatKey_ != Key::Unknown && !input.GetKey(repeatKey_)) repeatKey_ = Key::Unknown;
  if (input.GetKeyDown(Key::Enter)) {
    onSubmit.Invoke(text);
    DeactivateInputField();
    return;
  }
  if (input.GetKeyDown(Key::Escape)) {
    UiSystem* ui = UiSystem::Of(engine());
    // Ends the edit with the old text before deselecting; OnDeselect then finds focused_ false and
    // does not end it again.
    EndEdit(true);
    if (ui && ui->Events().Selected() == this) ui->Events().SetSelected(nullptr);
    return;
  }
  if (ctrl && input.GetKeyDown(Key::A)) SelectAll();
  // Text arriving while Ctrl is held is dropped, so Ctrl+A selects without also typing over the
  // selection.
  if (!input.TextInput().empty() && !ctrl) Insert(DecodeUtf8(input.TextInput()));
  const int count = static_cast<int>(Chars().size());
  if (!readOnly && Repeats(input, Key::Backspace)) {
    std::u32string chars = Chars();
    if (caret_ != anchor_) DeleteSelection(chars);
    else if (caret_ > 0) {
      chars.erase(static_cast<std::size_t>(caret_) - 1, 1);
      caret_ = anchor_ = caret_ - 1;
    }
    SetChars(chars, true);
  }
  if (!readOnly && Repeats(input, Key::Delete)) {
    std::u32string chars = Chars();
    if (caret_ != anchor_) DeleteSelection(chars);
    else if (caret_ < static_cast<int>(chars.size())) chars.erase(static_cast<std::size_t>(caret_), 1);
    SetChars(chars, true);
  }
  auto moveTo = [&](int to) {
    // Clamps against the current length, since Backspace or Delete may have shortened the text
    // after count was taken. Without Shift the anchor follows, which clears the selection.
    caret_ = std::clamp(to, 0, static_cast<int>(Chars().size()));
    if (!shift) anchor_ = caret_;
    blink_ = 0.0f;
  };
  if (Repeats(input, Key::Left)) {
    // Without Shift, an arrow collapses a selection to its edge instead of stepping: with anchor 2
    // and caret 6, Left goes to 2 and Right to 6.
    if (!shift && caret_ != anchor_) moveTo(std::min(caret_, anchor_));
    else moveTo(caret_ - 1);
  }
  if (Repeats(input, Key::Right)) {
    if (!shift && caret_ != anchor_) moveTo(std::max(caret_, anchor_));
    else moveTo(caret_ + 1);
  }
  if (input.GetKeyDown(Key::Home)) moveTo(0);
  if (input.GetKeyDown(Key::End)) moveTo(count);
}

void InputField::OnFrame() {
  Selectable::OnFrame();
  if (!focused_) return;
  if (!IsUsable()) {
    DeactivateInputField();
    return;
  }
  blink_ += engine().time().UnscaledDeltaTime();
  if (const InputState* input = engine().Service<InputState>()) HandleKeys(*input);
}

void InputField::BeforeLayout() {
  const int count = static_cast<int>(Chars().size());
  // The text field is public and can be replaced directly, leaving old indices past its end; they
  // are brought back in range before anything is drawn.
  caret_ = std::clamp(caret_, 0, count);
  anchor_ = std::clamp(anchor_, 0, count);
  if (Text* label = textComponent.Get()) {
    label->richText = false;
    // One bullet per code point keeps label indices equal to text indices, so caret placement and
    // hit testing work for passwords too.
    label->SetText(contentType == InputContentType::Password ? Encode(std::u32string(static_cast<std::size_t>(count), kMaskCharacter))
                                                             : text);
  }
  if (Graphic* hint = placeholder.Get(); hint && hint->Enabled() != text.empty()) hint->SetEnabled(text.empty());
}

void InputField::DrawOverChildren(UiDrawContext& context) {
  Text* label = textComponent.Get();
  RectTransform* labelRect = label ? label->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!focused_ || !labelRect) return;
  const std::optional<glm::mat3> toField = uimath::Inverse(context.Node().toCanvas);
  if (!toField) return;
  // Maps label space to the canvas and then into this field's space, where the rectangles are
  // drawn, so the caret follows a label that is offset or scaled inside the field.
  const glm::mat3 m = *toField * labelRect->LocalToCanvas();
  const FontMetrics& metrics = label->Atlas().Metrics();
  const float size = label->ShownFontSize() > 0.0f ? label->ShownFontSize() : label->fontSize;
  auto span = [&](float x0, float x1) {
    const float baseline = label->CaretPosition(0).y;
    const UiRect r{{x0, baseline + metrics.descent * size}, {x1, baseline + metrics.ascent * size}};
    return uimath::Bounds(m, r);
  };
  const UiTexture white = context.Textures().White(context.World());
  if (caret_ != anchor_) {
    const float a = label->CaretPosition(static_cast<std::size_t>(std::min(caret_, anchor_))).x;
    const float b = label->CaretPosition(static_cast<std::size_t>(std::max(caret_, anchor_))).x;
    Color c = selectionColor;
    c.a *= context.Alpha();
    context.AddRect(span(a, b), white, c);
    return;
  }
  // Lit for the first half of each cycle: at 0.85 blinks per second, about 0.59 s on and 0.59 s
  // off. Moving the caret zeroes blink_, so it shows at once in its new place.
  const bool on = caretBlinkRate <= 0.0f || std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f;
  if (!on) return;
  const float x = label->CaretPosition(static_cast<std::size_t>(caret_)).x;
  Color c = caretColor;
  c.a *= context.Alpha();
  // Centred on the caret stop: x = 40 with width 3 spans 38.5 to 41.5 in label space.
  context.AddRect(span(x - caretWidth * 0.5f, x + caretWidth * 0.5f), white, c);
}

}  // namespace rb
