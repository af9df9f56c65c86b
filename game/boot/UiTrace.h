#pragma once

#include "game/common/RaceServices.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The panel's name as the trace prints it ("MainMenu" … "Empty").
const char* PanelName(PanelType type);
// The texts shown under `root`: every active UI text and 3-D text with something in it, markup
// removed, in hierarchy order. A panel's own fade is not looked at, so a panel about to be hidden
// still lists what it showed.
std::vector<std::string> ShownTexts(const engine::GameObject& root);

}  // namespace game
