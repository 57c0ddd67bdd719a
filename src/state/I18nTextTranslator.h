#pragma once
// Translates a text label placed in a scene: on its first frame the label's text becomes the
// translation of TextId (or of the label's own text when TextId is empty). A key the table lacks
// leaves the label as it is, so its own text serves as the untranslated fallback.
//
// The label is the first other component on the same object with a reflected text field named
// "text", whatever the interface toolkit calls its label class.
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class I18nTextTranslator : public Component {
 public:
  static constexpr const char* kTypeName = "I18nTextTranslator";

  void OnFirstFrame() override;

  /// The key to translate; empty means the label's own text is the key.
  std::string TextId;

  static void Reflect(Fields<I18nTextTranslator>& f) { f("TextId", &I18nTextTranslator::TextId); }

 private:
  /// The label's text field, or null when the object has no label.
  std::string* FindLabelText() const;
};

}  // namespace rb
