// Small sorting networks for three and four spheres, largest first.
// Every comparison uses Sphere::operator<, so the result does not depend on the input order.
// The networks move pointers; the in-place forms copy the spheres once, in their sorted order.
#include "foundation/SphereSortingDescending.h"

#include <utility>

namespace {
// Puts the larger of *s[i] and *s[j] first; returns whether they were exchanged.
inline bool swapIfSmaller(const Sphere* s[], int i, int j)
{
    if (!(*s[i] < *s[j]))
        return false;
    std::swap(s[i], s[j]);
    return true;
}

template <int N>
void sortInPlace(Sphere s[N], void (*sortPointers)(const Sphere* [N]))
{
    const Sphere* order[N];
    for (int i = 0; i < N; ++i)
        order[i] = &s[i];
    sortPointers(order);
    Sphere sorted[N];
    for (int i = 0; i < N; ++i)
        sorted[i] = *order[i];
    for (int i = 0; i < N; ++i)
        s[i] = sorted[i];
}
}

void sortThreeSpherePointersDescending(const Sphere* s[3])
{
    swapIfSmaller(s, 0, 1);
    swapIfSmaller(s, 1, 2);
    swapIfSmaller(s, 0, 1);
}

void sortFourSpherePointersDescending(const Sphere* s[4])
{
    swapIfSmaller(s, 0, 1);
    swapIfSmaller(s, 2, 3);
    // Each pair is ordered; the pair with the larger head goes first. The comparison uses the same
    // order as the pairs: a looser tolerance here would let near-equal heads decide by input order.
    if (!(*s[2] < *s[0])) {
        std::swap(s[0], s[2]);
        std::swap(s[1], s[3]);
    }
    if (swapIfSmaller(s, 1, 2))
        swapIfSmaller(s, 2, 3);
}

void sortThreeSpheresDescending(Sphere s[3])
{
    sortInPlace<3>(s, sortThreeSpherePointersDescending);
}

void sortFourSpheresDescending(Sphere s[4])
{
    sortInPlace<4>(s, sortFourSpherePointersDescending);
}
