#pragma once
// The engine's modules, in the order the world runs them. The app registers them once at start
// and the test harness once per process, so both run the same engine.
namespace Engine {

// Registers every module below with the world; calling it again changes nothing.
void RegisterEngineModules();

}  // namespace Engine
