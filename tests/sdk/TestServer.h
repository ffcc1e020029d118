/*
 * Serves canned answers over HTTP from a background thread for as long as the object lives. The
 * constructor binds a port, starts the thread and returns only once the server is running, so Url
 * can be used at once. The destructor signals any waiting handler, stops the server and joins the
 * thread.
 */
#pragma once
// A real HTTP server on 127.0.0.1 for the fetch tests: a good answer, broken JSON, an error
// status, an answer slower than any time-out the tests use, a document nested 100,000 deep
// beside a good key, and a 20 MB answer.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace Testing {

class TestServer {
public:
    // The three keys differ in kind: a text that itself contains JSON, an object, and a boolean.
    static constexpr const char* GOOD_BODY = R"({"AdSettings": "{\"timeNoAds\": 30}", "games_settings": {"mode": 1}, "flag": true})";

    TestServer() {
        _server.Get("/good", [](const httplib::Request&, httplib::Response& res) { res.set_content(GOOD_BODY, "application/json"); });
        _server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"AdSettings\": ", "application/json"); });
        _server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("{}", "application/json");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // At most 300 waits of 10 ms, about 3 s. Checking the flag on each turn lets the
            // destructor finish without sitting out the rest.
            for (int i = 0; i < 300 && !_stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(GOOD_BODY, "application/json");
        });
        _server.Get("/deep", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"AdSettings": "remote-ads", "deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "application/json");
        });
        _server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 20u << 20 is 20,971,520 characters, wrapped so that the body is still valid JSON.
            res.set_content(R"({"AdSettings": ")" + std::string(20u << 20, 'x') + "\"}", "application/json");
        });
        // The system picks a free port, so parallel runs do not collide. Binding before the thread
        // starts means _port is final before anyone reads it.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // Set before the stop, so that a /slow handler still in its loop ends early and does not
        // hold up the join.
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    // Atomic because the destroying thread writes it while a handler thread reads it.
    std::atomic<bool> _stopping{false};
    int _port = 0;
    std::thread _thread;
};

}  // namespace Testing
