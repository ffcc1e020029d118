#pragma once
// The on-screen ads log: every line written through the ads manager's Log, stamped with the
// time since launch and coloured by the ad format it is about. The whole log is kept; the text
// shows its newest lines and a drag scrolls back through it.
#include <array>
#include <string>
#include <vector>

#include "ads/AdTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Text;
}

namespace Quillfen {

class AdsDebugger : public Engine::Component, public Engine::IDragHandler {
public:
    static constexpr const char* RESOURCE_NAME = "AdsManagerDebugger";

    // The text that holds the log (set by the template).
    Engine::Ref<Engine::Text> m_debugTexts;
    // Colour tags by the line's context value plus 1 (NONE and the time stamp first).
    std::array<std::string, 7> textColors = {"<color=white>",   "<color=#00FFFF>", "<color=#00FF00>", "<color=yellow>",
                                             "<color=#FF7F00>", "<color=#FF80FF>", "<color=pink>"};

    void DebugPrint(const std::string& text, bool eraseFirst);
    void ClearDebug();
    // The whole log as printed (rich text).
    const std::string& Log() const { return _log; }
    // Lines scrolled back from the newest (0 follows new lines).
    int ScrollBack() const { return _scrollBack; }
    void SetScrollBack(int lines);

    // "[.hh:mm:ss] " with its colours, then the line in its format's colour.
    std::string Stamped(const std::string& log, AdFormat context, double secondsSinceStart) const;
    static std::string TimeSinceLaunch(double seconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDrag(const Engine::PointerEventData& e) override;

private:
    void OnLog(const std::string& log, AdFormat context);
    void Refresh();
    std::string _log;
    std::vector<std::string> _lines;
    int _scrollBack = 0;
    float _dragRemainder = 0;
    bool _dirty = true;
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Quillfen
