#include "ads/SystemControlQFN.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace Quillfen {

void SystemControlQFN::Awake() {
    Singleton<SystemControlQFN>::Awake();
    m_anrCount = Engine::PlayerPrefs::GetInt(PP_ANR_AMOUNT, 0);
    // A second copy leaves the plug-in to the registered one.
    if (Instance.Get() != this) return;
    m_started = true;
    // The plug-in reports to this object by its name.
    m_SystemControlQFN.CallStatic("create", {gameObject().name()});
    m_SystemControlQFN.CallStatic("start");
}

void SystemControlQFN::OnDestroy() {
    // The watchdog lives as long as this object; its thread is joined here.
    if (m_started) m_SystemControlQFN.CallStatic("stop");
    m_started = false;
}

bool SystemControlQFN::OnJavaMessage(const std::string& method, const std::string& message) {
    if (method == "ANRDetected") {
        ANRDetected(message);
        return true;
    }
    if (method == "DebugFromJava") {
        DebugFromJava(message);
        return true;
    }
    return false;
}

void SystemControlQFN::ANRDetected(const std::string& info) {
    Engine::Log::Warning("[ANR tracker]: " + info);
    ++m_anrCount;
    Engine::PlayerPrefs::SetInt(PP_ANR_AMOUNT, m_anrCount);
    Engine::PlayerPrefs::Save();
    OnANRDetected.Invoke(m_anrCount);
}

void SystemControlQFN::DebugFromJava(const std::string& text) { Engine::Log::Warning("[FROM JAVA]: " + text); }

void SystemControlQFN::CreateANR() { m_SystemControlQFN.CallStatic("forceANR"); }

void SystemControlQFN::InitSystemControlQFN(Engine::Button& button) {
    button.SetInteractable(false);
    m_SystemControlQFN.CallStatic("start");
}

}  // namespace Quillfen
