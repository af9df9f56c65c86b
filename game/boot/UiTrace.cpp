/*
 * Gives the panel trace its words: a panel's name, and the texts found by walking the object tree
 * below a root. The walk is depth first, so an object's own texts come before those of its
 * children.
 */
#include "game/boot/UiTrace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace game {

const char* PanelName(PanelType type) {
    switch (type) {
        case PanelType::MainMenu:
            return "MainMenu";
        case PanelType::Finish:
            return "Finish";
        case PanelType::Search:
            return "Search";
        case PanelType::GamePlay:
            return "GamePlay";
        case PanelType::WorldRecord:
            return "WorldRecord";
        case PanelType::Empty:
            return "Empty";
    }
    // Reached only by a value outside the enumeration.
    return "Empty";
}

namespace {

void Collect(const engine::GameObject& object, std::vector<std::string>& out) {
    // Returning here drops the whole subtree, so the object's own flag is enough at each level;
    // the parents of the root are not looked at.
    if (!object.activeSelf()) return;
    // A title scaled to nothing (waiting for its entrance) shows nothing.
    const engine::Vector3 scale = object.transform()->localScale();
    // Zero width or height also hides the children, as they inherit the scale.
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    if (const engine::Text* text = object.GetComponent<engine::Text>(); text && text->enabled()) {
        std::string shown = text->supportRichText ? text->plainText() : text->text;
        if (!shown.empty()) out.push_back(std::move(shown));
    }
    if (const engine::TextMesh* mesh = object.GetComponent<engine::TextMesh>(); mesh && !mesh->text.empty()) {
        out.push_back(mesh->text);
    }
    const engine::Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) Collect(*t->GetChild(i)->gameObject(), out);
}

}  // namespace

std::vector<std::string> ShownTexts(const engine::GameObject& root) {
    std::vector<std::string> out;
    Collect(root, out);
    return out;
}

}  // namespace game
