// Volume and area of small molecules, nearly planar and exactly planar ones among them, of balls on one
// line and of balls on one circle or sphere (squares, rings, lattices), at probe radii 0, 0.6 and 1.4:
// the volume against exact chords of the union merged along a fine grid of parallel lines, the area,
// total and per atom, against freesasa's Lee-Richards slicing, and for balls on one line both against
// the closed form of a union of coaxial balls. Flat molecules have Voronoi faces closed through infinity
// once on each side of their plane, so several edges join the same two balls, and pairs of flat cells on
// the same four balls. The flattened molecules here give the right measures under every perturbation of
// the centres tried (20 seeds), flattened rings with symmetric sites of four or more balls on one circle
// among them.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/BallSetFixtures.h"
#include "support/FreesasaAreas.h"
#include "support/LatticeBalls.h"
#include "support/MoleculeBalls.h"
#include "support/ReferenceTools.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/TurnedBalls.h"
#include "support/UnionOfBallsByChords.h"
#include "support/VolumeAreaOfBalls.h"

namespace {

const double PI = 3.14159265358979323846;
const double PROBES[] = {0.0, 0.6, 1.4};
const double CHORD_SPACING = 0.02;
// The chords on this grid agree with the exact volume within about 1e-5 on these molecules.
const double VOLUME_RELATIVE_TOLERANCE = 1e-4;
const int SLICES = 2000;
const double AREA_RELATIVE_TOLERANCE = 2e-4;
const double ATOM_AREA_TOLERANCE = 0.05;

struct MoleculeCase {
    std::string file;
    bool flattened;
};

std::string caseName(const ::testing::TestParamInfo<MoleculeCase>& info)
{
    std::string name = info.param.file.substr(info.param.file.find('/') + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + (info.param.flattened ? "_flat" : "");
}

class VolumeAreaOfSmallMolecules : public ::testing::TestWithParam<MoleculeCase> {};

// Volume and area against the chords and freesasa, and never a negative measure.
void expectAgreesWithReferences(BallComplex& complex, const std::string& label)
{
    for (double beta : PROBES) {
        const MeasuredUnion m = complex.measure(beta);
        const double chords = unionVolumeByChords(grownBalls(complex.getBalls(), beta), CHORD_SPACING);
        EXPECT_GT(m.volume, 0.0) << label << " beta " << beta;
        EXPECT_GT(m.area, 0.0) << label << " beta " << beta;
        EXPECT_NEAR(m.volume, chords, VOLUME_RELATIVE_TOLERANCE * chords) << label << " beta " << beta;
        EXPECT_NEAR(m.atomAreaSum, m.area, 1e-9 * m.area) << label << " beta " << beta;
    }
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    for (double beta : PROBES) {
        const MeasuredUnion m = complex.measure(beta);
        const std::vector<double> reference = freesasaLeeRichardsAreas(complex.getBalls(), beta, SLICES);
        ASSERT_EQ(reference.size(), complex.getBalls().size()) << label;
        double total = 0.0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            total += reference[i];
            EXPECT_NEAR(m.atomAreas[i], reference[i], ATOM_AREA_TOLERANCE) << label << " beta " << beta << " atom " << i;
        }
        EXPECT_NEAR(m.area, total, AREA_RELATIVE_TOLERANCE * total) << label << " beta " << beta;
    }
}

// The union of balls whose centres lie on one line, in closed form: along the line the union's cross
// section is the disc of the ball reaching farthest from the axis, so between consecutive breakpoints
// (ball ends and the points where two balls reach equally far) one ball bounds it; its slab of that ball
// has volume pi * integral of (R^2 - (x - t)^2), and its zone of that sphere has area 2 pi R times the
// slab's width.
struct CoaxialUnion {
    double volume = 0.0;
    std::vector<double> atomAreas;
};

CoaxialUnion coaxialUnion(const std::vector<Sphere>& balls, const zq_Point3D& direction)
{
    CoaxialUnion out;
    out.atomAreas.assign(balls.size(), 0.0);
    std::vector<double> t;
    for (const Sphere& b : balls)
        t.push_back(dotProduct(b.centre, direction));
    std::vector<double> breaks;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        breaks.push_back(t[i] - balls[i].radius);
        breaks.push_back(t[i] + balls[i].radius);
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            if (t[i] == t[j])
                continue;
            const double ri = balls[i].radius;
            const double rj = balls[j].radius;
            breaks.push_back((rj * rj - ri * ri + t[i] * t[i] - t[j] * t[j]) / (2.0 * (t[i] - t[j])));
        }
    }
    std::sort(breaks.begin(), breaks.end());
    const auto reach = [&](std::size_t i, double x) {
        return balls[i].radius * balls[i].radius - (x - t[i]) * (x - t[i]);
    };
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
        const double a = breaks[k];
        const double b = breaks[k + 1];
        if (!(b > a))
            continue;
        const double middle = 0.5 * (a + b);
        std::size_t best = 0;
        for (std::size_t i = 1; i < balls.size(); ++i)
            if (reach(i, middle) > reach(best, middle))
                best = i;
        if (reach(best, middle) <= 0.0)
            continue;
        const double r = balls[best].radius;
        const auto primitive = [&](double x) { return r * r * x - std::pow(x - t[best], 3) / 3.0; };
        out.volume += PI * (primitive(b) - primitive(a));
        out.atomAreas[best] += 2.0 * PI * r * (b - a);
    }
    return out;
}

}  // namespace

