// Draw list, software frame and pointer ray cast costs at the sizes a busy game screen reaches.
#include <benchmark/benchmark.h>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"
#include "tests/support/TestApp.h"
#if __has_include("platform/physics/Physics2D.h")
#include "platform/physics/Collider2D.h"
#define BENCH_HAVE_PHYSICS 1
#endif

using namespace Engine;

namespace {

// The game's drawing layers, as the test programs describe them.
[[maybe_unused]] const bool DESCRIBED = (Application::Describe(Testing::TestAppDescription()), true);

const char* BALLOON_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="120" viewBox="0 0 100 120">
<ellipse cx="50" cy="50" rx="45" ry="50" fill="#e53935"/><ellipse cx="35" cy="30" rx="10" ry="14" fill="#ffffff" fill-opacity="0.5"/>
<path d="M50 100 L45 110 L55 110 Z" fill="#b71c1c"/></svg>)";
const char* LAYERS[] = {"Background", "Default", "Balloons", "Foreground"};

// The world and the random generator are shared by the whole program, and the library may call a
// benchmark function several times while it settles on an iteration count. Each benchmark
// therefore starts here: old objects go, and the fixed seed gives the same positions, layers and
// orders on every call.
void FreshWorld() {
    World::Reset();
    Screen::Reset();
    Random::InitState(7);
    auto& cam = World::Get().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().orthographicSize = 5;
}

// All n objects share one sprite. The order and number of the random draws decide the scene, so
// adding a draw here changes what the benchmarks measure.
void AddSprites(int n, const std::shared_ptr<Sprite>& sprite) {
    for (int i = 0; i < n; ++i) {
        auto& go = World::Get().CreateObject("Balloon");
        go.transform().SetPosition({Random::Range(-8.f, 8.f), Random::Range(-4.5f, 4.5f), 0});
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.sprite = sprite;
        // Relies on the integer Range leaving out its upper bound: LAYERS has four entries, so the
        // index must stay within 0 to 3.
        sr.SetSortingLayerName(LAYERS[Random::Range(0, 4)]);
        sr.sortingOrder = Random::Range(-50, 50);
    }
}
}  // namespace

static void BM_DrawListOf1000Sprites(benchmark::State& state) {
    FreshWorld();
    AddSprites(1000, Sprite::Solid({1, 1, 1, 1}));
    // Declared outside the loop, so only Build is timed and not the making of the list.
    DrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.items().data());
    }
    // Turns the result into sprites per second; the 1000 must match the count given to AddSprites.
    state.SetItemsProcessed(state.iterations() * 1000);
    World::Reset();
}
BENCHMARK(BM_DrawListOf1000Sprites);

static void BM_SoftwareFrameOf200Sprites(benchmark::State& state) {
    FreshWorld();
    OffscreenBackend target;
    std::string error;
    // Without a target there is nothing to time, so the run is marked as failed and left before
    // the timing loop starts.
    if (!target.OpenSize(1280, 720, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    AddSprites(200, Sprite::FromSvg("balloon", BALLOON_SVG));
    // Scaled before the untimed render below, so that render already sees the sizes the timed
    // frames draw.
    for (auto& obj : World::Get().FindObjectsOfType<SpriteRenderer>()) obj->transform().SetLocalScale({1.2f, 1.2f, 1});
    target.Render();  // rasterise the art once, as a running game would have
    for (auto _ : state) target.Render();
    World::Reset();
}
BENCHMARK(BM_SoftwareFrameOf200Sprites)->Unit(benchmark::kMillisecond);

static void BM_RaycastThrough200CollidersAnd50Widgets(benchmark::State& state) {
    FreshWorld();
    auto sprite = Sprite::Solid({1, 1, 1, 1});
    AddSprites(200, sprite);
#ifdef BENCH_HAVE_PHYSICS
    // Only built when the physics header exists; without it the casts meet the widgets alone.
    for (auto* sr : World::Get().FindObjectsOfType<SpriteRenderer>()) sr->gameObject().AddComponent<CircleCollider2D>().SetRadius(0.5f);
#endif
    // Five canvases with their own sorting orders, 0 to 4, and ten widgets each make the 50
    // widgets.
    for (int c = 0; c < 5; ++c) {
        auto& canvasObject = UI::CreateUIObject("Canvas");
        canvasObject.AddComponent<Canvas>().sortingOrder = c;
        for (int i = 0; i < 10; ++i) {
            auto& go = UI::CreateUIObject("Widget", &canvasObject.transform());
            auto* r = UI::RectOf(go);
            r->SetAnchors({0, 0}, {0, 0});
            r->SetSizeDelta({120, 60});
            r->SetAnchoredPosition({Random::Range(0.f, 1280.f), Random::Range(0.f, 720.f)});
            // Even i only, so 25 of the 50 widgets accept the pointer.
            go.AddComponent<Image>().raycastTarget = i % 2 == 0;
        }
    }
    auto& es = World::Get().CreateObject("EventSystem").AddComponent<EventSystem>();
    // One step before timing keeps any first-frame work on the new objects out of the measured
    // casts.
    World::Get().Step(1.f / 60.f);
    int hits = 0;
    for (auto _ : state) {
        // A new point for each cast spreads the load over the whole 1280 by 720 area; the two
        // random draws are part of the measured time.
        auto all = es.RaycastAll({Random::Range(0.f, 1280.f), Random::Range(0.f, 720.f)});
        hits += static_cast<int>(all.size());
        benchmark::DoNotOptimize(all.data());
    }
    // Mean hits per cast: 300 hits in 100 casts give 3. A change in speed can then be told from a
    // change in how much was hit.
    state.counters["hitsPerCast"] = benchmark::Counter(double(hits) / double(state.iterations()));
    World::Reset();
}
BENCHMARK(BM_RaycastThrough200CollidersAnd50Widgets)->Unit(benchmark::kMicrosecond);
