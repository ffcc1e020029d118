#pragma once
// Decides, game by game, whether the banner of a screen that allows it opens collapsible: not
// before the user has begun a number of new games, then on every n-th new game, and for at most
// so many seconds on screen each time, after which a normal banner takes its place. The
// decisions end in the ads manager's banner operations.
//
//   CollapsibleBannerManager::Instance->ShowBanner(true, true);   // a new game on a screen that allows it
//   CollapsibleBannerManager::Instance->DestroyBanner();          // leaving the screen
//
// It never starts itself: the start order starts it once the remote rules had their chance.
#include <string>

#include "ads/collapsible/CollapsibleBannerConfiguration.h"
#include "foundation/SingletonInitializableSystem.h"
#include "platform/core/Event.h"
#include "platform/routine/Sequence.h"

namespace Quillfen {

class CollapsibleBannerManager : public SingletonInitializableSystem<CollapsibleBannerManager> {
public:
    static constexpr const char* CURRENT_GAME = "878_iji843uu/(-,eo9o99ej-";

    enum class CollapsibleAction : int { Start = 0, Stop = 1, Pause = 2, Resume = 3 };
    enum class Stage : int { NoCollapsibles = 0, Collapsibles = 1 };

    // Scene settings.
    struct Settings {
        bool _printLog = false;                     // write the decision lines
        bool DEBUG_forceCollapsibleAlways = false;  // rules off at the first ShowBanner
    };

    CollapsibleBannerManager() = default;
    explicit CollapsibleBannerManager(const Settings& settings) : _settings(settings) {}

    // The caller says whether its screen allows a collapsible banner and whether a new game has
    // just begun.
    void ShowBanner(bool isCollapsible, bool newGame);
    void HideBanner();
    void DestroyBanner();

    void SetCollapsibleBannerCofiguration(const CollapsibleBannerConfiguration& config) { _collapsibleBannerConfig = config; }
    const CollapsibleBannerConfiguration& collapsibleBannerConfig() const { return _collapsibleBannerConfig; }

    // Raised at every visibility change with the new visibility.
    Engine::Event<bool> OnCollapsibleBannerChangedVisibility;

    bool IsEnabled() const { return _collapsibleBannerConfig.Enabled == 1; }
    bool isCollapsibleBannerVisible() const { return _collapsibleBannerVisible; }
    bool isCollapsibleBannerEnabled() const { return _collapsibleBannerEnabled; }
    Stage stage() const { return _stage; }
    int currentGame() const { return _currentGame; }
    int gamesToCollapsible() const { return _gamesToCollapsible; }
    float elapsedTime() const { return _elapsedTime; }

    // Reads the stored game count; this replaces the start step of initializable systems.
    void Start() override;

protected:
    void Initialize() override;

private:
    void ReadStoredGameCount();
    void ShowCollapsible();
    // A new game's normal banner also ends a collapsible one still in play.
    void ShowNormal(bool newGame);
    void SwitchStage();
    void SetCollapsible(CollapsibleAction action);
    Engine::Sequence VisibleTimer(bool fromZero);
    void StartTimer(bool fromZero);
    void Decision(const std::string& text);

    Settings _settings;
    // A record exists from construction: a game may begin before remote configuration answers.
    CollapsibleBannerConfiguration _collapsibleBannerConfig;
    Stage _stage = Stage::NoCollapsibles;
    int _currentGame = 0;
    bool _storedCountRead = false;
    int _gamesToCollapsible = 0;
    float _elapsedTime = 0;
    Engine::SequenceHandle _timer;
    bool _collapsibleBannerEnabled = false;
    bool _collapsibleBannerVisible = false;
};

}  // namespace Quillfen
