#include "game/menu/MenuButtonSettings.h"
#include <nlohmann/json.hpp>

bool ParseMenuButtonSettings(const std::string& text, std::vector<MenuButtonSettings>& out) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return false;
    if (json.is_null()) {
        out.clear();
        return true;
    }
    if (!json.is_array()) return false;
    std::vector<MenuButtonSettings> parsed;
    for (const auto& item : json) {
        if (!item.is_object()) return false;
        MenuButtonSettings s;
        if (auto id = item.find("id"); id != item.end()) {
            if (!id->is_string()) return false;
            s.id = id->get<std::string>();
        }
        if (auto hidden = item.find("hidden"); hidden != item.end()) {
            if (!hidden->is_boolean()) return false;
            s.hidden = hidden->get<bool>();
        }
        parsed.push_back(std::move(s));
    }
    out = std::move(parsed);
    return true;
}
