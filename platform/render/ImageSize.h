#pragma once
// The pixel size a picture file declares, read before anything is decoded, so that a file
// claiming an enormous picture is never rasterised or allocated at that size.
#include <optional>
#include <string_view>

namespace Engine::ImageSize {

struct Size {
    double width = 0, height = 0;
};

// The largest size any <svg> element of the text declares (width and height, or the
// viewBox where they are missing or relative), in pixels at 96 per inch; none when no
// element declares one.
std::optional<Size> DeclaredBySvg(std::string_view svg);

// The size in a PNG file's header; none when the bytes are no PNG.
std::optional<Size> DeclaredByPng(std::string_view bytes);

}  // namespace Engine::ImageSize
