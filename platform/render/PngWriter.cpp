/*
 * Checks the input, opens the file and has libpng encode into it, turning a failure into a message
 * for the caller. libpng reports errors by calling OnError, which stores the text and jumps back
 * into Encode. Once the file is open, Write flushes and closes it whether or not the encoding
 * succeeded.
 */
#include "platform/render/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {
struct Failure {
    char message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "PNG error");
    // libpng requires that an error handler not return, so control leaves through the setjmp in
    // Encode.
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// Everything libpng may jump out of lives in this function, which holds no object with a
// destructor: the jump skips nothing that needs cleaning up but the two handles, freed after.
bool Encode(std::FILE* out, const uint8_t* rgba, int width, int height, int pitch, Failure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnError, OnWarning);
    if (!png) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Becomes true only after the last libpng call that can jump to the setjmp below, so after a
    // jump it still reads false.
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_write_info(png, info);
        // Steps by pitch rather than width * 4, as rows may be padded.
        for (int y = 0; y < height; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch));
        png_write_end(png, info);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}
}  // namespace

bool PngWriter::Write(const std::string& file, const uint8_t* rgba, int width, int height, int pitch, std::string& error) {
    if (!rgba || width < 1 || height < 1) {
        error = "no pixels";
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    Failure failure;
    bool ok = Encode(out, rgba, width, height, pitch, failure);
    if (!ok) error = failure.message;
    // Buffered bytes may go out only now, so a write error can first show here. An encoding error
    // came earlier and keeps its message.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        if (ok) error = std::strerror(errno);
        ok = false;
    }
    if (std::fclose(out) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace Engine
