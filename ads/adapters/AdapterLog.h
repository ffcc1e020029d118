#pragma once
// Adapters write their lines through the ads manager (so the on-screen ads log sees them), or
// straight to the engine's log when no manager exists.
#include <string>

#include "ads/AdsManager.h"
#include "platform/core/Log.h"

namespace Quillfen {

inline void AdapterLog(const std::string& text) {
    if (AdsManager* m = AdsManager::Instance.Get())
        m->Log(text, AdFormat::NONE, true);
    else
        Engine::Log::Info(text);
}

}  // namespace Quillfen
