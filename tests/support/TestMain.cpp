#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestApp.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Engine::Application::Describe(Testing::TestAppDescription());
    Engine::Resources::SetRoot(BALLOONS_RESOURCE_DIR);
    // Engine lines would drown the test output; tests read them through the harness.
    Engine::Log::SetEcho(false);
    return RUN_ALL_TESTS();
}
