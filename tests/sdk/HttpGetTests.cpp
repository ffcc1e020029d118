/*
 * Runs the HTTP client against a test server and checks both the blocking get and the asynchronous
 * one, along with the limits on address, time and size. The failures tried here come back as ok ==
 * false with a text in error. An asynchronous answer needs two calls in order: WaitForRequests
 * lets the transfers end, then MainThreadDispatcher::RunPending runs the queued callbacks on the
 * calling thread. A stop flag ends a transfer early in both forms.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "platform/core/MainThreadDispatcher.h"
#include "platform/net/HttpGet.h"
#include "tests/sdk/TestServer.h"

using Engine::Net::HttpGet;

TEST(HttpGet, AnswersOfTheServer) {
    Testing::TestServer server;
    struct Case {
        const char* path;
        bool ok;
        long status;
        const char* errorPart;
    };
    // Status 0 means that no HTTP answer came in time, as for /slow with the 0.3 s time-out. A 503
    // or 404 did answer, so its status is kept although ok is false.
    const Case cases[] = {
        {"/good", true, 200, ""},
        {"/broken", true, 200, ""},  // the transport does not judge the body
        {"/error", false, 503, "HTTP status 503"},
        {"/slow", false, 0, "timed out"},
        {"/missing", false, 404, "HTTP status 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = HttpGet(server.Url(c.path), 0.3);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        // The path becomes a std::string because == on two char pointers would compare addresses,
        // not text.
        if (std::string(c.path) == "/good") {
            EXPECT_EQ(r.body, Testing::TestServer::GOOD_BODY);
        }
    }
}

TEST(HttpGet, RefusesEverythingButHttp) {
    // Besides other schemes the list holds an empty address, a host with a space and a scheme
    // without its colon.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "http://a b/", "HTTP//x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(Engine::Net::IsHttpUrl(url));
        auto r = HttpGet(url, 0.3);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "not an http(s) URL");
    }
    EXPECT_TRUE(Engine::Net::IsHttpUrl("https://example.org/config.json"));
}

TEST(HttpGet, NoServerIsAnErrorNotAHang) {
    // Port 1 on the own machine normally has no listener, so the connection itself fails and there
    // is no status to report.
    auto r = HttpGet("http://127.0.0.1:1/none", 1.0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST(HttpGetAsync, AnswersArriveOnTheMainThreadAtAFrameStart) {
    Testing::TestServer server;
    std::vector<std::pair<std::string, Engine::Net::HttpResponse>> answers;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    // The path is captured by value because the loop variable is gone when the callback runs; the
    // other captures outlive RunPending.
    for (const char* path : {"/good", "/error", "/slow"})
        Engine::Net::HttpGetAsync(server.Url(path), 0.3, [&, path](Engine::Net::HttpResponse r) {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            answers.emplace_back(path, std::move(r));
        });
    Engine::Net::WaitForRequests();
    EXPECT_TRUE(answers.empty()) << "nothing runs before the main thread takes it";
    Engine::MainThreadDispatcher::RunPending();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(allOnMain);
    // The requests may finish in any order, so each answer carries its path and no order is
    // expected.
    for (auto& [path, r] : answers) EXPECT_EQ(r.ok, path == "/good") << path;
}

TEST(HttpGet, TimeOutsStayWithinBounds) {
    using namespace Engine::Net;
    // NaN fails every comparison, so a clamp made of plain comparisons would let it through; here
    // it must end at the maximum. 5 lies within the bounds and stays 5.
    const std::pair<double, double> cases[] = {
        {0.0001, MIN_TIMEOUT_SECONDS}, {0, MIN_TIMEOUT_SECONDS}, {-5, MIN_TIMEOUT_SECONDS}, {1e300, MAX_TIMEOUT_SECONDS},
        {std::nan(""), MAX_TIMEOUT_SECONDS}, {std::numeric_limits<double>::infinity(), MAX_TIMEOUT_SECONDS}, {5, 5},
    };
    for (auto [given, used] : cases) EXPECT_EQ(ClampTimeout(given), used) << given;
}

TEST(HttpGet, HugeAnswersAreRefusedAndStoppedTransfersEndAtOnce) {
    Testing::TestServer server;
    // The 10 s leave room for the size cap to end the transfer before the time-out does. The part
    // already received is not handed out.
    auto huge = HttpGet(server.Url("/huge"), 10);
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(huge.error, "the answer is larger than 16 MB");
    EXPECT_TRUE(huge.body.empty());

    // The server would answer after 3 s; a stopped transfer does not wait for it.
    std::atomic<bool> stop{true};
    // The flag is already set when the call starts, and the 30 s time-out cannot be what ends it.
    auto stopped = HttpGet(server.Url("/slow"), 30, &stop);
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.error, "stopped");

    bool answered = false;
    auto flag = Engine::Net::MakeStopFlag();
    // Here the flag is set after the request was made. The blocking form reports "stopped", but a
    // stopped asynchronous request must not call back at all.
    Engine::Net::HttpGetAsync(server.Url("/slow"), 30, [&](Engine::Net::HttpResponse) { answered = true; }, flag);
    *flag = true;
    Engine::Net::WaitForRequests();
    Engine::MainThreadDispatcher::RunPending();
    EXPECT_FALSE(answered);
}
