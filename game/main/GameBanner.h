#pragma once
// The banner of the game screens. They allow a collapsible banner, so each new game asks the
// collapsible-banner rules which banner to show; leaving destroys the banner through the same
// rules, so a collapsible banner's visible-time count ends with the game.
namespace MainGame::GameBanner {

void ShowForNewGame();
void Destroy();

}  // namespace MainGame::GameBanner
