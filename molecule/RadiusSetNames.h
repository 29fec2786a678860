// Names of the radius sets that a quasi-triangulation file header can record; index 0 means no set.
// Every radius of the system comes from the element table's van der Waals column, whatever index is named.
#pragma once

namespace Q {
namespace GeometryTier {

const int RADIUS_SET_COUNT = 4;
const int NO_RADIUS_SET = 0;

constexpr const char* RadiusSetNames[RADIUS_SET_COUNT] = {
    "",
    "VDW-ATOM-RADII BONDI-1964",
    "IONIC_RADII_SHANNON_1976",
    "COVALENT_RADII_SANDERSON_1983",
};

} // namespace GeometryTier
} // namespace Q
