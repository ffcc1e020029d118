/*
 * Lets a test decide how an initialization attempt ends: it sets the outcome, the base class calls
 * the override, and the override reports back through the base's pass or fail call.
 */
#pragma once
// Initializable systems driven by the tests: each attempt passes, fails or stays pending.
#include <functional>

#include "foundation/InitializableSystem.h"
#include "foundation/SingletonInitializableSystem.h"

namespace FoundationTests {

enum class Outcome { Pending, Pass, Fail };

template <class Base>
class Driven : public Base {
public:
    Outcome outcome = Outcome::Pending;
    int attempts = 0;
    std::function<void()> onAttempt;

    void Pass() { this->InitializationPass(); }
    void Fail() { this->InitializationFail(); }
    bool RetryFlag() const { return this->retryInitializationOnFail(); }

protected:
    void Initialize() override {
        ++attempts;
        // Runs before outcome is read, so the hook can still change the result of this same
        // attempt.
        if (onAttempt) onAttempt();
        if (outcome == Outcome::Pass) Pass();
        if (outcome == Outcome::Fail) Fail();
    }
};

class TestSystem : public Driven<Quillfen::InitializableSystem> {};
class FirebaseManager : public Driven<Quillfen::SingletonInitializableSystem<FirebaseManager>> {};

}  // namespace FoundationTests
