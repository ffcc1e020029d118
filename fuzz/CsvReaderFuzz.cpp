// The text table reader on any text: both splits, and the typed rows keyed by the header.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzQuiet.h"
#include "localization/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    using Quillfen::Texts::CSVReader;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto lines = CSVReader::ReadLines(text);
    // Cells are pieces of the text without their separators: together never longer than it.
    size_t cells = 0;
    for (const auto& line : lines)
        for (const auto& cell : line) cells += cell.size();
    if (cells > size) __builtin_trap();
    auto rows = CSVReader::Read(text);
    if (rows.size() > lines.size()) __builtin_trap();
    return 0;
}
