#pragma once
// Shows the text of one code in the text field of its object, in the current language, and
// shows it again whenever the language changes. "\n" and "\r" written in a table cell become
// line breaks.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Engine {
class Text;
}

namespace Quillfen {

class SetText : public Engine::Component {
public:
    SetText() = default;
    explicit SetText(std::string code) : textCode(std::move(code)) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::string& GetTextCode() const { return textCode; }
    // Stores the code and shows its text at once.
    void SetTextCode(std::string _textCode);
    // Shows a text in the rich text field, else the plain one.
    virtual void ApplyText(const std::string& text);

protected:
    std::string textCode;
    Engine::Ref<Engine::Text> richTextComponent;
    Engine::Ref<Engine::Text> textComponent;

private:
    void Refresh();
    Engine::SubscriptionId _languageSubscription = 0;
};

}  // namespace Quillfen
