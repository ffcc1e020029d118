#pragma once
// Puts every stand-in back to its first state (tests call it between cases; the "Sdk" engine
// module calls it when the world is reset).
#include "platform/core/Module.h"

namespace Engine::Sdk {
void ResetAll();
// The stand-ins as one engine module: no frame work (their answers come through the
// main-thread dispatcher), a reset.
Module EngineModule();
}  // namespace Engine::Sdk