TEST_P(VolumeAreaOfSmallMolecules, AgreeWithChordsAndFreesasa)
{
    std::vector<Sphere> balls = moleculeBalls(GetParam().file);
    ASSERT_FALSE(balls.empty()) << GetParam().file;
    if (GetParam().flattened)
        for (Sphere& ball : balls)
            ball.centre.z = 0.0;
    BallComplex complex(balls);
    ASSERT_TRUE(complex.isBuilt()) << GetParam().file << " state " << complex.getState();
    expectAgreesWithReferences(complex, GetParam().file + (GetParam().flattened ? " (z = 0)" : ""));
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, VolumeAreaOfSmallMolecules,
    ::testing::Values(MoleculeCase{"aspirin.mol2", false}, MoleculeCase{"dioxin.mol2", false},
                      MoleculeCase{"small03.mol2", false}, MoleculeCase{"obabel/benzene.mol2", false},
                      MoleculeCase{"obabel/caffeine.mol2", false}, MoleculeCase{"obabel/guanine.mol2", false},
                      MoleculeCase{"obabel/naphthalene.mol2", false}, MoleculeCase{"obabel/porphin.mol2", false},
                      MoleculeCase{"obabel/pyrene.mol2", false}, MoleculeCase{"obabel/thymine.mol2", false},
                      MoleculeCase{"obabel/ethanol.mol2", false}, MoleculeCase{"obabel/cholesterol.mol2", false},
                      MoleculeCase{"dioxin.mol2", true}, MoleculeCase{"small03.mol2", true},
                      MoleculeCase{"LIG_1HPV.mol2", true}, MoleculeCase{"obabel/adenine.mol2", true},
                      MoleculeCase{"obabel/benzene.mol2", true}, MoleculeCase{"obabel/caffeine.mol2", true},
                      MoleculeCase{"obabel/cyclohexane.mol2", true}, MoleculeCase{"obabel/cytosine.mol2", true},
                      MoleculeCase{"obabel/ethanol.mol2", true}, MoleculeCase{"obabel/phenol.mol2", true},
                      MoleculeCase{"obabel/thymine.mol2", true}, MoleculeCase{"obabel/uracil.mol2", true}),
    caseName);

