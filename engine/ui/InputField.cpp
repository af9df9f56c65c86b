/*
 * Keeps one string, cut to a character limit, and mirrors it into the linked text and placeholder.
 * Both setters go through Store, which reports whether the held text changed and so decides if
 * onValueChanged is raised.
 */
#include "engine/ui/InputField.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

namespace {

// The first `limit` characters of UTF-8 text.
std::string_view CutToCharacters(std::string_view text, int limit) {
    if (limit <= 0) return text;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so a cut never
        // splits one: with limit 2, "aéb" (4 bytes) is cut at index 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) continue;
        if (count == limit) return text.substr(0, i);
        ++count;
    }
    return text;
}

}  // namespace

bool InputField::Store(std::string_view text) {
    const std::string_view cut = CutToCharacters(text, characterLimit);
    // Compared after the cut: with limit 3 and "abc" held, "abcd" is no change.
    if (cut == text_) return false;
    text_ = std::string(cut);
    UpdateDisplay();
    return true;
}

void InputField::SetText(std::string_view text) {
    if (Store(text)) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Store(text);
}

void InputField::EndEdit() {
    onEndEdit.Invoke(text_);
}

void InputField::UpdateDisplay() {
    if (Text* shown = textComponent.get()) shown->text = text_;
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::OnEnable() {
    UpdateDisplay();
}

void InputField::Describe(FieldVisitor& v) {
    Selectable::Describe(v);
    v.Field("text", text_);
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("characterLimit", characterLimit);
    v.Field("readOnly", readOnly);
    v.Field("onValueChanged", onValueChanged);
    v.Field("onEndEdit", onEndEdit);
    // The cut waits until characterLimit has been visited too, since it comes after the text.
    text_ = std::string(CutToCharacters(text_, characterLimit));
}

}  // namespace engine
