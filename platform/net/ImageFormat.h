#pragma once
// What a downloaded picture claims to be, read from its first bytes before anything decodes it:
// PNG, JPEG or SVG, and the size it declares. Anything else is not a picture we show.
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Net {

enum class ImageKind { Png, Jpeg, Svg };

struct ImageHeader {
    ImageKind kind = ImageKind::Png;
    double width = 0, height = 0;  // pixels as declared; 0 when the picture does not say
};

// nullopt when the bytes are none of the three kinds (or a PNG or JPEG without a readable size).
std::optional<ImageHeader> ReadImageHeader(std::string_view bytes);
const char* ToString(ImageKind kind);

struct ImageBounds {
    int maxSide = 4096;
    double maxPixels = 2048.0 * 2048.0;
};
// Empty when the header is within the bounds, else why not ("20000x20000 px, more than ...").
std::string CheckImageBounds(const ImageHeader& header, const ImageBounds& bounds);

}  // namespace Engine::Net
