/*
 * Builds resource paths from a language's name and loads spoken clips from them, with the English
 * folder as second choice. The language is asked for on each call, so a change of language takes
 * effect at the next lookup.
 */
#include "game/main/LocalizedVoices.h"

#include "localization/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/device/Application.h"
#include "platform/resources/Resources.h"

using namespace Engine;

namespace MainGame::LocalizedVoices {

namespace {
std::string Folder(SystemLanguage language) { return "LocalizedAudios/" + ToString(language) + "/"; }
}  // namespace

SystemLanguage CurrentLanguage() {
    if (auto* l = Quillfen::Localization::Instance.Get()) return l->language();
    return Application::systemLanguage();
}

std::vector<ClipRef> Group(const std::string& group) {
    auto clips = Resources::LoadAll<AudioClip>(Folder(CurrentLanguage()) + group);
    // English replaces the group as a whole: a single clip in the language's own folder is enough
    // to keep it out.
    if (clips.empty()) clips = Resources::LoadAll<AudioClip>(Folder(SystemLanguage::English) + group);
    return clips;
}

ClipRef Clip(const std::string& key) {
    const std::string own = Folder(CurrentLanguage()) + key;
    if (Resources::ResolveFor<AudioClip>(own)) return Resources::Load<AudioClip>(own);
    const std::string english = Folder(SystemLanguage::English) + key;
    return Resources::ResolveFor<AudioClip>(english) ? Resources::Load<AudioClip>(english) : nullptr;
}

}  // namespace MainGame::LocalizedVoices
