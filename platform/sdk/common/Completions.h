#pragma once
// How the stand-ins answer: like the real SDKs, asynchronously, on a later frame and on the
// main thread. Work scheduled here runs at the start of a frame once its delay (real seconds)
// has passed; work from worker threads is handed over the same way.
#include <cstdint>
#include <functional>

namespace Engine::Sdk {

// Runs `work` on the main thread on a later frame, at least `seconds` of real time from now.
void After(double seconds, std::function<void()> work);
// From any thread: runs `work` on the main thread at the next frame start.
void PostToMainThread(std::function<void()> work);
size_t PendingCompletions();

// Drops every pending completion (also those still on worker threads); tests call it between
// cases through Sdk::ResetAll.
void ClearCompletions();
// Bumped by ClearCompletions; work carries the generation it was made in and is dropped if stale.
uint64_t CompletionGeneration();

}  // namespace Engine::Sdk
