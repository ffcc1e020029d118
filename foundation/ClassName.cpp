#include "foundation/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quillfen::Utils {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop template arguments before looking for the last namespace separator.
    std::string plain = full.substr(0, full.find('<'));
    size_t cut = plain.rfind("::");
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Quillfen::Utils
