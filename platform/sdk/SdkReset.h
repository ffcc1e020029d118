#pragma once
// Puts every stand-in back to its first state (tests call it between cases).
namespace Engine::Sdk {
void ResetAll();
}
