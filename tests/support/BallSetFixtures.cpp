// Ball sets shared by the tests of the traced diagram and its dual.
#include "support/BallSetFixtures.h"

#include <cmath>
#include <random>

// Each ball takes its x, y, z and then its radius from one engine, so a seed repeats its set, and
// a larger count only appends balls to the same first ones.
std::vector<Sphere> randomBalls(unsigned seed, int count, double boxSize, double minRadius, double maxRadius)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> coordinate(0.0, boxSize);
    std::uniform_real_distribution<double> radius(minRadius, maxRadius);
    std::vector<Sphere> balls;
    for (int i = 0; i < count; ++i) {
        // The coordinates are drawn in separate statements because C++ leaves the evaluation order
        // of function arguments open; drawn inside the constructor call, x, y and z could change
        // places between compilers.
        const double x = coordinate(engine);
        const double y = coordinate(engine);
        const double z = coordinate(engine);
        balls.push_back(Sphere(x, y, z, radius(engine)));
    }
    return balls;
}

std::list<Q::CoreTier::InputBall> inputBallsOf(const std::vector<Sphere>& balls)
{
    std::list<Q::CoreTier::InputBall> input;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Q::CoreTier::InputBall ball;
        ball.x = balls[i].centre.x;
        ball.y = balls[i].centre.y;
        ball.z = balls[i].centre.z;
        ball.r = balls[i].radius;
        // The id equals the index in the vector, so a result that names an id leads back to
        // balls[id].
        ball.id = static_cast<int>(i);
        input.push_back(ball);
    }
    return input;
}

std::vector<Sphere> gateBalls()
{
    // The large balls end at x = -0.5 and x = 0.5, so the small one touches both.
    return {Sphere(-5.5, 0, 0, 5), Sphere(5.5, 0, 0, 5), Sphere(0, 0, 0, 0.5), Sphere(0, 18, 1, 2),
            Sphere(1, -17, 0, 1.5), Sphere(0, 2, 19, 2.5), Sphere(-1, 1, -18, 1)};
}

// Places the balls on a golden-angle spiral, which spreads them evenly for any count; the fixed
// seed makes the jitter the same on each call.
std::vector<Sphere> shellBalls()
{
    std::mt19937 engine(7u);
    std::uniform_real_distribution<double> jitter(-0.25, 0.25);
    std::vector<Sphere> balls;
    const int count = 30;
    const double golden = M_PI * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        // Equal steps in z cut the sphere into bands of equal area. The half step keeps balls off
        // the poles: z runs from 0.967 down to -0.967 for 30 balls.
        const double z = 1.0 - 2.0 * (i + 0.5) / count;
        const double ring = std::sqrt(1.0 - z * z);
        const double distance = 6.0 + jitter(engine);
        // The direction has unit length, since ring is the circle's radius at height z; centres
        // end up 5.75 to 6.25 from the origin and radii between 1.575 and 1.825.
        balls.push_back(Sphere(distance * ring * std::cos(golden * i), distance * ring * std::sin(golden * i),
                               distance * z, 1.7 + jitter(engine) / 2));
    }
    return balls;
}

const std::vector<ChainCase>& chainCases()
{
    // Neighbours overlap when the spacing is below the sum of their radii: 1.7 + 0.5 exceeds 2.0,
    // while the large balls of that chain, 4.0 apart, stay clear of each other.
    static const std::vector<ChainCase> chains = {
        {"equal apart", 2.5, {1.0}},
        {"equal overlapping", 1.5, {1.0}},
        {"mixed apart", 3.2, {1.2, 0.8, 1.5}},
        {"mixed overlapping", 1.6, {1.2, 0.8, 1.5}},
        {"small between large", 2.0, {1.7, 0.5}},
        {"three small between large", 1.5, {2.0, 0.6, 0.9, 0.6}},
        {"growing and shrinking", 1.4, {0.6, 0.9, 1.3, 1.0, 0.7}},
    };
    return chains;
}

std::vector<Sphere> chainBalls(const ChainCase& chain, int count, const zq_Point3D& origin, const zq_Point3D& direction)
{
    std::vector<Sphere> balls;
    for (int i = 0; i < count; ++i) {
        // The radii wrap around, so with three of them ball 3 takes the first again; the list must
        // not be empty, as the remainder would divide by zero.
        balls.push_back(Sphere(origin + (chain.spacing * i) * direction, chain.radii[i % chain.radii.size()]));
    }
    return balls;
}

const std::vector<StraightMolecule>& straightMolecules()
{
    // Each pair is x and radius. The iodines' spheres cross in a circle of radius 1.29 around the
    // hydrogen's centre, so its ball of 1.2 lies wholly inside them.
    static const std::vector<StraightMolecule> molecules = {
        {"acetylene", {{-1.66, 1.2}, {-0.6, 1.7}, {0.6, 1.7}, {1.66, 1.2}}},
        {"hydrogen cyanide", {{-1.06, 1.2}, {0.0, 1.7}, {1.16, 1.55}}},
        {"carbon dioxide", {{-1.16, 1.52}, {0.0, 1.7}, {1.16, 1.52}}},
        {"hydrogen between iodines", {{0.0, 1.98}, {1.5, 1.2}, {3.0, 1.98}}},
    };
    return molecules;
}

std::vector<Sphere> bentMolecule(const StraightMolecule& molecule, double bend)
{
    std::vector<Sphere> balls;
    // The sine and cosine run at different rates, so the offsets vary from atom to atom yet repeat
    // on every call; x is kept, and a bend of 0 gives the straight molecule.
    for (std::size_t i = 0; i < molecule.atoms.size(); ++i)
        balls.push_back(Sphere(molecule.atoms[i][0], bend * std::sin(1.7 * i + 0.4), bend * std::cos(2.3 * i + 0.1),
                               molecule.atoms[i][1]));
    return balls;
}

std::vector<Sphere> vertexNearApexAtoms()
{
    // Keep every digit: the height that makes this case is only millionths, so rounded coordinates
    // would lose it.
    return {Sphere(455.23001155333134, 425.92999323293628, 542.87597724757529, 3.04),
            Sphere(452.20401048196453, 423.96399067249166, 539.48999173990853, 3.04),
            Sphere(451.46600477620325, 421.67800970545971, 538.01202448528477, 3.4),
            Sphere(447.02200450716987, 423.61401446579686, 537.99597329078972, 3.04),
            Sphere(446.99399000911927, 426.62200953516469, 533.59002812151869, 3.4)};
}

Sphere vertexNearApexSphere()
{
    // Check against ball 1: the centres are 4.018 apart, and less its radius 3.04 that leaves
    // 0.978, this sphere's radius.
    return Sphere(450.16959592184401, 425.53808192306917, 536.40272981284261, 0.97843154400888732);
}

std::vector<Sphere> bentRowWithLensAtATip()
{
    // The bend is slight: y and z stay below 0.022 in size while x spans more than 9.
    return {Sphere(0, -0.016642253464532748, -0.018074091162551782, 1.98),
            Sphere(1.4178737007622066, -0.015270938112765187, -0.019676083776245971, 1.7),
            Sphere(3.2119794716927368, 0.017598689491199939, -0.01166492077038535, 1.52),
            Sphere(5.921206178878279, -0.0066407701633587604, 0.008357637392892879, 1.7),
            Sphere(7.1911830343411278, 0.0098625336657122264, -0.015053756556078881, 1.2),
            Sphere(9.3462092600484059, -0.021653311062941341, 0.021394366400417378, 1.8)};
}
