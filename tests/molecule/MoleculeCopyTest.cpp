/*
 * Checks that copying a Molecule, by constructor or by assignment, gives one whose pointers lead
 * into its own lists, and that addBond refuses a second bond for a pair. The entries of a Molecule
 * refer to each other by raw address, so a copy with a pointer left into the source would look
 * right until the source is gone. The copy tests start from makeTwoChainMolecule; they compare the
 * copy with the source by serials, or pass it to expectEveryLinkInside, which compares addresses.
 * One test destroys the source before it reads the copy.
 */
#include "molecule/ListWalk.h"
#include "molecule/Molecule.h"

#include <memory>
#include <set>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {

// Two chains (A: residues 1 and 2, B: residue 3), seven atoms, bonds inside and across residues,
// one feature record. Ids repeat on purpose (every residue has an atom with id 0).
std::unique_ptr<Molecule> makeTwoChainMolecule()
{
    // The molecule lives on the heap because the chains store its address: handing over the
    // unique_ptr leaves the Molecule where it is, so chain->molecule stays valid for the caller.
    auto molecule = std::make_unique<Molecule>();
    Molecule& m = *molecule;
    Chain* chainA = m.chains.add(Chain(0));
    Chain* chainB = m.chains.add(Chain(1));
    chainA->chainCode = 'A';
    chainB->chainCode = 'B';
    chainA->molecule = chainB->molecule = &m;
    Residue* residues[3];
    Chain* chainOfResidue[3] = {chainA, chainA, chainB};
    for (int r = 0; r < 3; ++r) {
        // Residue ids run from 1 to 3 while list positions run from 0 to 2, so an id cannot be
        // used as a position here.
        residues[r] = m.residues.add(Residue(r + 1));
        residues[r]->sequenceNumber = r + 10;
        residues[r]->name = "ALA";
        residues[r]->residueCode = 1;
        residues[r]->chain = chainOfResidue[r];
        chainOfResidue[r]->residues.add(residues[r]);
    }
    const int atomsPerResidue[3] = {3, 2, 2};
    std::vector<Atom*> atoms;
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < atomsPerResidue[r]; ++k) {
            Atom* atom = m.atoms.add(Atom(k));
            // The size is read before push_back, so serials run from 1 to 7 without repeats. Atom
            // ids restart in each residue, which leaves the serial as the key that tells the atoms
            // apart in the tests.
            atom->serial = static_cast<int>(atoms.size()) + 1;
            atom->ball = Sphere(zq_Point3D(atom->serial, 2.0 * r, 0.5 * k), 1.5);
            atom->residue = residues[r];
            atom->atomName = k == 0 ? " N  " : " CA ";
            residues[r]->atoms.add(atom);
            atoms.push_back(atom);
        }
    }
    // By serial the bonds are 1-2 and 2-3 inside the first residue, 3-4 between the residues of
    // chain A, 5-6 from chain A to chain B, and 6-7 inside the last residue.
    m.addBond(atoms[0], atoms[1]);
    m.addBond(atoms[1], atoms[2]);
    m.addBond(atoms[2], atoms[3]);
    m.addBond(atoms[4], atoms[5]);
    m.addBond(atoms[5], atoms[6]);
    PharmaFeature* feature = m.features.add(PharmaFeature());
    feature->id = 4;
    // The feature lists the atoms with serials 1 and 7, but only the first of them lists the
    // feature, so the two directions have to be copied separately.
    feature->atoms.add(atoms[0]);
    feature->atoms.add(atoms[6]);
    atoms[0]->atomCode.features.add(feature);
    m.name = "two.pdb";
    m.modelSerial = 3;
    return molecule;
}

template <class T>
std::set<const T*> addressesOf(const zq_dList<T>& list)
{
    // The callback takes its argument by reference, so these are the addresses of the entries
    // inside the list. They hold only as long as the list keeps those entries.
    std::set<const T*> addresses;
    forEachEntry(list, [&](const T& e) { addresses.insert(&e); });
    return addresses;
}

// Walks every link of m and checks that it points into m's own lists.
void expectEveryLinkInside(const Molecule& m)
{
    const auto atoms = addressesOf(m.atoms);
    const auto residues = addressesOf(m.residues);
    const auto chains = addressesOf(m.chains);
    const auto bonds = addressesOf(m.bonds);
    const auto features = addressesOf(m.features);
    forEachEntry(m.atoms, [&](const Atom& a) {
        // A null link fails as well, since no entry has a null address. This check therefore suits
        // only molecules whose atoms all have a residue.
        EXPECT_TRUE(residues.count(a.residue));
        forEachEntry(a.bonds, [&](ChemicalBond* b) { EXPECT_TRUE(bonds.count(b)); });
        forEachEntry(a.atomCode.features, [&](PharmaFeature* f) { EXPECT_TRUE(features.count(f)); });
    });
    forEachEntry(m.residues, [&](const Residue& r) {
        EXPECT_TRUE(chains.count(r.chain));
        forEachEntry(r.atoms, [&](Atom* a) { EXPECT_TRUE(atoms.count(a)); });
    });
    forEachEntry(m.chains, [&](const Chain& c) {
        EXPECT_EQ(c.molecule, &m);
        forEachEntry(c.residues, [&](Residue* r) { EXPECT_TRUE(residues.count(r)); });
    });
    forEachEntry(m.bonds, [&](const ChemicalBond& b) {
        EXPECT_TRUE(atoms.count(b.firstAtom));
        EXPECT_TRUE(atoms.count(b.secondAtom));
    });
    forEachEntry(m.features, [&](const PharmaFeature& f) {
        forEachEntry(f.atoms, [&](Atom* a) { EXPECT_TRUE(atoms.count(a)); });
    });
}

} // namespace

