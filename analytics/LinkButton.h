#pragma once
// A button that opens a web address, telling the ads manager first that the app leaves on
// purpose, so no app-open ad greets the user on the way back.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
}

namespace Quillfen {

class LinkButton : public Engine::Component {
public:
    LinkButton(Engine::Button* button, std::string url);

    void Awake() override;
    void OnClick();

    const std::string& url() const { return _url; }

private:
    Engine::Ref<Engine::Button> _button;
    std::string _url;
};

}  // namespace Quillfen
