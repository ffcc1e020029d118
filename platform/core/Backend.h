#pragma once
// What drives the frames: a window with its display timing, or a headless fixed step.
#include <string>

namespace Engine {

struct LaunchOptions;

class Backend {
public:
    virtual ~Backend() = default;
    // False when it cannot run here (no display, say); `error` tells the user why.
    virtual bool Open(const LaunchOptions& options, std::string& error) = 0;
    // Feeds input for the next frame; false once the user closed the app.
    virtual bool PumpEvents() = 0;
    // Seconds the next frame advances the clocks.
    virtual float NextFrameDelta() = 0;
    // Shows the frame that was just stepped.
    virtual void Present() = 0;
    virtual bool SaveScreenshot(const std::string& file) = 0;
};

// Fixed 1/60 s steps as fast as possible, nothing drawn.
class HeadlessBackend : public Backend {
public:
    bool Open(const LaunchOptions&, std::string&) override { return true; }
    bool PumpEvents() override { return true; }
    float NextFrameDelta() override { return 1.f / 60.f; }
    void Present() override {}
    bool SaveScreenshot(const std::string& file) override;
};

}  // namespace Engine
