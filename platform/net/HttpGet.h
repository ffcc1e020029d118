#pragma once
// A plain HTTP(S) GET with a time-out. Only http and https are ever spoken, also across
// redirects, so a URL from settings or a server cannot reach files or other protocols.
// Quitting never waits on the network: every transfer can be stopped from another thread, and
// at process exit the transfers still running are stopped and their threads joined (before
// the TLS library cleans up after itself).
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace Engine::Net {

struct HttpResponse {
    bool ok = false;          // transfer completed with a 2xx status
    long status = 0;          // HTTP status, 0 when no answer came
    std::string body;
    std::string error;        // why it failed, for the log
};

// Bodies bigger than this are refused: nothing we fetch comes near it.
constexpr size_t MAX_BODY_BYTES = 16u * 1024u * 1024u;
// Time-outs are kept within these bounds (a zero time-out would mean none to the transfer).
constexpr double MIN_TIMEOUT_SECONDS = 0.01;
constexpr double MAX_TIMEOUT_SECONDS = 60;
// The time-out a transfer really uses: NaN and anything beyond the bounds become the bound.
double ClampTimeout(double seconds);

// Set it to stop a transfer at once; the transfer then ends with the error "stopped".
using StopFlag = std::shared_ptr<std::atomic<bool>>;
inline StopFlag MakeStopFlag() { return std::make_shared<std::atomic<bool>>(false); }

bool IsHttpUrl(const std::string& url);

// Blocks the calling thread; call it from a worker. Never throws. A body beyond `maxBytes`
// (at most MAX_BODY_BYTES) ends the transfer as a failure.
HttpResponse HttpGet(const std::string& url, double timeoutSeconds, const std::atomic<bool>* stop = nullptr, size_t maxBytes = MAX_BODY_BYTES);

// The same on a worker thread; `done` runs on the main thread at a later frame start
// (MainThreadDispatcher), unless the transfer was stopped.
void HttpGetAsync(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done, StopFlag stop = nullptr);
// Runs `work` on one of the shared request threads; `stopped` tells it the app is quitting
// (or its own flag was set), so it can end early. Joined like the requests.
void RunOnWorker(std::function<void(const std::atomic<bool>& quitting)> work);
// Waits for every request started so far (tests, orderly shutdown).
void WaitForRequests();

}  // namespace Engine::Net
