/*
 * Runs blocking GETs on libcurl and keeps the threads that run them in the background. HttpGet
 * drives one transfer in a loop, looking between steps at the caller's stop flag and the
 * process-wide g_quitting. HttpGetAsync wraps it in RunOnWorker, which adds a thread to the shared
 * Workers list, and posts the answer to the main thread. GlobalInit comes before the first curl
 * handle or worker, since it fixes the order of set-up and tear-down.
 */
#include "platform/net/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/json/JsonDocument.h"

namespace Engine::Net {

namespace {

// How often a waiting transfer looks at its stop flags.
constexpr int POLL_MS = 50;

// Set at process exit: every transfer still running ends at its next look.
std::atomic<bool> g_quitting{false};

struct Body {
    std::string text;
    size_t limit = MAX_BODY_BYTES;
    bool tooLarge = false;
};

// libcurl calls this for each piece that arrives. Returning less than the byte count makes it fail
// the transfer, and tooLarge tells HttpGet why. With limit 100 and 90 bytes held, 10 more are
// taken but 11 are refused whole.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t bytes = size * count;
    if (body->text.size() + bytes > body->limit) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->text.append(data, bytes);
    return bytes;
}

// Request threads; finished ones are joined as new ones start, the rest at the end.
struct Workers {
    std::mutex mutex;
    std::list<std::thread> threads;
    std::list<std::thread::id> finished;
    ~Workers() { JoinAll(); }
    // Joining under the lock is short, because a thread records its id as the last act of its
    // body. An id with no thread in the list is passed over.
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
    // The threads are moved out and joined without the lock: each needs the mutex to record its id
    // before it can end, so joining under it would hang.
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

void StopEverythingAtExit() {
    g_quitting = true;
    TheWorkers().JoinAll();
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        TheWorkers();  // made first, so it outlives the exit handler below
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Registered after the TLS library registered its own clean-up, so this runs first:
        // no transfer is left in flight (and no thread holding TLS state) when it cleans up.
        std::atexit(StopEverythingAtExit);
    });
}

bool Stopped(const std::atomic<bool>* stop) { return g_quitting.load() || (stop && stop->load()); }

}  // namespace

double ClampTimeout(double seconds) {
    // NaN is tested by itself because it compares false with both bounds and would pass through. 0
    // becomes 0.01, which HttpGet turns into 10 ms.
    if (std::isnan(seconds)) return MAX_TIMEOUT_SECONDS;
    if (seconds < MIN_TIMEOUT_SECONDS) return MIN_TIMEOUT_SECONDS;
    if (seconds > MAX_TIMEOUT_SECONDS) return MAX_TIMEOUT_SECONDS;
    return seconds;
}

bool IsHttpUrl(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("http://") || starts("https://"))) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

HttpResponse HttpGet(const std::string& url, double timeoutSeconds, const std::atomic<bool>* stop, size_t maxBytes) {
    HttpResponse response;
    if (!IsHttpUrl(url)) {
        response.error = "not an http(s) URL";
        return response;
    }
    GlobalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!curl || !multi) {
        response.error = "could not start a transfer";
        return response;
    }
    const long timeoutMs = std::lround(ClampTimeout(timeoutSeconds) * 1000.0);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Body body;
    body.limit = std::min(maxBytes, MAX_BODY_BYTES);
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
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    // The transfer is driven here in short waits so that a stop is seen within POLL_MS.
    curl_multi_add_handle(multi.get(), c);
    CURLcode code = CURLE_OK;
    bool stopped = false;
    for (int running = 1;;) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (!running) break;
        if (Stopped(stop)) {
            stopped = true;
            break;
        }
        // Returns early when the socket has something to do, so POLL_MS bounds the wait for a flag
        // without slowing the transfer.
        curl_multi_poll(multi.get(), nullptr, 0, POLL_MS, nullptr);
    }
    // The transfer's own result comes as a message, not from curl_multi_perform, and must be read
    // before the handle is removed.
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
    curl_multi_remove_handle(multi.get(), c);

    if (stopped) {
        response.error = "stopped";
        return response;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) response.error = "timed out: " + response.error;
        if (body.tooLarge) response.error = "the answer is larger than " + Json::SizeText(body.limit);
        return response;
    }
    if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP status " + std::to_string(response.status);
        return response;
    }
    response.body = std::move(body.text);
    response.ok = true;
    return response;
}

void RunOnWorker(std::function<void(const std::atomic<bool>& quitting)> work) {
    GlobalInit();  // on the calling thread, before any worker can race for it
    Workers& w = TheWorkers();
    w.JoinFinished();
    // Held until the thread is in the list, so even a very quick worker records its id only after
    // JoinFinished could find it.
    std::lock_guard lock(w.mutex);
    w.threads.emplace_back([&w, work = std::move(work)]() mutable {
        work(g_quitting);
        std::lock_guard l(w.mutex);
        w.finished.push_back(std::this_thread::get_id());
    });
}

void HttpGetAsync(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done, StopFlag stop) {
    // The closure owns a share of the stop flag, so the raw pointer given to HttpGet stays valid
    // throughout. A flag set after the answer is posted no longer holds back `done`.
    RunOnWorker([url, timeoutSeconds, done = std::move(done), stop = std::move(stop)](const std::atomic<bool>&) mutable {
        HttpResponse response = HttpGet(url, timeoutSeconds, stop.get());
        if (!Stopped(stop.get()))
            MainThreadDispatcher::Post([done = std::move(done), response = std::move(response)]() mutable { done(std::move(response)); });
    });
}

// Waits for the threads, not for the `done` calls they posted. A worker calling this would try to
// join itself.
void WaitForRequests() { TheWorkers().JoinAll(); }

}  // namespace Engine::Net
