#pragma once
// A plain HTTP(S) GET with a time-out. Only http and https are ever spoken, also across
// redirects, so a URL from settings or a server cannot reach files or other protocols.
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

}  // namespace Engine::Net
