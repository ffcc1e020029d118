#pragma once
// A SetText that wraps its text between a fixed prefix and suffix.
#include <string>

#include "localization/SetText.h"

namespace Quillfen {

class ExtendedSetText : public SetText {
public:
    ExtendedSetText() = default;
    ExtendedSetText(std::string code, std::string prefix, std::string suffix)
        : SetText(std::move(code)), _prefixText(std::move(prefix)), _suffixText(std::move(suffix)) {}

    void ApplyText(const std::string& text) override { SetText::ApplyText(_prefixText + text + _suffixText); }

private:
    std::string _prefixText;
    std::string _suffixText;
};

}  // namespace Quillfen
