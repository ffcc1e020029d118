#pragma once
// The parental panel in the kit's look, on a popup of its own: title, a word for parents, the
// links (more games, web site, privacy policy, rating), the privacy notice with its link, the
// social pages, the settings a parent expects (language, music, sound effects) and, in a kiosk
// run, the way out of kiosk mode. The card grows with its texts, which change length with the
// language.
#include <array>
#include <string>

#include "parental/ParentalSettings.h"
#include "platform/ui/Builder.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Quillfen {

class OpenHyperlinks;
class ParentalPanel;
class Popup;
class SoundSwitch;

struct ParentalPanelDef {
    std::string name = "ParentalPanel";  // the popup's object
    Engine::Transform* parent = nullptr;
    int sortingOrder = 1000;
    Engine::UI::CanvasScaler scaler{};
    ParentalLinks links{};
    float cardWidth = 1000;
    std::string screenName = "parental_panel_screen";
};

struct ParentalPanelParts {
    Engine::Canvas* canvas = nullptr;
    Engine::GameObject* card = nullptr;
    Popup* popup = nullptr;
    ParentalPanel* panel = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::Button* moreGames = nullptr;
    Engine::Button* website = nullptr;
    Engine::Button* privacy = nullptr;
    Engine::Button* rate = nullptr;
    std::array<Engine::Button*, 4> social{};  // in SocialMediaNetwork order
    Engine::Text* notice = nullptr;
    OpenHyperlinks* noticeLinks = nullptr;
    SoundSwitch* music = nullptr;
    SoundSwitch* effects = nullptr;
    Engine::Button* previousLanguage = nullptr;
    Engine::Button* nextLanguage = nullptr;
    Engine::Button* kioskOff = nullptr;  // only when built in kiosk mode
};

ParentalPanelParts BuildParentalPanel(const ParentalPanelDef& def);

}  // namespace Quillfen
