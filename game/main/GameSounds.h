#pragma once
// The few sounds the game asks of the audio manager: voice clips handed over directly, and
// the library sounds "explotion", "pop_happy" and "inflate".
#include <memory>
#include <string>

namespace Engine {
class AudioClip;
}

namespace MainGame::GameSounds {

constexpr const char* EXPLOTION = "explotion";
constexpr const char* INFLATE = "inflate";
constexpr const char* POP_HAPPY = "pop_happy";  // a correct balloon, under its spoken name

// A clip as a sound effect at pitch 1.
void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip, float volume = 1.f);
// A sound of the audio library by name.
void PlayNamed(const std::string& id);
void StopMusic();

}  // namespace MainGame::GameSounds
