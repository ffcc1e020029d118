#pragma once
// Scenes registered by name and build index, each built by a C++ scene builder (what an editor
// would have placed). Loading replaces the loaded scenes; persistent objects survive.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Module.h"
#include "platform/core/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

// A background load: progress climbs to 0.9 and waits there until activation is allowed.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    Event<> completed;

private:
    float _progress = 0;
    bool _done = false;
    friend class SceneManager;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, int buildIndex, Builder builder);
    static bool HasScene(const std::string& name);
    static void ClearRegistry();
    // Forgets background loads in flight (the world calls it when it is reset).
    static void ResetPending();
    // The "Scenes" module: advances background loads at the end of each frame; its reset
    // forgets the registered scenes and the loads in flight.
    static Module EngineModule();

    // Takes effect at the end of the current frame (at once outside a frame).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);

    static Scene* GetActiveScene();
    static int sceneCount();
    static std::string NameOfBuildIndex(int buildIndex);

    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    // The name of the scene that was active before (empty at the first load), and the new one.
    static Event<const std::string&, Scene&>& activeSceneChanged();

private:
    static void LoadNow(const std::string& name, LoadSceneMode mode);
    static void AdvanceBackgroundLoads();
};

}  // namespace Engine
