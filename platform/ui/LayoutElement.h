#pragma once
// Sizes an element asks of the layout group that places it (values < 0 are "not set").
#include "platform/core/GameObject.h"  // components call GetComponent<T>, defined there

namespace Engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

class RectTransform;

// What a rectangle asks for: its LayoutElement, else its layout group, text or image.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

}  // namespace Engine