TEST(VolumeAreaOfBallsOnOneLine, AgreeWithTheClosedForm)
{
    const zq_Point3D origin(0.3, -1.2, 2.5);
    zq_Point3D direction(2.0, 1.0, -0.5);
    direction = direction / direction.magnitude();
    for (const ChainCase& chain : chainCases()) {
        const std::vector<Sphere> balls = chainBalls(chain, 7, origin, direction);
        BallComplex complex(balls);
        ASSERT_TRUE(complex.isBuilt()) << chain.name << " state " << complex.getState();
        for (double beta : PROBES) {
            const MeasuredUnion m = complex.measure(beta);
            const CoaxialUnion exact = coaxialUnion(grownBalls(complex.getBalls(), beta), direction);
            double area = 0.0;
            for (std::size_t i = 0; i < balls.size(); ++i) {
                area += exact.atomAreas[i];
                EXPECT_NEAR(m.atomAreas[i], exact.atomAreas[i], 1e-6 * exact.atomAreas[i] + 1e-9)
                    << chain.name << " beta " << beta << " atom " << i;
            }
            EXPECT_NEAR(m.volume, exact.volume, 1e-6 * exact.volume) << chain.name << " beta " << beta;
            EXPECT_NEAR(m.area, area, 1e-6 * area) << chain.name << " beta " << beta;
        }
    }
}

// Nearly straight molecules whose diagram has no vertex (faces bounded by curves without vertices and by
// circles at infinity): against the chords and freesasa, and bent by 1e-4 against the closed form of the
// straight molecule.
TEST(VolumeAreaOfSmallMolecules, NearlyStraightMoleculesAgreeWithChordsFreesasaAndTheClosedForm)
{
    for (const StraightMolecule& molecule : straightMolecules())
        for (const double bend : {1e-4, 1e-2, 0.3}) {
            const std::string label = molecule.name + " bent by " + std::to_string(bend);
            BallComplex complex(bentMolecule(molecule, bend));
            ASSERT_TRUE(complex.isBuilt()) << label << " state " << complex.getState();
            expectAgreesWithReferences(complex, label);
            if (bend > 1e-4)
                continue;
            for (double beta : PROBES) {
                const MeasuredUnion m = complex.measure(beta);
                const CoaxialUnion straight =
                    coaxialUnion(grownBalls(bentMolecule(molecule, 0.0), beta), zq_Point3D(1.0, 0.0, 0.0));
                EXPECT_NEAR(m.volume, straight.volume, 1e-3 * straight.volume) << label << " beta " << beta;
                for (std::size_t i = 0; i < straight.atomAreas.size(); ++i)
                    EXPECT_NEAR(m.atomAreas[i], straight.atomAreas[i], 1e-3 * straight.atomAreas[i] + 1e-6)
                        << label << " beta " << beta << " atom " << i;
            }
        }
}

