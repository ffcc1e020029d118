// Writes the remote-configuration template of a flat defaults file, so that the game's own
// defaults ship in the form the console imports.
//   remote-config-template FLAT.json TEMPLATE.json
#include <cstdio>
#include <fstream>

#include "platform/json/JsonDocument.h"
#include "platform/sdk/firebase/RemoteConfigTemplate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: remote-config-template FLAT.json TEMPLATE.json\n");
        return 2;
    }
    Engine::Json::Document flat = Engine::Json::Document::ReadFile(argv[1], argv[1]);
    if (!flat.ok() || !flat.Root().IsObject() || Engine::Firebase::IsRemoteConfigTemplate(flat.Root())) {
        std::fprintf(stderr, "remote-config-template: %s is not a flat JSON object of keys and values (%s)\n", argv[1], flat.ok() ? "a template or another shape" : flat.error().c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << Engine::Firebase::RemoteConfigTemplateOf(flat.Root());
    out.close();
    if (!out) {
        std::fprintf(stderr, "remote-config-template: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
