#pragma once
// The audio module: advances the play clocks of every source at the end of each frame (so a
// clip ends on the frame its length says, on every backend); its reset goes back to silence.
#include "platform/core/Module.h"

namespace Engine::AudioDetail {
Module EngineModule();
}
