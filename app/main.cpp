/*
 * Turns the command line into one of three outcomes: a parse error goes to stderr with exit code
 * 2, a help or version request prints to stdout and exits with 0, and otherwise RunApp's result
 * becomes the exit code.
 */
#include <cstdio>

#include "app/AppRunner.h"
#include "app/GameDescription.h"
#include "platform/device/Application.h"
#include "platform/device/LaunchOptions.h"

int main(int argc, char** argv) {
    Engine::Application::Describe(GameDescription());
    Engine::LaunchOptions options;
    std::string error;
    bool help = false, version = false;
    if (!Engine::LaunchOptions::Parse(argc, argv, options, error, help, version)) {
        std::fprintf(stderr, "balloons: %s\n%s\n", error.c_str(), Engine::LaunchOptions::HelpLine().c_str());
        return 2;
    }
    // Tested before version, so help wins when both flags are set.
    if (help) {
        std::fputs(Engine::LaunchOptions::HelpText().c_str(), stdout);
        return 0;
    }
    if (version) {
        std::puts(Engine::LaunchOptions::VersionText().c_str());
        return 0;
    }
    return RunApp(options);
}
