#!/usr/bin/python3
"""Prints the atoms of the first model of a PDB file as read by gemmi, one line each:
serial x y z. The filters are those of this library's PDB reader:
- atoms with non-finite coordinates are left out;
- alternate locations: the first one met (in serial order) for each atom, the atom being keyed by
  chain, sequence number, insertion code, water or not, and atom name;
- " OXT" is left out when its residue already holds an " O  ".
"""
import math
import sys

import gemmi

structure = gemmi.read_structure(sys.argv[1], merge_chain_parts=False)
model = structure[0]
atoms = []
for chain in model:
    for residue in chain:
        is_water = residue.name == "HOH"
        key = (chain.name, residue.seqid.num, residue.seqid.icode, is_water)
        for atom in residue:
            atoms.append((atom.serial, key, atom.name, atom.altloc, atom.pos))
atoms.sort(key=lambda a: a[0])
first_altloc = {}
oxygen_seen = set()
for serial, key, name, altloc, pos in atoms:
    if not all(math.isfinite(v) for v in (pos.x, pos.y, pos.z)):
        continue
    altloc = altloc if altloc != "\0" else " "
    chosen = first_altloc.setdefault((key, name), altloc)
    if altloc != " " and chosen != " " and chosen != altloc:
        continue
    if chosen == " ":
        first_altloc[(key, name)] = altloc
    if name == "OXT" and key in oxygen_seen:
        continue
    if name == "O":
        oxygen_seen.add(key)
    print(serial, repr(pos.x), repr(pos.y), repr(pos.z))
