#pragma once
// Waits for the ads and Firebase systems, at least `_minWaitSeconds` and at most
// `_maxWaitSeconds` of real time from its start, testing once a second, then raises exactly one
// of its two events: OnAllSystemsInitialized when both passed, OnTimeOut otherwise.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

class MonetizationSystemAwaiter : public Engine::Component {
public:
    static constexpr float TEST_INTERVAL = 1.0f;

    struct Settings {
        float _minWaitSeconds = 0;
        float _maxWaitSeconds = 5.0f;
    };

    MonetizationSystemAwaiter() = default;
    explicit MonetizationSystemAwaiter(const Settings& settings) : _settings(settings) {}

    Engine::Event<> OnAllSystemsInitialized;
    Engine::Event<> OnTimeOut;

    void Start() override;

private:
    static bool AllSystemsReady();
    Engine::Sequence Await();

    Settings _settings;
};

}  // namespace Quillfen
