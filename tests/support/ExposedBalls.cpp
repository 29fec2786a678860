// Test helper: exposure of every ball's sphere by the points where it meets one or two other spheres.
#include "support/ExposedBalls.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vec {
    double x, y, z;
};

Vec operator+(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double s, const Vec& a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(const Vec& a) { return std::sqrt(dot(a, a)); }

struct Ball {
    Vec centre;
    double radius;
};

// The circle where the sphere of a ball meets another sphere, as the plane dot(normal, p - centre) = offset
// (normal a unit vector from the ball's centre to the other's) cut with the sphere.
struct Circle {
    int other;
    Vec normal;
    double offset;
};

// Distance of p from the nearest ball other than the listed ones (negative inside it); +inf when none.
double clearance(const std::vector<Ball>& balls, const std::vector<int>& near, const Vec& p, int skip1, int skip2)
{
    double least = HUGE_VAL;
    for (const int k : near)
        if (k != skip1 && k != skip2)
            least = std::min(least, norm(p - balls[k].centre) - balls[k].radius);
    return least;
}

// Any unit vector perpendicular to n.
Vec perpendicular(const Vec& n)
{
    const Vec axis = std::fabs(n.x) < 0.6 ? Vec{1, 0, 0} : Vec{0, 1, 0};
    const Vec t = cross(n, axis);
    return (1.0 / norm(t)) * t;
}

BallExposure exposureOf(const std::vector<Ball>& balls, int i, double tolerance)
{
    const Ball& ball = balls[i];
    std::vector<int> near;
    std::vector<Circle> circles;
    for (int j = 0; j < static_cast<int>(balls.size()); ++j) {
        if (j == i)
            continue;
        const Vec toOther = balls[j].centre - ball.centre;
        const double d = norm(toOther);
        if (d >= ball.radius + balls[j].radius + tolerance)
            continue;
        near.push_back(j);
        if (d > std::fabs(ball.radius - balls[j].radius) && d < ball.radius + balls[j].radius) {
            const double offset = (d * d + ball.radius * ball.radius - balls[j].radius * balls[j].radius) / (2 * d);
            circles.push_back({j, (1.0 / d) * toOther, offset});
        }
    }
    // One point of the sphere stands for a sphere that no circle divides.
    double farthest = clearance(balls, near, ball.centre + Vec{0, 0, ball.radius}, -1, -1);
    for (const Circle& c : circles) {
        const double rho = std::sqrt(std::max(0.0, ball.radius * ball.radius - c.offset * c.offset));
        const Vec p = ball.centre + c.offset * c.normal + rho * perpendicular(c.normal);
        farthest = std::max(farthest, clearance(balls, near, p, c.other, -1));
    }
    for (std::size_t a = 0; a < circles.size(); ++a)
        for (std::size_t b = a + 1; b < circles.size(); ++b) {
            const Circle& u = circles[a];
            const Circle& v = circles[b];
            const double g = dot(u.normal, v.normal);
            const double det = 1.0 - g * g;
            if (det < 1e-14)
                continue;
            const double alpha = (u.offset - g * v.offset) / det;
            const double beta = (v.offset - g * u.offset) / det;
            const Vec foot = alpha * u.normal + beta * v.normal;
            const double left = ball.radius * ball.radius - dot(foot, foot);
            if (left < 0.0)
                continue;
            const Vec line = cross(u.normal, v.normal);
            const double s = std::sqrt(left / dot(line, line));
            for (const double sign : {-1.0, 1.0}) {
                const Vec p = ball.centre + foot + (sign * s) * line;
                farthest = std::max(farthest, clearance(balls, near, p, u.other, v.other));
            }
        }
    if (farthest > tolerance)
        return BallExposure::exposed;
    return farthest < -tolerance ? BallExposure::covered : BallExposure::undecided;
}

} // namespace

std::vector<BallExposure> exposureOfBalls(const std::vector<Sphere>& spheres, double beta, double tolerance)
{
    std::vector<Ball> balls;
    for (const Sphere& s : spheres)
        balls.push_back({{s.centre.x, s.centre.y, s.centre.z}, s.radius + beta});
    std::vector<BallExposure> exposure;
    for (int i = 0; i < static_cast<int>(balls.size()); ++i)
        exposure.push_back(exposureOf(balls, i, tolerance));
    return exposure;
}
