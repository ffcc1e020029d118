#pragma once
// Keeps a full-screen panel inside the screen's safe area (clear of notches and rounded
// corners), re-anchoring it in the frame the safe area changes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {
class RectTransform;
}

namespace Quillfen {

class SafeAreaResizer : public Engine::Component {
public:
    Engine::RectTransform* Panel = nullptr;
    Engine::Rect LastSafeArea{0, 0, 0, 0};

    void Awake() override;
    void Update() override;

private:
    void Refresh();
    void ApplySafeArea(Engine::Rect r);
};

}  // namespace Quillfen
