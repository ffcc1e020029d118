#include "game/menu/MenuButtonSettings.h"

#include "platform/json/JsonReader.h"

using namespace Engine;

void ReadJson(Json::ObjectReader& r, MenuButtonSettings& s) {
    r.Field("id", s.id);
    r.Field("hidden", s.hidden);
}

bool ParseMenuButtonSettings(const std::string& text, std::vector<MenuButtonSettings>& out) {
    auto doc = Json::Document::Parse(text, "[MenuButtonsManager] remote value");
    if (doc.ok() && doc.Root().IsNull()) {
        out.clear();
        return true;
    }
    std::vector<MenuButtonSettings> parsed;
    // Any fault re-applies the scene's defaults, so a half-read list is refused as a whole.
    Json::Outcome read = Json::Read(doc, parsed);
    if (!read || read.warnings > 0) return false;
    out = std::move(parsed);
    return true;
}
