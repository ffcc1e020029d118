#pragma once
// The result of an asynchronous stand-in call, shaped like the SDKs' futures: pending until the
// service completes it (always on the main thread), then complete with an error code and a
// result. Completion callbacks run on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Sdk {

enum class FutureStatus { Pending, Complete, Invalid };

template <class T>
class Future {
public:
    using Callback = std::function<void(const Future<T>&)>;

    Future() = default;
    static Future Make() {
        Future f;
        f._state = std::make_shared<State>();
        return f;
    }

    FutureStatus status() const {
        if (!_state) return FutureStatus::Invalid;
        return _state->complete ? FutureStatus::Complete : FutureStatus::Pending;
    }
    int error() const { return _state ? _state->error : -1; }
    const std::string& error_message() const { return _state->message; }
    const T* result() const { return _state && _state->complete ? &_state->value : nullptr; }

    // Runs at once when already complete, else when the service completes it.
    void OnCompletion(Callback callback) const {
        if (!_state) return;
        if (_state->complete) callback(*this);
        else _state->callbacks.push_back(std::move(callback));
    }

    // Service side.
    void Complete(T value, int error = 0, std::string message = {}) const {
        if (!_state || _state->complete) return;
        _state->value = std::move(value);
        _state->error = error;
        _state->message = std::move(message);
        _state->complete = true;
        auto callbacks = std::move(_state->callbacks);
        for (auto& c : callbacks) c(*this);
    }

private:
    struct State {
        bool complete = false;
        int error = 0;
        std::string message;
        T value{};
        std::vector<Callback> callbacks;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Sdk
