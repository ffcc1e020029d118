/*
 * Forwards button calls to the current Localization, which is looked up afresh on each call rather
 * than stored.
 */
#include "localization/SetLanguageCallbacks.h"

#include "localization/Localization.h"
#include "platform/core/Log.h"

namespace Quillfen {

namespace {
// Returns null after logging the operation's name, so each caller needs just a null check and
// otherwise does nothing.
Localization* Current(const char* operation) {
    auto* localization = Localization::Instance.Get();
    if (!localization) Engine::Log::Warning(std::string("[SetLanguageCallbacks.") + operation + "] No Localization");
    return localization;
}
}  // namespace

void SetLanguageCallbacks::PrevLanguage() {
    if (auto* l = Current("PrevLanguage")) l->PrevLanguage();
}
void SetLanguageCallbacks::NextLanguage() {
    if (auto* l = Current("NextLanguage")) l->NextLanguage();
}
void SetLanguageCallbacks::SetLanguage(Engine::SystemLanguage language) {
    if (auto* l = Current("SetLanguage")) l->SetLanguage(language);
}

}  // namespace Quillfen
