#pragma once
// A one-line text entry: a press puts the caret under the pointer (a drag selects), typed text
// arrives through the input state's text input (the window's text events), Backspace, Delete,
// the arrows (with Shift to select), Home, End and Ctrl+A edit it, Enter ends the edit and
// Escape ends it restoring the text it had. The character limit counts characters (code
// points); the content type filters what may be typed. While it is being edited it draws the
// selection and a blinking caret over its text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCall.h"
#include "platform/ui/UiEvent.h"

namespace rb {


class InputState;

class InputField : public Selectable {
 public:
  static constexpr const char* kTypeName = "InputField";

  std::string text;
  /// Most characters the text may hold (0: no limit).
  int characterLimit = 0;
  InputContentType contentType = InputContentType::Standard;
  bool readOnly = false;
  /// The label that shows the text, and the hint shown while it is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Color caretColor{0.12f, 0.12f, 0.16f, 1.0f};
  /// Caret width, canvas units.
  float caretWidth = 3.0f;
  /// Caret blinks per second (0: steady).
  float caretBlinkRate = 0.85f;
  Color selectionColor{0.4f, 0.65f, 1.0f, 0.4f};
  /// Calls made when an edit ends.
  std::vector<UiCall> onEndEditCalls;

  /// Code listeners: the text changed by typing; an edit ended (Enter, Escape, focus lost);
  /// Enter was pressed.
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSubmit;

  /// Replaces the text (cut to the limit; no listener is told); the caret goes to its end.
  void SetText(std::string_view value);
  /// True while it is being edited.
  bool IsFocused() const { return focused_; }
  /// Starts editing (selects it) / ends the edit.
  void ActivateInputField();
  void DeactivateInputField();
  /// Caret and selection anchor, as indices of characters (code points); the selection runs
  /// between them.
  int CaretPosition() const { return caret_; }
  int SelectionAnchor() const { return anchor_; }
  /// Selects the whole text.
  void SelectAll();
  /// True when `c` may be typed at character index `at` of `chars` (the text being edited). Never
  /// a control character nor U+FFFD, which only stands for bytes that were not valid UTF-8.
  bool Accepts(char32_t c, int at, const std::u32string& chars) const;

  bool TakesTextInput() const override { return !readOnly; }
  bool TakesDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnFrame() override;
  void BeforeLayout() override;
  bool DrawsOverChildren() const override { return focused_; }
  void DrawOverChildren(UiDrawContext& context) override;

  static void Reflect(Fields<InputField>& f) {
    f.Inherit<Selectable>();
    f("text", &InputField::text)("characterLimit", &InputField::characterLimit)("contentType", &InputField::contentType)(
        "readOnly", &InputField::readOnly)("textComponent", &InputField::textComponent)(
        "placeholder", &InputField::placeholder)("caretColor", &InputField::caretColor)(
        "caretWidth", &InputField::caretWidth)("caretBlinkRate", &InputField::caretBlinkRate)(
        "selectionColor", &InputField::selectionColor)("onEndEditCalls", &InputField::onEndEditCalls);
  }

 private:
  std::u32string Chars() const;
  void SetChars(const std::u32string& chars, bool notify);
  void Insert(std::u32string_view typed);
  void DeleteSelection(std::u32string& chars);
  void EndEdit(bool restore);
  int IndexAt(Vec2 canvasPoint);
  void HandleKeys(const InputState& input);
  bool Repeats(const InputState& input, Key key);

  bool focused_ = false;
  int caret_ = 0;
  int anchor_ = 0;
  float blink_ = 0.0f;
  std::string original_;
  Key repeatKey_ = Key::Unknown;
  float repeatTimer_ = 0.0f;
};

}  // namespace rb
