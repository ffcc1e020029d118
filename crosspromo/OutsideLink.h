#pragma once
// Every page of the cross promotion that leaves the app opens here. Such a page is meant for
// adults, so it waits behind the adult gate; once the gate lets it through, the ads manager
// learns that the coming loss of focus is the app's own doing (no app-open ad on the return),
// and the platform's opener takes the address. Links that are not web or store pages are
// refused with a warning.
#include <functional>
#include <string>

namespace Quillfen::CrossPromo {

// Opens `url` once the gate lets it through; `afterOpening` runs right after it opened.
void OpenOutsideLink(const std::string& url, std::function<void()> afterOpening = {});

// The adult gate: it runs `proceed` only once an adult has answered, or never. The default
// lets every link through at once (a scene without a gate).
using AdultGate = std::function<void(std::function<void()> proceed)>;
void SetAdultGate(AdultGate gate);

}  // namespace Quillfen::CrossPromo
