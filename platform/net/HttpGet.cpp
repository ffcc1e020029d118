#include "platform/net/HttpGet.h"

#include <curl/curl.h>

#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/MainThreadDispatcher.h"

namespace Engine::Net {

namespace {

// Bodies bigger than this are refused: nothing we fetch comes near it.
constexpr size_t MAX_BODY_BYTES = 16u * 1024u * 1024u;

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t bytes = size * count;
    if (body->size() + bytes > MAX_BODY_BYTES) return 0;  // aborts the transfer
    body->append(data, bytes);
    return bytes;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Request threads; finished ones are joined as new ones start, the rest at the end.
struct Workers {
    std::mutex mutex;
    std::list<std::thread> threads;
    std::list<std::thread::id> finished;
    ~Workers() { JoinAll(); }
    void JoinFinished() {
        std::lock_guard lock(mutex);
        for (auto id : finished)
            for (auto it = threads.begin(); it != threads.end(); ++it)
                if (it->get_id() == id) {
                    it->join();
                    threads.erase(it);
                    break;
                }
        finished.clear();
    }
    void JoinAll() {
        std::list<std::thread> all;
        {
            std::lock_guard lock(mutex);
            all.swap(threads);
            finished.clear();
        }
        for (auto& t : all) t.join();
    }
};

Workers& TheWorkers() {
    static Workers w;
    return w;
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("http://") || starts("https://"))) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

HttpResponse HttpGet(const std::string& url, double timeoutSeconds) {
    HttpResponse response;
    if (!IsHttpUrl(url)) {
        response.error = "not an http(s) URL";
        return response;
    }
    GlobalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "could not start a transfer";
        return response;
    }
    long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 1;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // safe on worker threads
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) response.error = "timed out: " + response.error;
        response.body.clear();
        return response;
    }
    if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP status " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    return response;
}

void HttpGetAsync(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done) {
    Workers& w = TheWorkers();
    w.JoinFinished();
    std::lock_guard lock(w.mutex);
    w.threads.emplace_back([&w, url, timeoutSeconds, done = std::move(done)]() mutable {
        HttpResponse response = HttpGet(url, timeoutSeconds);
        MainThreadDispatcher::Post([done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
        std::lock_guard l(w.mutex);
        w.finished.push_back(std::this_thread::get_id());
    });
}

void WaitForRequests() { TheWorkers().JoinAll(); }

}  // namespace Engine::Net
