# Per-ball Lee-Richards areas from freesasa on a file of balls ("x y z r" per line), printed one per line
# in ball order. Arguments: ball file, probe radius, number of slices per atom.
import sys

import freesasa


def main():
    path, probe, slices = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    coords = []
    radii = []
    with open(path) as f:
        for line in f:
            x, y, z, r = (float(v) for v in line.split())
            coords.extend((x, y, z))
            radii.append(r)
    params = freesasa.Parameters({"algorithm": freesasa.LeeRichards, "probe-radius": probe,
                                  "n-slices": slices, "n-threads": 2})
    result = freesasa.calcCoord(coords, radii, params)
    out = sys.stdout
    for i in range(len(radii)):
        out.write("%.12g\n" % result.atomArea(i))


main()
