#include "platform/modules/EngineModules.h"

#include "platform/audio/AudioModule.h"
#include "platform/core/Input.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Screen.h"
#include "platform/net/ImageCache.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/sdk/SdkReset.h"
#include "platform/sdk/android/SystemControlPlugin.h"
#include "platform/tween/TweenModule.h"

namespace Engine {

void RegisterEngineModules() {
    ModuleList& modules = World::Get().Modules();
    // State a fresh engine starts without: only a reset.
    modules.Add({.name = "Templates", .reset = &Prefabs::Clear});
    modules.Add({.name = "Device", .reset = [] {
                     Application::Reset();
                     LocalClock::Reset();
                     Screen::Reset();
                     Input::Reset();
                 }});
    modules.Add({.name = "Sorting layers", .reset = &SortingLayers::Reset});
    // Frame work. Within a phase the order below is the order of the work.
    modules.Add(PhysicsWorld2D::EngineModule());  // fixed step
    modules.Add(Tweens::EngineModule());          // before LateUpdate
    // Frame end: the play clocks of the sources, then background loads (a scene loaded at the
    // end of a frame has its sources' clocks start on the next one).
    modules.Add(AudioDetail::EngineModule());
    modules.Add(SceneManager::EngineModule());
    modules.Add(Sdk::EngineModule());             // stand-ins: a reset
    modules.Add({.name = "Image cache", .reset = &Net::ImageCache::Reset});
    // Last: its end of frame comes after every other module's work of the frame.
    modules.Add(Android::WatchdogModule());
}

}  // namespace Engine
