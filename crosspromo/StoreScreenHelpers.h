#pragma once
// Two helpers of the store screen: a panel that follows the screen's safe area, and the drag
// threshold of the event system scaled with the screen's density.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class EventSystem;
class RectTransform;
}  // namespace Engine

namespace Quillfen::CrossPromo {

class SafeAreaResizer : public Engine::Component {
public:
    Engine::RectTransform* Panel = nullptr;  // its own rectangle
    Engine::Rect LastSafeArea{0, 0, 0, 0};
    void Awake() override;
    void Update() override;
};

class AdaptingEventSystemDragThreshold : public Engine::Component {
public:
    Engine::Ref<Engine::EventSystem> eventSystem;
    int32_t referenceDPI = 100;
    float referencePixelDrag = 8;
    bool runOnAwake = true;

    void Awake() override;
    void UpdatePixelDrag(float screenDpi);
    // What an editor's reset does: the event system of its own object.
    void Reset();
};

}  // namespace Quillfen::CrossPromo
