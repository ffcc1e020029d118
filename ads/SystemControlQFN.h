#pragma once
// The bridge to the ANR watchdog plug-in: it starts the plug-in, receives its reports, counts
// them across runs in the store and announces each one. The ads manager consults HadANR() when
// its ads system starts, so a freeze in this run changes the network choice from the next run.
#include <cstdint>
#include <string>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/sdk/android/AndroidJava.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class SystemControlQFN : public Singleton<SystemControlQFN>, public Engine::Android::MessageReceiver {
public:
    static constexpr const char* PP_ANR_AMOUNT = "bKqdyq7u5zITYibD";

    // Raised with the new count after each report.
    Engine::Event<int32_t> OnANRDetected;

    bool HadANR() const { return m_anrCount > 0; }
    int anrCount() const { return m_anrCount; }

    // Called by the plug-in.
    void ANRDetected(const std::string& info);
    void DebugFromJava(const std::string& text);
    // Provokes a freeze, for testing.
    void CreateANR();
    // Makes `button` non-interactive and starts the plug-in again.
    void InitSystemControlQFN(Engine::Button& button);

    void Awake() override;
    void OnDestroy() override;
    bool OnJavaMessage(const std::string& method, const std::string& message) override;

private:
    bool m_started = false;  // this instance created the plug-in (the registered one)
    Engine::Android::JavaClass m_SystemControlQFN{"SystemControlQFN"};
    int m_anrCount = 0;
};

}  // namespace Quillfen
