// In-place sorting of three or four spheres, largest first by Sphere::operator< (radius, then x, y, z),
// used to give the tangent-sphere solvers one canonical order of their input.
#pragma once

#include "foundation/Sphere.h"

void sortThreeSpheresDescending(Sphere s[3]);
void sortFourSpheresDescending(Sphere s[4]);
// The same orders applied to pointers: the spheres stay where they are.
void sortThreeSpherePointersDescending(const Sphere* s[3]);
void sortFourSpherePointersDescending(const Sphere* s[4]);
