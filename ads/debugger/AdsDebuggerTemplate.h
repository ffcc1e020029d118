#pragma once
// The packaged "AdsManagerDebugger" template: the log over the upper part of the screen, kept
// in the safe area, with a row of debug buttons under it.
namespace Quillfen {

void RegisterAdsDebuggerTemplate();

}  // namespace Quillfen
