/*
 * Fetches the text of a code from Localization and writes it into a text field of the same object.
 * Awake finds the fields, Start shows the text and subscribes to language changes, and OnDestroy
 * ends the subscription. Start, a new code and a language change all lead through Refresh to
 * ApplyText.
 */
#include "localization/SetText.h"

#include "localization/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace Quillfen {

namespace {
// The two-character escapes of a table cell as the characters they stand for.
std::string Unescape(const std::string& text) {
    std::string out;
    // Each escape shrinks from two characters to one, so the result never outgrows the input.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or before a character other than n or r, is copied
        // unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
            out += text[i + 1] == 'n' ? '\n' : '\r';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

void SetText::Awake() {
    // The engine has one text field with a rich-text flag: a rich one and a plain one.
    for (auto* text : gameObject().GetComponents<Engine::Text>()) {
        // The first field of each kind wins; later ones are ignored.
        if (text->richText() && !richTextComponent) richTextComponent = text;
        if (!text->richText() && !textComponent) textComponent = text;
    }
}

void SetText::Start() {
    Refresh();
    if (auto* localization = Localization::Instance.Get())
        _languageSubscription = localization->OnChangeLanguage.Subscribe(*this, [this] { Refresh(); });
}

void SetText::OnDestroy() {
    if (auto* localization = Localization::Instance.Get()) localization->OnChangeLanguage.Unsubscribe(_languageSubscription);
    _languageSubscription = 0;
}

void SetText::SetTextCode(std::string _textCode) {
    textCode = std::move(_textCode);
    Refresh();
}

void SetText::Refresh() {
    auto* localization = Localization::Instance.Get();
    if (!localization) {
        Engine::Log::Warning("[SetText] No Localization for '" + textCode + "' on '" + gameObject().name() + "'");
        return;
    }
    // The call is virtual: ExtendedSetText adds its prefix and suffix here, before the escapes are
    // converted, so escapes in those work too.
    ApplyText(localization->GetText(textCode));
}

void SetText::ApplyText(const std::string& text) {
    if (auto* rich = richTextComponent.Get())
        rich->SetText(Unescape(text));
    else if (auto* plain = textComponent.Get())
        plain->SetText(Unescape(text));
}

}  // namespace Quillfen
