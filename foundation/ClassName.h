#pragma once
// The run-time class name of an object without its namespaces, for log prefixes such as
// "[FirebaseManager.StartInitialization]".
#include <string>
#include <typeinfo>

namespace Quillfen::Utils {

std::string ClassName(const std::type_info& type);

template <class T> std::string ClassNameOf(const T& object) { return ClassName(typeid(object)); }

}  // namespace Quillfen::Utils
