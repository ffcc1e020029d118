#pragma once
// The consent form as the user sees it: a card over a dimmed screen that takes every touch.
// The first page offers "Consent" and "Manage options"; the options page offers "Confirm
// choices" (no personalised ads) and "Accept all". It survives scene loads until answered.
#include <functional>

#include "platform/core/Object.h"
#include "platform/sdk/consent/Consent.h"

namespace Engine {
class GameObject;
}

namespace Engine::Consent {

class ConsentDialog {
public:
    using OnChoice = std::function<void(ConsentForm::Choice)>;
    // Builds the dialog on its own canvas above everything else.
    static Ref<GameObject> Build(OnChoice onChoice);
    // Switches a built dialog to its options page.
    static void ShowOptions(GameObject& dialog);
};

}  // namespace Engine::Consent
