#pragma once
// Spoken clips of the current language by folder, for the clips no language record names
// (the scene's voices of some modes, the spoken names of every mode button). A language that
// lacks them speaks English.
#include <string>
#include <vector>

#include "game/main/BalloonContent.h"
#include "platform/device/SystemLanguage.h"

namespace MainGame::LocalizedVoices {

// The chosen language; the device's until the texts manager exists.
Engine::SystemLanguage CurrentLanguage();
// Every clip of a group ("letters", "numbers", ...), in listing order.
std::vector<ClipRef> Group(const std::string& group);
// One clip by key ("intros/letters", "buttons/shapes"); null when neither language has it.
ClipRef Clip(const std::string& key);

}  // namespace MainGame::LocalizedVoices
