#pragma once
// One entry of the menu's button settings: which mode button (by object name) and whether it is
// hidden. The remote value is a JSON array of these objects; other keys are ignored.
#include <string>
#include <vector>

namespace Engine::Json {
class ObjectReader;
}

struct MenuButtonSettings {
    std::string id;
    bool hidden = false;
};

void ReadJson(Engine::Json::ObjectReader& r, MenuButtonSettings& s);

// Reads a JSON array of settings. False (and `out` untouched) when the text is not JSON, not an
// array, or a member has the wrong type (each such member is warned about); a JSON null reads
// as an empty list.
bool ParseMenuButtonSettings(const std::string& text, std::vector<MenuButtonSettings>& out);
