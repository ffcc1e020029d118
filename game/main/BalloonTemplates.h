#pragma once
// The balloon templates of the main game, registered under the names the mode table uses,
// plus the celebration balloon and the finger-trail bubble.
namespace MainGame::BalloonTemplates {

constexpr const char* CELEBRATION = "balloonsData/colorBalloons/BalloonCelebration";
constexpr const char* BUBBLE = "game/Bubble";
constexpr float BALLOON_HEIGHT = 2.1f;  // world units; the screen is 10 tall

void RegisterAll();

}  // namespace MainGame::BalloonTemplates
