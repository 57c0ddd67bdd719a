/*
 * Replaces a label's text once, on the first frame, by writing straight through the reflected
 * field of a sibling component.
 */
#include "state/I18nTextTranslator.h"

#include "state/I18n.h"

namespace rb {

void I18nTextTranslator::OnFirstFrame() {
  std::string* text = FindLabelText();
  if (TextId.empty() && text) TextId = *text;
  if (!text) return;
  if (const std::string* translated = I18n::Find(TextId)) {
    if (*text != *translated) *text = *translated;  // labels are rewritten only when they change
  }
}

std::string* I18nTextTranslator::FindLabelText() const {
  for (const auto& c : gameObject().Components()) {
    if (c.get() == this) continue;
    const ComponentType& type = c->Type();
    if (!type.fields) continue;
    const FieldInfo* field = type.fields->Find("text");
    // The field comes back untyped, so this exact type check is what makes the cast below valid.
    if (field && field->type == &TypeOf<std::string>()) {
      return static_cast<std::string*>(field->access(type.FieldOwner(*c)));
    }
  }
  return nullptr;
}

}  // namespace rb