// Flattened rings put four or more balls on one circle, and every ball a hair above or below the plane of
// the others. Ends of the diagram at infinity are also taken within the width of that scatter, so a
// triple can seem to have an end on the side where its edge does not run out; traced inwards from
// there, its first vertex came out turned over (its edges leaving the wrong way), and the faces around
// it counted as crossed by their edges: singular triangles over the ring, volume and area 1 to 7% off
// (biphenyl under 13 of these 20 perturbations, naphthalene, pyridine, pyrene and indole under 4 to 6).
// Vertices whose spheres are flat over their balls are taken to lie at infinity, yet in porphin's wide
// ring a vertex flat over its balls can lie nearer the ring than one that is not (radius 1.6e6 against
// 1.8e6, over balls 4 and 6.3 apart): an edge traced inwards from the far vertex ran out to infinity
// through the plane, and the edges of the flat vertex that nothing else leads to were missing (porphin
// 0.8 to 1.8% off under 9 of these 20 perturbations, with no measure at all at the larger probes).
// Flattened ibuprofen and cholesterol have atoms whose flattened balls nearly coincide, and all the
// vertices around them are flat: edges there run from infinity to infinity through the plane, between
// two flat vertices, and traced inwards from an end such an edge met far beyond the flat vertex on the
// other side a sphere that is not flat but not empty either, and was dropped (no measure under 5 and 11
// of these 20 perturbations). Flattened aspirin has an atom with a tiny exposed patch at probe radius
// 1.4 (7.4e-5), measured below zero under 14 of them while slivers of volume just below 0 counted as
// upright. Under each of 20 perturbations every probe agrees with the chords.
TEST(VolumeAreaOfSmallMolecules, FlatRingsAgreeWithChordsUnderEveryPerturbation)
{
    const double perturbation = 1e-6;
    for (const std::string file : {"obabel/biphenyl.mol2", "obabel/naphthalene.mol2", "obabel/pyrene.mol2",
                                   "obabel/pyridine.mol2", "obabel/indole.mol2", "obabel/quinoline.mol2",
                                   "obabel/porphin.mol2", "aspirin.mol2", "obabel/cholesterol.mol2",
                                   "obabel/ibuprofen.mol2"}) {
        std::vector<Sphere> balls = moleculeBalls(file);
        ASSERT_FALSE(balls.empty()) << file;
        for (Sphere& ball : balls)
            ball.centre.z = 0.0;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const PerturbationGuard guard(seed, perturbation);
            BallComplex complex(balls);
            ASSERT_TRUE(complex.isBuilt()) << file << " seed " << seed;
            for (double beta : PROBES) {
                const MeasuredUnion m = complex.measure(beta);
                const double chords = unionVolumeByChords(grownBalls(complex.getBalls(), beta), CHORD_SPACING);
                EXPECT_TRUE(m.handedOut) << file << " seed " << seed << " beta " << beta;
                EXPECT_NEAR(m.volume, chords, VOLUME_RELATIVE_TOLERANCE * chords)
                    << file << " seed " << seed << " beta " << beta;
            }
        }
    }
}

// Flat porphin turned off the coordinate planes. An edge followed inwards from its end at infinity runs
// through the ring's plane and out past a flat vertex on the far side (radius 1.7e6, over balls 4.3
// apart), which it takes to lie at infinity; an edge of that vertex's other balls coming in to it later
// makes it finite through the first edge, which is not traced again from there: two edges of the same
// three balls on the same line (under 2 of 300 perturbations at this turn) would put the area of three
// atoms off by up to 2% and leave no measure from probe radius 1.2 on. Under perturbation 196 two
// edges run out at one flat vertex and a third comes in to it, which put three atoms' areas below zero.
TEST(VolumeAreaOfSmallMolecules, TurnedFlatPorphinAgreesWithChordsAndFreesasa)
{
    std::vector<Sphere> flat = moleculeBalls("obabel/porphin.mol2");
    ASSERT_FALSE(flat.empty());
    for (Sphere& ball : flat)
        ball.centre.z = 0.0;
    const std::vector<Sphere> balls = turnedBalls(flat, zq_Point3D(1, 2, 2), 0.9);
    for (const unsigned seed : {69u, 1u, 2u, 196u}) {
        const PerturbationGuard guard(seed, 1e-6);
        BallComplex complex(balls);
        ASSERT_TRUE(complex.isBuilt()) << "seed " << seed;
        expectAgreesWithReferences(complex, "turned flat porphin, seed " + std::to_string(seed));
    }
}