TEST(MoleculeCopy, EveryLinkOfTheCopyLiesInsideTheCopy)
{
    auto source = makeTwoChainMolecule();
    Molecule copy(*source);
    expectEveryLinkInside(copy);
    EXPECT_EQ(copy.atoms.size, 7);
    EXPECT_EQ(copy.bonds.size, 5);
    EXPECT_EQ(copy.residues.size, 3);
    EXPECT_EQ(copy.chains.size, 2);
    EXPECT_EQ(copy.name, "two.pdb");
    EXPECT_EQ(copy.modelSerial, 3);
}

TEST(MoleculeCopy, CopyKeepsIdsOrdersAndLinks)
{
    auto source = makeTwoChainMolecule();
    Molecule copy;
    // Runs the assignment operator on a default-constructed molecule, where the test above runs
    // the copy constructor.
    copy = *source;
    // Residue 3 (third in the list) lists the copies of the source residue's atoms, in order.
    std::vector<int> sourceSerials, copySerials;
    forEachEntry(source->residues, [&](const Residue& r) {
        if (r.id == 3)
            forEachEntry(r.atoms, [&](Atom* a) { sourceSerials.push_back(a->serial); });
    });
    forEachEntry(copy.residues, [&](const Residue& r) {
        if (r.id == 3) {
            EXPECT_EQ(r.chain->chainCode, 'B');
            forEachEntry(r.atoms, [&](Atom* a) { copySerials.push_back(a->serial); });
        }
    });
    EXPECT_EQ(copySerials, sourceSerials);
    // The literal keeps the comparison above from passing on two empty vectors. Five atoms come
    // before the third residue, so its two atoms have serials 6 and 7.
    EXPECT_EQ(copySerials, (std::vector<int>{6, 7}));
    // Each copied bond joins the copies of the source bond's atoms and keeps its id.
    std::vector<std::pair<int, int>> sourceBonds, copyBonds;
    // Pairs of serials are compared because the addresses must differ between source and copy.
    // Equal vectors also mean the same bond order and the same first and second atom in each bond.
    forEachEntry(source->bonds, [&](const ChemicalBond& b) { sourceBonds.push_back({b.firstAtom->serial, b.secondAtom->serial}); });
    forEachEntry(copy.bonds, [&](const ChemicalBond& b) {
        copyBonds.push_back({b.firstAtom->serial, b.secondAtom->serial});
        EXPECT_TRUE(b.firstAtom->isBondedTo(b.secondAtom));
    });
    EXPECT_EQ(copyBonds, sourceBonds);
}

TEST(MoleculeCopy, CopySurvivesTheSourceAndSelfAssignment)
{
    auto source = makeTwoChainMolecule();
    auto copy = std::make_unique<Molecule>(*source);
    source.reset();
    // Under AddressSanitizer any link left into the deleted source would be reported here.
    expectEveryLinkInside(*copy);
    double sum = 0.0;
    forEachEntry(copy->atoms, [&](const Atom& a) {
        // The sum follows each kind of pointer an atom depends on. For this fixture it is 457 from
        // the chain codes, 28 from the x values and 39 from the partners' serials, 524 in all.
        sum += a.residue->chain->chainCode + a.ball.centre.x;
        forEachEntry(a.bonds, [&](ChemicalBond* b) { sum += b->partnerOf(&a)->serial; });
    });
    EXPECT_GT(sum, 0.0);
    // Assigning through a reference reaches the operator with source and target being the same
    // object. An operator that cleared the target first would lose the atoms before reading them.
    Molecule& alias = *copy;
    *copy = alias;
    expectEveryLinkInside(*copy);
    EXPECT_EQ(copy->atoms.size, 7);
    // Assigning over a filled molecule replaces its contents.
    Molecule other(*copy);
    *copy = other;
    // Seven atoms, not fourteen: the old entries are gone rather than added to.
    EXPECT_EQ(copy->atoms.size, 7);
    expectEveryLinkInside(*copy);
}

TEST(MoleculeCopy, LinksOutsideTheSourceHaveNoImage)
{
    auto source = makeTwoChainMolecule();
    Residue stray(99);
    Atom strayAtom(42);
    // Both strays are local objects that stand in none of the source's lists, so the copy has no
    // counterpart for them.
    source->atoms.first->entity.residue = &stray;
    source->residues.first->entity.atoms.add(&strayAtom);
    Molecule copy(*source);
    // A single pointer without a counterpart becomes null, while in a list the entry is left out:
    // the source residue lists four atoms here, its copy three.
    EXPECT_EQ(copy.atoms.first->entity.residue, nullptr);
    EXPECT_EQ(copy.residues.first->entity.atoms.size, 3);
}

TEST(MoleculeBonds, AddBondMakesOneBondPerPair)
{
    auto m = makeTwoChainMolecule();
    Atom* a = &m->atoms.first->entity;
    Atom* b = &m->atoms.first->next->entity;
    // The fixture has already joined these two atoms, and the pair counts as the same in either
    // order.
    EXPECT_EQ(m->addBond(a, b), nullptr);
    EXPECT_EQ(m->addBond(b, a), nullptr);
    Atom* c = &m->atoms.last->entity;
    ChemicalBond* bond = m->addBond(a, c);
    ASSERT_NE(bond, nullptr);
    // The fixture's bonds have ids 0 to 4, and the two refused calls above used up none.
    EXPECT_EQ(bond->id, 5);
    EXPECT_EQ(bond->bondType, BOND_UNKNOWN);
}
