// The URL checks: which links the HTTP client fetches and which pages the opener hands on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "platform/device/Application.h"
#include "platform/net/HttpGet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::string url(reinterpret_cast<const char*>(data), size);
    bool fetched = Engine::Net::IsHttpUrl(url);
    bool opened = Engine::Application::IsOpenableUrl(url);
    // Neither takes a link with control bytes, and the opener only web and store pages.
    if (opened && url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("market://", 0) != 0 &&
        url.rfind("itms-apps://", 0) != 0)
        __builtin_trap();
    if (fetched || opened)
        for (unsigned char c : url)
            if (c < 0x20 || c == 0x7f) __builtin_trap();
    Engine::Application::OpenURL(url);  // recorded only: the runs never open pages for real
    Engine::Application::Reset();
    return 0;
}
