#include <gtest/gtest.h>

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
        if (std::string(c.path) == "/good") {
            EXPECT_EQ(r.body, Testing::TestServer::GOOD_BODY);
        }
    }
}

TEST(HttpGet, RefusesEverythingButHttp) {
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
    for (auto& [path, r] : answers) EXPECT_EQ(r.ok, path == "/good") << path;
}
