#pragma once
// The language operations for buttons: each calls the same operation on Localization.
#include "platform/core/Component.h"
#include "platform/device/SystemLanguage.h"

namespace Quillfen {

class SetLanguageCallbacks : public Engine::Component {
public:
    void PrevLanguage();
    void NextLanguage();
    void SetLanguage(Engine::SystemLanguage language);
};

}  // namespace Quillfen
