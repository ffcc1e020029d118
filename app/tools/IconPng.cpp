// Draws the game's SVG icon as PNG files at the sizes a desktop asks for, with the same
// rasteriser the game draws its art with.
//   icon-png ICON.svg OUTDIR SIZE...     writes OUTDIR/<SIZE>x<SIZE>.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon-png ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
        SDL_Surface* surface = (rw && size > 0) ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
        if (rw) SDL_RWclose(rw);
        const std::string out = std::string(argv[2]) + "/" + argv[i] + "x" + argv[i] + ".png";
        if (!surface || surface->w != size || surface->h != size || IMG_SavePNG(surface, out.c_str()) != 0) {
            std::fprintf(stderr, "icon-png: cannot draw %s at %d px (%s)\n", argv[1], size, SDL_GetError());
            ++failures;
        }
        if (surface) SDL_FreeSurface(surface);
    }
    return failures ? 1 : 0;
}