// Fifteen carbon atoms placed at random in one plane (a square of side 2.2 * sqrt(15)), each under a
// perturbation whose flat vertices far above and below the plane are met by several edges, some running
// out to them and some coming in: edges that disagree whether such a vertex lies at infinity, or two
// edges of the same three balls running out at the same one, give areas off by several percent (an atom
// off by 12 square angstroms) or no measure at all.
TEST(VolumeAreaOfSmallMolecules, RandomPlanarSetsAgreeWithChordsAndFreesasa)
{
    struct PlanarCase {
        unsigned seed;
        std::vector<std::pair<double, double>> centres;
    };
    const PlanarCase cases[] = {
        {10, {{0.37530724561820794, 7.831627099334951}, {0.84741388110118621, 2.4421531444889202},
              {0.72737359167427473, 0.3397566158908667}, {3.2037726162346591, 5.7456016925172069},
              {6.9088062031184565, 5.066389357040519}, {7.0359650398205753, 2.1980074723920153},
              {1.021025529255235, 6.7706870273218902}, {7.018415292016539, 3.693031317833039},
              {1.3041536973409023, 3.7627666709010037}, {5.1954986987784082, 3.4952945731317793},
              {3.4970667628143048, 5.4483981951761491}, {6.9532095172799711, 4.074283491459445},
              {2.7804705636801557, 0.49951239065361897}, {5.0200866238835191, 1.321503103542665},
              {2.6897198096836954, 0.40678772831326671}}},
        {7, {{3.3763831778362157, 8.3703666257710143}, {6.0097504557103658, 0.50698351761852378},
             {4.7594603794867441, 1.3271902225038921}, {0.38905710185046716, 7.0276241802102879},
             {8.4074564444884174, 4.4454803156397018}, {5.4523734214416386, 1.1551127389645901},
             {0.76880343783543115, 2.4577592153184504}, {0.59514033827327439, 6.6007716365239979},
             {1.3655864218400915, 3.9765739412657659}, {0.45687068412098875, 1.6628777501280576},
             {2.9081123333099255, 4.3444687388488346}, {2.511205713795984, 4.6921061852765193},
             {5.1435541252745631, 1.3712031708165444}, {4.763173249305594, 0.84870187963965749},
             {5.5875453550620531, 6.9169277984686222}}},
        {7, {{4.5057256172938684, 1.9188013216369209}, {4.5350443100852953, 6.776663445533341},
             {7.0344505508421271, 7.1457128601359861}, {5.2322613181841726, 7.8395774888724494},
             {4.2102031101537269, 2.5195424515071179}, {4.3231063782117056, 6.8474509274976736},
             {7.6446207706785367, 1.4905722390443363}, {8.4291859193885834, 6.15825128850694},
             {2.3870339421841416, 0.46772285566555843}, {8.1224958562891754, 0.1484638532003188},
             {6.3128248160039009, 6.5817935847342426}, {5.2001067145416462, 5.856867281018479},
             {2.5848401084305226, 7.3430752002413984}, {1.9370005779614594, 7.5976967674391709},
             {3.1939458287082956, 6.0372316922928446}}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        std::vector<Sphere> balls;
        for (const auto& [x, y] : cases[c].centres)
            balls.push_back(Sphere(x, y, 0.0, 1.7));
        const PerturbationGuard guard(cases[c].seed, 1e-6);
        BallComplex complex(balls);
        ASSERT_TRUE(complex.isBuilt()) << "set " << c;
        expectAgreesWithReferences(complex, "random planar set " + std::to_string(c));
    }
}

// A flattened protein (1aoj given 3D coordinates by Open Babel, z set to 0): its wide flat cells, with
// faces of 10 to 100 square angstroms, have volumes beyond -1e-6 under some perturbations of the centres,
// and counted as inverted, which attached the edge of two overlapping balls until a triangle came in:
// under this perturbation the volume at probe radius 0 came out 0.2% too large and one atom's area 37%
// too large, with no sign of a fault.
TEST(VolumeAreaOfSmallMolecules, FlattenedProteinAgreesWithChordsAndFreesasa)
{
    std::vector<Sphere> balls = moleculeBalls("1aoj_obabel.mol2");
    ASSERT_FALSE(balls.empty());
    for (Sphere& ball : balls)
        ball.centre.z = 0.0;
    const PerturbationGuard guard(13, 1e-6);
    BallComplex complex(balls);
    ASSERT_TRUE(complex.isBuilt()) << "state " << complex.getState();
    const MeasuredUnion m = complex.measure(0.0);
    ASSERT_TRUE(m.handedOut);
    const double chords = unionVolumeByChords(complex.getBalls(), CHORD_SPACING);
    EXPECT_NEAR(m.volume, chords, VOLUME_RELATIVE_TOLERANCE * chords);
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    const std::vector<double> reference = freesasaLeeRichardsAreas(complex.getBalls(), 0.0, SLICES);
    ASSERT_EQ(reference.size(), balls.size());
    double total = 0.0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        total += reference[i];
        EXPECT_NEAR(m.atomAreas[i], reference[i], ATOM_AREA_TOLERANCE) << "atom " << i;
    }
    EXPECT_NEAR(m.area, total, AREA_RELATIVE_TOLERANCE * total);
}

