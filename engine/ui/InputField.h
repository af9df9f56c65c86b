#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine {

// An editable line of text. The text is mirrored into textComponent; the placeholder shows
// while the text is empty. onValueChanged follows every change, onEndEdit the end of an edit.
class InputField : public Selectable {
    ENGINE_COMPONENT(InputField)

public:
    InputField() = default;
    InputField(const InputField&) = default;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (counted in characters, not bytes)
    bool readOnly = false;

    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and raises onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // Ends an edit: raises onEndEdit with the current text.
    void EndEdit();

    void Describe(FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    // True when the text changed.
    bool Store(std::string_view text);
    void UpdateDisplay();

    std::string text_;
};

}  // namespace engine
