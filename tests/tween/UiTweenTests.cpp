/*
 * Checks the tweens for interface components and sprites: fades, rectangle position and size, and
 * slider values. Each test starts several tweens of different kinds, steps the world part of the
 * way to compare values in mid-flight, then runs on to the end or stops some of them. The kill
 * checks rely on each tween belonging to the component it changes, while killing by object reaches
 * tweens on that object's components.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {
constexpr float FRAME = 0.0625f;
void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(FRAME);
}
}  // namespace

TEST(UiTweens, FadesMoveTheAlphaOfEachKindOfTarget) {
    Testing::Harness h;
    // The image and the canvas group share one object, so their two fades run side by side and
    // must not disturb each other.
    GameObject& panel = World::Get().CreateObjectWith<RectTransform>("Panel");
    auto& image = panel.AddComponent<Image>();
    auto& group = panel.AddComponent<CanvasGroup>();
    GameObject& bubble = h.Create("Bubble");
    auto& sprite = bubble.AddComponent<SpriteRenderer>();
    Tweens::Fade(image, 0, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(group, 1, 0.5f).SetFrom(0).SetEase(Ease::Linear);
    EXPECT_EQ(group.alpha, 0);  // start value applied at once
    Tweens::Fade(sprite, 0.5f, 0.5f).SetEase(Ease::Linear);
    // 4 of 8 frames: the image goes from 1 to 0 and is at 0.5, the group from 0 to 1 is at 0.5,
    // and the sprite from 1 to 0.5 is at 0.75.
    Frames(4);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-6);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-6);
    EXPECT_NEAR(sprite.color.a, 0.75f, 1e-6);
    EXPECT_EQ(image.color.r, 1);  // only the alpha moves
    Frames(4);
    EXPECT_EQ(image.color.a, 0);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_EQ(sprite.color.a, 0.5f);
}

TEST(UiTweens, RectangleAndSliderTweensAndTheirKills) {
    Testing::Harness h;
    GameObject& bar = World::Get().CreateObjectWith<RectTransform>("Bar");
    // The cast is valid because the object was created with a RectTransform as its transform.
    auto& rect = static_cast<RectTransform&>(bar.transform());
    auto& slider = bar.AddComponent<Slider>();
    int changes = 0;
    slider.onValueChanged.Subscribe([&](float) { ++changes; });
    rect.SetAnchoredPosition({0, 0});
    Tweens::AnchorPos(rect, {100, -40}, 0.5f).SetEase(Ease::Linear);
    Tweens::SizeDelta(rect, {200, 50}, 0.5f).SetEase(Ease::Linear);
    Tweens::SliderValue(slider, 0.4f, 0.25f).SetEase(Ease::Linear);
    // 2 of 8 frames give a quarter of the way: 100 × 0.25 = 25 and −40 × 0.25 = −10. The slider
    // tween lasts only 4 frames, so it is at half of 0.4. It has notified once per frame, hence 2
    // changes.
    Frames(2);
    EXPECT_NEAR(rect.anchoredPosition().x, 25, 1e-4);
    EXPECT_NEAR(rect.anchoredPosition().y, -10, 1e-4);
    EXPECT_NEAR(slider.value(), 0.2f, 1e-6);
    EXPECT_EQ(changes, 2);
    // The position and size tweens belong to the rectangle and are both counted. The slider's
    // tween belongs to the slider, although both sit on the same object.
    EXPECT_EQ(Tweens::Kill(&rect), 2);
    Vector2 size = rect.sizeDelta();
    Frames(4);
    EXPECT_EQ(rect.sizeDelta(), size);
    EXPECT_NEAR(slider.value(), 0.4f, 1e-6);  // not a rectangle tween: it went on
    // The earlier slider tween has finished by now, so the count of 1 can only be this new one.
    Tweens::SliderValue(slider, 1, 1);
    EXPECT_EQ(Tweens::Kill(&bar), 1);  // the object matches its components' tweens
}
