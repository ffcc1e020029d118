#pragma once
// Every page outside the app opens here: the ads manager first learns that the coming loss of
// focus is the app's own doing (so no app-open ad greets the return), then the platform's URL
// opener takes the address.
#include <string>

namespace Quillfen {

void OpenOutsidePage(const std::string& url);

}  // namespace Quillfen
