/*
 * Refuses screenshots in headless runs, logging a warning that names the file.
 */
#include "platform/core/Backend.h"

#include "platform/core/Log.h"

namespace Engine {

bool HeadlessBackend::SaveScreenshot(const std::string& file) {
    Log::Warning("[Backend] this build draws nothing headless; no screenshot for " + file);
    return false;
}

}  // namespace Engine
