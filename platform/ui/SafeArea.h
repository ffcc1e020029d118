#pragma once
// The screen's safe area as normalised anchors, and a component that keeps its rectangle
// inside it (anchors follow the safe area whenever it changes).
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there
#include "platform/core/Math.h"

namespace Engine {

// Anchor min/max of the safe area within the whole screen.
void SafeAreaAnchors(Rect safeArea, int screenWidth, int screenHeight, Vector2& anchorMin, Vector2& anchorMax);

class SafeAreaFitter : public Component {
public:
    void Awake() override;
    void Update() override;
    void Refresh();

private:
    Rect _applied{};
};

}  // namespace Engine
