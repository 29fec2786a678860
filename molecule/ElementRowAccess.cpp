// Range-checked reads of the element table by an atom's element code.
// A code outside the table reads as row 0, the ambiguous element.
#include "molecule/ElementRowAccess.h"

#include "molecule/ElementTable.h"

namespace Q {
namespace GeometryTier {

namespace {
int checkedRow(int elementCode)
{
    return (elementCode >= 0 && elementCode < ELEMENT_TABLE_SIZE) ? elementCode : 0;
}
} // namespace

std::string elementSymbolOfRow(int elementCode)
{
    return ElementTable[checkedRow(elementCode)].symbol;
}

double vdwRadiusOfRow(int elementCode)
{
    return ElementTable[checkedRow(elementCode)].vdwRadius;
}

int elementClassOfRow(int elementCode)
{
    return ElementTable[checkedRow(elementCode)].elementClass;
}

} // namespace GeometryTier
} // namespace Q
