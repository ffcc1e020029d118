#pragma once
// The live audio sources, kept by the audio module so it can advance and stop them.

namespace Engine {

class AudioSource;

namespace AudioDetail {
void Register(AudioSource* source);
void Unregister(AudioSource* source);
}  // namespace AudioDetail

}  // namespace Engine
