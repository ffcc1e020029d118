#pragma once
// The types of the in-app review service: the error codes its operations end with, the review
// info a request hands back, and the operations themselves (pending until the service answers,
// always on the main thread, on a later frame).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/sdk/common/Future.h"

namespace Engine::Review {

enum class ReviewErrorCode {
    NoError = 0,
    ErrorRequestingFlow,  // the service could not prepare a review flow
    ErrorLaunchingFlow,   // the flow could not start (a used or unknown review info, ...)
    StoreNotFound,        // no store app on the device
    InternalError,
};
const char* ToString(ReviewErrorCode code);
bool ParseReviewErrorCode(const std::string& name, ReviewErrorCode& out);

// What a request that ended without error hands back. Good for one launch.
class ReviewInfo {
public:
    ReviewInfo() = default;
    explicit ReviewInfo(uint64_t id) : _id(id) {}
    uint64_t id() const { return _id; }
    bool valid() const { return _id != 0; }

private:
    uint64_t _id = 0;
};

// The result of an operation that hands back nothing.
struct VoidResult {};

template <class T>
class ReviewOperation {
public:
    ReviewOperation() = default;
    explicit ReviewOperation(Sdk::Future<T> future) : _future(std::move(future)) {}

    bool IsDone() const { return _future.status() == Sdk::FutureStatus::Complete; }
    // NoError until it is done.
    ReviewErrorCode Error() const { return IsDone() ? static_cast<ReviewErrorCode>(_future.error()) : ReviewErrorCode::NoError; }
    // What it handed back; a default value while pending or after an error.
    T GetResult() const {
        const T* r = IsDone() && _future.error() == 0 ? _future.result() : nullptr;
        return r ? *r : T{};
    }
    // Runs at once when done already, else when the service answers.
    void Completed(std::function<void(const ReviewOperation&)> callback) const {
        ReviewOperation self = *this;
        _future.OnCompletion([self, cb = std::move(callback)](const Sdk::Future<T>&) { cb(self); });
    }

private:
    Sdk::Future<T> _future;
};

}  // namespace Engine::Review
