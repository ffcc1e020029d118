/*
 * Turns JSON record files into balloon content whose pictures are already loaded. Each
 * LoadResource first runs ReadRecord to get a JSON object, takes the folder from the record's
 * resource path, then fetches fields through the ContentFields helpers, which resolve names
 * against that folder. An unreadable record yields null, while a missing or wrongly typed field
 * only leaves an empty picture or list. The language records use the same helpers for their clips.
 */
#include "game/main/BalloonContent.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

namespace MainGame {

namespace ContentFields {

// Cuts at the last '/'. A path without one gives an empty folder, which makes ResolveName leave
// names unchanged.
std::string FolderOf(const std::string& resourcePath) {
    auto slash = resourcePath.rfind('/');
    return slash == std::string::npos ? std::string() : resourcePath.substr(0, slash);
}

std::string ResolveName(const std::string& folder, const std::string& name) {
    if (name.find('/') != std::string::npos || folder.empty()) return name;
    return folder + "/" + name;
}

namespace {
template <class T> std::shared_ptr<T> LoadNamed(const nlohmann::json& value, const std::string& folder) {
    // A number, null or object in place of a name counts as no resource, since get<std::string>
    // would throw on it.
    if (!value.is_string()) return nullptr;
    return Engine::Resources::Load<T>(ResolveName(folder, value.get<std::string>()));
}
// Entries that are not strings or fail to load are left out, so later ones move up: of three names
// with the second missing, the third ends up at index 1.
template <class T> std::vector<std::shared_ptr<T>> LoadList(const nlohmann::json& record, const char* field, const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    auto it = record.find(field);
    if (it == record.end() || !it->is_array()) return out;
    for (auto& v : *it)
        if (auto r = LoadNamed<T>(v, folder)) out.push_back(std::move(r));
    return out;
}
}  // namespace

SpriteRef Sprite(const nlohmann::json& record, const char* field, const std::string& folder) {
    auto it = record.find(field);
    return it == record.end() ? nullptr : LoadNamed<Engine::Sprite>(*it, folder);
}
std::vector<SpriteRef> Sprites(const nlohmann::json& record, const char* field, const std::string& folder) {
    return LoadList<Engine::Sprite>(record, field, folder);
}
ClipRef Clip(const nlohmann::json& record, const char* field, const std::string& folder) {
    auto it = record.find(field);
    return it == record.end() ? nullptr : LoadNamed<Engine::AudioClip>(*it, folder);
}
std::vector<ClipRef> Clips(const nlohmann::json& record, const char* field, const std::string& folder) {
    return LoadList<Engine::AudioClip>(record, field, folder);
}

bool ReadRecord(const std::string& path, const std::string& file, nlohmann::json& out) {
    std::ifstream in(file);
    // With exceptions off, malformed text or a file that cannot be opened comes back as a
    // discarded value, so both end in the warning below. A valid array is refused too, because
    // fields are looked up by name.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        Engine::Log::Warning("[Content] the record '" + path + "' is not a JSON object");
        return false;
    }
    return true;
}

}  // namespace ContentFields

std::shared_ptr<SO_BalloonFace> SO_BalloonFace::LoadResource(const std::string& path, const std::string& file) {
    nlohmann::json j;
    if (!ContentFields::ReadRecord(path, file, j)) return nullptr;
    const std::string folder = ContentFields::FolderOf(path);
    auto r = std::make_shared<SO_BalloonFace>();
    r->balloonSprite = ContentFields::Sprite(j, "balloonSprite", folder);
    r->animationFace1 = ContentFields::Sprite(j, "animationFace1", folder);
    r->animationFace2 = ContentFields::Sprite(j, "animationFace2", folder);
    return r;
}

std::shared_ptr<SO_BalloonNumber> SO_BalloonNumber::LoadResource(const std::string& path, const std::string& file) {
    nlohmann::json j;
    if (!ContentFields::ReadRecord(path, file, j)) return nullptr;
    auto r = std::make_shared<SO_BalloonNumber>();
    r->sprites = ContentFields::Sprites(j, "sprites", ContentFields::FolderOf(path));
    return r;
}

std::shared_ptr<SO_BalloonShape> SO_BalloonShape::LoadResource(const std::string& path, const std::string& file) {
    nlohmann::json j;
    if (!ContentFields::ReadRecord(path, file, j)) return nullptr;
    auto r = std::make_shared<SO_BalloonShape>();
    r->sprites = ContentFields::Sprites(j, "sprites", ContentFields::FolderOf(path));
    return r;
}

}  // namespace MainGame
