#pragma once
// Every page of the cross promotion that leaves the app opens here. Such a page is meant for
// adults, so it waits behind the screen's age gate; once an adult has answered, the page opens
// as every outside page does (the ads manager learns that the coming loss of focus is the app's
// own doing, then the platform's opener takes the address). A screen without a gate keeps the
// link closed, and links that are not web or store pages are refused, each with a warning.
#include <functional>
#include <string>

namespace Quillfen::CrossPromo {

// Opens `url` once the gate lets it through; `afterOpening` runs right after it opened. A
// newer link asked for while the gate is open takes the place of the older one.
void OpenOutsideLink(const std::string& url, std::function<void()> afterOpening = {});

}  // namespace Quillfen::CrossPromo
