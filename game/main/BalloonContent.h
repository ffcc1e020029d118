#pragma once
// Balloon content records, one JSON file each in a mode's folder. Pictures are named by
// resource path; a bare name is taken from the record's own folder.
//   SO_BalloonFace:   {"balloonSprite": "...", "animationFace1": "...", "animationFace2": "..."}
//   SO_BalloonNumber: {"sprites": ["...", ...]}     SO_BalloonShape: the same
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class Sprite;
class AudioClip;
}  // namespace Engine

namespace MainGame {

using SpriteRef = std::shared_ptr<Engine::Sprite>;
using ClipRef = std::shared_ptr<Engine::AudioClip>;

struct SO_BalloonFace {
    static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".json"};
    static std::shared_ptr<SO_BalloonFace> LoadResource(const std::string& path, const std::string& file);
    SpriteRef balloonSprite;
    SpriteRef animationFace1;
    SpriteRef animationFace2;
};

struct SO_BalloonNumber {
    static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".json"};
    static std::shared_ptr<SO_BalloonNumber> LoadResource(const std::string& path, const std::string& file);
    std::vector<SpriteRef> sprites;
};

struct SO_BalloonShape {
    static constexpr std::string_view RESOURCE_EXTENSIONS[] = {".json"};
    static std::shared_ptr<SO_BalloonShape> LoadResource(const std::string& path, const std::string& file);
    std::vector<SpriteRef> sprites;
};

// Reading pictures and clips named in a record.
namespace ContentFields {
// The folder part of a resource path ("a/b/c" -> "a/b").
std::string FolderOf(const std::string& resourcePath);
// Resource path of a name in a record: as written when it holds a '/', else in `folder`.
std::string ResolveName(const std::string& folder, const std::string& name);
SpriteRef Sprite(const nlohmann::json& record, const char* field, const std::string& folder);
std::vector<SpriteRef> Sprites(const nlohmann::json& record, const char* field, const std::string& folder);
ClipRef Clip(const nlohmann::json& record, const char* field, const std::string& folder);
std::vector<ClipRef> Clips(const nlohmann::json& record, const char* field, const std::string& folder);
// Parses a record file; null (with a warning naming it) when it is not a JSON object.
bool ReadRecord(const std::string& path, const std::string& file, nlohmann::json& out);
}  // namespace ContentFields

}  // namespace MainGame