// Exact square sheets of equal balls, like the planes of dummy atoms that entries of membrane proteins
// carry: the four balls of each square lie on one circle, and the minimum sphere of either diagonal
// touches the other two balls. The perturbation of the centres places the square's vertex anywhere on the
// line through the circle's centre, and below it the cells of one diagonal meet, above it those of the
// other. A diagonal whose cells do not meet at the square's centre is attached; taking the touch within
// the perturbation as no overlap would leave it unattached there and its lens counted as open: every
// sheet here would come out wrong under 15 to 20 of these 20 perturbations, up to 9% off in volume, up to
// 30 square angstroms off in the area of an atom at probe radius 1.4, or without a measure. The sheets stand in the
// plane y = 0, across the slices of freesasa.
namespace {

// The chords of the balls turned about the z axis, off the grid of lines, whose spacing divides that of
// the sheets: lines through the same points of every ball bias the sum by about 1.6e-4.
double chordVolumeOffTheGrid(const std::vector<Sphere>& balls)
{
    return unionVolumeByChords(turnedBalls(balls, zq_Point3D(0, 0, 1), 0.3), CHORD_SPACING);
}

}  // namespace

TEST(VolumeAreaOfSmallMolecules, ExactSquareSheetsAgreeWithChordsAndFreesasaUnderEveryPerturbation)
{
    const int shapes[][2] = {{2, 3}, {3, 3}, {4, 4}};
    const unsigned seeds = 20;
    const unsigned seedsAgainstFreesasa = 4;
    for (const double spacing : {1.5, 2.2})
        for (const auto& shape : shapes) {
            const std::vector<Sphere> balls = squareSheet(shape[0], shape[1], spacing);
            const std::string label = std::to_string(shape[0]) + "x" + std::to_string(shape[1]) + " sheet, spacing " +
                                      std::to_string(spacing);
            for (unsigned seed = 1; seed <= seeds; ++seed) {
                const PerturbationGuard guard(seed, 1e-6);
                BallComplex complex(balls);
                ASSERT_TRUE(complex.isBuilt()) << label << " seed " << seed;
                for (double beta : PROBES) {
                    const MeasuredUnion m = complex.measure(beta);
                    const double chords = chordVolumeOffTheGrid(grownBalls(complex.getBalls(), beta));
                    EXPECT_TRUE(m.handedOut) << label << " seed " << seed << " beta " << beta;
                    EXPECT_NEAR(m.volume, chords, VOLUME_RELATIVE_TOLERANCE * chords)
                        << label << " seed " << seed << " beta " << beta;
                }
            }
        }
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    for (const double spacing : {1.5, 2.2})
        for (const auto& shape : shapes)
            for (unsigned seed = 1; seed <= seedsAgainstFreesasa; ++seed) {
                const PerturbationGuard guard(seed, 1e-6);
                BallComplex complex(squareSheet(shape[0], shape[1], spacing));
                ASSERT_TRUE(complex.isBuilt());
                const MeasuredUnion m = complex.measure(1.4);
                const std::vector<double> reference = freesasaLeeRichardsAreas(complex.getBalls(), 1.4, SLICES);
                ASSERT_EQ(reference.size(), complex.getBalls().size());
                for (std::size_t i = 0; i < reference.size(); ++i)
                    EXPECT_NEAR(m.atomAreas[i], reference[i], ATOM_AREA_TOLERANCE)
                        << shape[0] << "x" << shape[1] << " sheet, spacing " << spacing << " seed " << seed << " atom " << i;
            }
}

