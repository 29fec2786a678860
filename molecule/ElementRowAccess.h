// Range-checked reads of the element table by an atom's element code.
// A code outside the table reads as row 0, the ambiguous element.
#pragma once

#include <string>

namespace Q {
namespace GeometryTier {

// The stored two-character symbol (" C", "FE").
std::string elementSymbolOfRow(int elementCode);
double vdwRadiusOfRow(int elementCode);
int elementClassOfRow(int elementCode);

} // namespace GeometryTier
} // namespace Q
