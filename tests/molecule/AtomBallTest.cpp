// An atom's ball set through Atom::setBall: the centre and radius become the given sphere's, every other
// field of the atom (element, typing, bonds, residue, serial, name) stays, and handing the atom its own
// ball changes nothing.
#include "molecule/Atom.h"
#include "molecule/Residue.h"

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {

void expectBall(const Atom& atom, const Sphere& ball)
{
    EXPECT_EQ(atom.ball.centre.x, ball.centre.x);
    EXPECT_EQ(atom.ball.centre.y, ball.centre.y);
    EXPECT_EQ(atom.ball.centre.z, ball.centre.z);
    EXPECT_EQ(atom.ball.radius, ball.radius);
}

}  // namespace

TEST(AtomBall, SetBallChangesTheBallAndNothingElse)
{
    Residue residue(4);
    residue.residueCode = 1;
    Atom atom(7);
    Atom partner(8);
    ChemicalBond bond(3);
    bond.firstAtom = &atom;
    bond.secondAtom = &partner;
    atom.bonds.add(&bond);
    atom.residue = &residue;
    atom.elementCode = 6;
    atom.atomCode.remoteness = 1;
    atom.atomCode.occupancy = 0.5;
    atom.serial = 42;
    atom.atomName = " CA ";
    atom.ball = Sphere(1.0, 2.0, 3.0, 1.7);

    // Values that no tolerance of the sphere comparisons would hide: the ball must be the given one exactly.
    const Sphere moved(1.0 + 1e-12, -2.5, 9999.125, 1.52);
    atom.setBall(moved);
    expectBall(atom, moved);
    EXPECT_EQ(atom.id, 7);
    EXPECT_EQ(atom.elementCode, 6);
    EXPECT_EQ(atom.atomCode.remoteness, 1);
    EXPECT_EQ(atom.atomCode.occupancy, 0.5);
    EXPECT_EQ(atom.serial, 42);
    EXPECT_EQ(atom.atomName, " CA ");
    EXPECT_EQ(atom.residue, &residue);
    ASSERT_EQ(atom.bonds.size, 1);
    EXPECT_EQ(atom.bonds.first->entity, &bond);
    EXPECT_TRUE(atom.isBondedTo(&partner));
    EXPECT_EQ(atom.composePDBAtomName(), " CA ");

    // Its own ball: nothing changes.
    atom.setBall(atom.ball);
    expectBall(atom, moved);

    // Another atom's ball is copied, not shared: a later change of that atom leaves this one alone.
    partner.ball = Sphere(-1.0, 0.0, 4.0, 1.55);
    atom.setBall(partner.ball);
    partner.ball.radius = 2.0;
    expectBall(atom, Sphere(-1.0, 0.0, 4.0, 1.55));
    EXPECT_EQ(atom.serial, 42);
}
