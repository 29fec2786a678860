// Typing a topology entity to its core class. A core creates entities of exactly its core classes, so
// the cast first compares the address of the dynamic type's record with the class's own (one pointer
// comparison, never a comparison of type names) and falls back to the full dynamic cast otherwise.
#pragma once

#include <type_traits>
#include <typeinfo>

namespace Q {
namespace CoreTier {

template <class Core, class Base>
Core* coreCast(Base* entity)
{
    using Target = typename std::remove_const<Core>::type;
    if (entity == nullptr) {
        return nullptr;
    }
    if (&typeid(*entity) == &typeid(Target)) {
        return static_cast<Core*>(entity);
    }
    return dynamic_cast<Core*>(entity);
}

}  // namespace CoreTier
}  // namespace Q
