/*
 * Subscribes to both outcome events of each listed system and, at every event, reads the status of
 * all of them again instead of counting events. A unanimous result raises the matching scene
 * event, drops that kind of subscription and stops the timer begun in Awake. Pass subscriptions
 * outlive a reported failure, so systems that pass on a later attempt can still raise
 * OnSystemsInitialized.
 */
#include "foundation/NetworkInitializationChecker.h"

#include <algorithm>

#include "foundation/ClassName.h"
#include "platform/core/Log.h"

namespace Quillfen {

std::string NetworkInitializationChecker::Prefix() const {
    std::string prefix = "[";
    prefix += Utils::ClassNameOf(*this);
    prefix += "]";
    return prefix;
}

void NetworkInitializationChecker::Awake() {
    Engine::Log::Info(Prefix() + " Awake");
    Singleton::Awake();
    for (const auto& ref : networkSystems) {
        Watch w{ref};
        if (InitializableSystem* s = ref.Get()) {
            w.pass = s->OnInitializationPass.Subscribe(*this, [this] { PassCheck(); });
            w.fail = s->OnInitializationFail.Subscribe(*this, [this] { FailCheck(); });
        }
        _watches.push_back(w);
    }
    timeoutSequence = StartSequence(TimeOut());
}

void NetworkInitializationChecker::OnDestroy() {
    UnsubscribePass();
    UnsubscribeFail();
}

// An empty handle counts as no match, so a single destroyed system rules out a unanimous pass or
// fail.
bool NetworkInitializationChecker::All(InitializationStatus status) const {
    return std::all_of(_watches.begin(), _watches.end(), [&](const Watch& w) { return w.system && w.system->initializationStatus() == status; });
}

bool NetworkInitializationChecker::Any(InitializationStatus status) const {
    return std::any_of(_watches.begin(), _watches.end(), [&](const Watch& w) { return w.system && w.system->initializationStatus() == status; });
}

void NetworkInitializationChecker::PassCheck() {
    if (!All(InitializationStatus::PASS)) return;
    Engine::Log::Info(Prefix() + " All systems pass initialization!");
    OnSystemsInitialized.Invoke();
    UnsubscribePass();
    StopSequence(timeoutSequence);
}

void NetworkInitializationChecker::FailCheck() {
    if (!All(InitializationStatus::FAIL)) return;
    Engine::Log::Info(Prefix() + " All systems failed to initialze!");
    OnSystemsFailed.Invoke();
    UnsubscribeFail();
    StopSequence(timeoutSequence);
}

Engine::Sequence NetworkInitializationChecker::TimeOut() {
    co_await Engine::WaitForSecondsRealtime(timeoutSecondsToFail);
    // One pass is enough to hold back the failure: with systems at PASS, PENDING and FAIL nothing
    // is raised here, and the subscriptions stay in place for the systems still to finish.
    if (Any(InitializationStatus::PASS)) co_return;
    Engine::Log::Info(Prefix() + " All systems failed to initialze at timeout!");
    OnSystemsFailed.Invoke();
    UnsubscribeFail();
}

void NetworkInitializationChecker::UnsubscribePass() {
    for (auto& w : _watches) {
        if (InitializableSystem* s = w.system.Get()) s->OnInitializationPass.Unsubscribe(w.pass);
        w.pass = 0;
    }
}

void NetworkInitializationChecker::UnsubscribeFail() {
    for (auto& w : _watches) {
        if (InitializableSystem* s = w.system.Get()) s->OnInitializationFail.Unsubscribe(w.fail);
        w.fail = 0;
    }
}

}  // namespace Quillfen
