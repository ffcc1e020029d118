#pragma once
// A small content tree for the game scenes, written to a temporary folder: five items per
// mode, pictures as tiny SVGs, voices as silent WAVs of known length, English records only.
#include <string>

namespace GameTest {

constexpr int ITEMS = 5;
constexpr float INTRO_SECONDS = 1.0f;   // every intro clip
constexpr float VOICE_SECONDS = 0.5f;   // every spoken name

// Writes the tree (once per process) and returns its root. `without` names a folder left out.
std::string WriteContent(const std::string& without = "");
void WriteWav(const std::string& file, float seconds);

}  // namespace GameTest
