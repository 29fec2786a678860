// Typing a topology entity to its core class. A core creates entities of exactly its core classes, so
// the cast first compares the dynamic type with the class itself (a pointer comparison) and falls back
// to the full dynamic cast only for other types.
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
    if (typeid(*entity) == typeid(Target)) {
        return static_cast<Core*>(entity);
    }
    return dynamic_cast<Core*>(entity);
}

}  // namespace CoreTier
}  // namespace Q
