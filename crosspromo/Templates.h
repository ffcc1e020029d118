#pragma once
// The templates the cross promotion creates its objects from: the catalogue loader and the game
// boxes of the bar and the store. Scenes register them once with the loader's build settings;
// a template asked for before that is registered with the defaults.
#include "crosspromo/CrossPromoInfoLoader.h"

namespace Engine {
struct Prefab;
}

namespace Quillfen::CrossPromo {

void RegisterTemplates(const CrossPromoInfoLoaderSettings& loaderSettings = {});

const Engine::Prefab& InfoLoaderTemplate();
const Engine::Prefab& BarGameBoxTemplate();
const Engine::Prefab& StoreGameBoxTemplate();
const Engine::Prefab& StoreFeaturedTemplate();

}  // namespace Quillfen::CrossPromo
