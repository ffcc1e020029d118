#pragma once
// A plain HTTP(S) GET with a time-out. Only http and https are ever spoken, also across
// redirects, so a URL from settings or a server cannot reach files or other protocols.
#include <functional>
#include <string>

namespace Engine::Net {

struct HttpResponse {
    bool ok = false;          // transfer completed with a 2xx status
    long status = 0;          // HTTP status, 0 when no answer came
    std::string body;
    std::string error;        // why it failed, for the log
};

bool IsHttpUrl(const std::string& url);

// Blocks the calling thread; call it from a worker. Never throws.
HttpResponse HttpGet(const std::string& url, double timeoutSeconds);

// The same on a worker thread; `done` runs on the main thread at a later frame start
// (MainThreadDispatcher). Workers still running when the process ends are waited for.
void HttpGetAsync(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done);
// Waits for every request started so far (tests, orderly shutdown).
void WaitForRequests();

}  // namespace Engine::Net