// Balls on one circle or one sphere besides the flat sheets: a square, a ring of eight, a cube, a cubic
// lattice of three balls a side, a square grid and a block of a face-centred cubic lattice, where the
// sites of the cubes hold eight balls on one sphere and the square diagonals of their sides touch the
// other two balls' minimum spheres. With such diagonals left unattached, the measures of all six would
// move from one perturbation to the next (the lattice and the grid down to a third of their area) or come
// out negative and be withheld. Under each of 8 perturbations every probe agrees with the
// chords, the area is that of the first perturbation to rounding, and it agrees with freesasa, whose
// slices lie along the planes of the balls here and miss by up to 3e-4 (the cube at probe radius 0:
// 239.212 against 239.2635 in closed form, eight spheres less three caps each).
TEST(VolumeAreaOfSmallMolecules, BallsOnOneCircleOrSphereAgreeWithChordsUnderEveryPerturbation)
{
    const double freesasaTolerance = 1e-3;
    const double side = 3.0;
    const double carbon = 1.7;
    std::vector<std::pair<std::string, std::vector<Sphere>>> cases = {{"square", {}}, {"ring of eight", {}},
                                                                      {"cube", {}},   {"lattice", {}},
                                                                      {"grid", {}},   {"fcc block", {}}};
    for (int i = 0; i < 4; ++i)
        cases[0].second.push_back(Sphere(side * (i % 2), side * (i / 2), 0.0, carbon));
    for (int i = 0; i < 8; ++i)
        cases[1].second.push_back(Sphere(side * std::cos(i * PI / 4), side * std::sin(i * PI / 4), 0.0, carbon));
    cases[2].second = latticeBalls(Lattice::simpleCubic, 2, side, 0.0);
    cases[3].second = latticeBalls(Lattice::simpleCubic, 3, side, 0.0);
    for (int i = 0; i < 20; ++i)
        cases[4].second.push_back(Sphere(2.0 * (i % 5), 2.0 * (i / 5), 0.0, carbon));
    cases[5].second = latticeBalls(Lattice::faceCentred, 2, 4.4, 0.0);
    const bool freesasa = referenceToolIsAvailable(ReferenceTool::Freesasa);
    for (const auto& c : cases) {
        std::vector<double> chords;
        std::vector<double> areas;
        for (double beta : PROBES) {
            chords.push_back(unionVolumeByChords(grownBalls(c.second, beta), CHORD_SPACING));
            if (freesasa) {
                const std::vector<double> reference = freesasaLeeRichardsAreas(c.second, beta, SLICES);
                ASSERT_EQ(reference.size(), c.second.size()) << c.first;
                double total = 0.0;
                for (double area : reference)
                    total += area;
                areas.push_back(total);
            }
        }
        std::vector<double> firstAreas;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const PerturbationGuard guard(seed, 1e-6);
            BallComplex complex(c.second);
            ASSERT_TRUE(complex.isBuilt()) << c.first << " seed " << seed;
            for (std::size_t p = 0; p < chords.size(); ++p) {
                const MeasuredUnion m = complex.measure(PROBES[p]);
                const std::string label = c.first + " seed " + std::to_string(seed) + " beta " + std::to_string(PROBES[p]);
                EXPECT_TRUE(m.handedOut) << label;
                EXPECT_NEAR(m.volume, chords[p], VOLUME_RELATIVE_TOLERANCE * chords[p]) << label;
                if (seed == 1)
                    firstAreas.push_back(m.area);
                EXPECT_NEAR(m.area, firstAreas[p], 1e-6 * firstAreas[p]) << label;
                if (freesasa) {
                    EXPECT_NEAR(m.area, areas[p], freesasaTolerance * areas[p]) << label;
                }
            }
        }
    }
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
}
