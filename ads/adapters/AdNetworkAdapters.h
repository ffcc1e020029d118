#pragma once
// The adapters as the scene places them on the ads manager's object, in discovery order:
// AdMob, LevelPlay, XMediator, Playgap. Their ids and keys are account settings ("sdk" section
// of the --settings file over the packaged SdkAccounts), never program constants.
namespace Engine {
class GameObject;
}

namespace Quillfen {

void AddAdNetworkAdapters(Engine::GameObject& managers);

}  // namespace Quillfen
