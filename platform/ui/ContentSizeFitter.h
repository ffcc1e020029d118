#pragma once
// Sizes its own rectangle to what its content asks for (text, layout group, image).
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there

namespace Engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit now (the canvas layout pass calls it).
    void SetLayout();
};

}  // namespace Engine
