/*
 * Sets the object's active state once, in Awake, from the running platform's flag.
 */
#include "foundation/ActivateOnBuildTarget.h"

#include "platform/core/GameObject.h"
#include "platform/device/Application.h"

namespace Quillfen::Utils {

// Flags default to false, so an object with none set is switched off on Android, iOS and WebGL.
void ActivateOnBuildTarget::Awake() {
    switch (Engine::Application::platform()) {
        case Engine::RuntimePlatform::Android: gameObject().SetActive(android); break;
        case Engine::RuntimePlatform::IPhonePlayer: gameObject().SetActive(iOS); break;
        case Engine::RuntimePlatform::WebGL: gameObject().SetActive(webGL); break;
        case Engine::RuntimePlatform::LinuxPlayer: break;  // no flag of its own: left as placed
    }
}

}  // namespace Quillfen::Utils
