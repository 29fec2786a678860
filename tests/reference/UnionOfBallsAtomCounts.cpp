// Reference counts of boundary and buried balls of a union of balls grown by probe radii, computed
// independently with CGAL: a regular triangulation of the centres weighted by (r + beta)^2 and its fixed
// alpha shape at alpha 0 (the dual complex of the union). Boundary = regular and singular vertices;
// buried = interior vertices, exterior vertices and the balls that the power diagram hides. A vertex is
// exterior when its power cell misses its ball: every point of its sphere then lies in another cell, whose
// ball holds it, so the ball is covered by the others (for example one of two hydrogens that a molecule
// flattened onto a plane puts nearly on one spot).
//
// Usage: UnionOfBallsAtomCounts BALL_FILE BETA...   (BALL_FILE: one "x y z r" per line)
// Prints one line per beta: "beta boundary buried".
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Fixed_alpha_shape_3.h>
#include <CGAL/Fixed_alpha_shape_cell_base_3.h>
#include <CGAL/Fixed_alpha_shape_vertex_base_3.h>
#include <CGAL/Regular_triangulation_3.h>

#include <cstdio>
#include <vector>

#include "BallFileArguments.h"

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef CGAL::Regular_triangulation_vertex_base_3<K> RegularVertexBase;
typedef CGAL::Fixed_alpha_shape_vertex_base_3<K, RegularVertexBase> VertexBase;
typedef CGAL::Regular_triangulation_cell_base_3<K> RegularCellBase;
typedef CGAL::Fixed_alpha_shape_cell_base_3<K, RegularCellBase> CellBase;
typedef CGAL::Triangulation_data_structure_3<VertexBase, CellBase> DataStructure;
typedef CGAL::Regular_triangulation_3<K, DataStructure> RegularTriangulation;
typedef CGAL::Fixed_alpha_shape_3<RegularTriangulation> AlphaShape;

int main(int argc, char** argv)
{
    std::vector<Ball> balls;
    std::vector<double> betas;
    if (!readBallFileArguments(argc, argv, balls, betas))
        return 2;
    for (const double beta : betas) {
        std::vector<K::Weighted_point_3> points;
        points.reserve(balls.size());
        for (const Ball& ball : balls) {
            const double grown = ball.r + beta;
            points.emplace_back(K::Point_3(ball.x, ball.y, ball.z), grown * grown);
        }
        AlphaShape shape(points.begin(), points.end(), 0);
        long boundary = 0;
        long covered = 0;
        for (auto v = shape.finite_vertices_begin(); v != shape.finite_vertices_end(); ++v) {
            const AlphaShape::Classification_type type = shape.classify(v);
            if (type == AlphaShape::REGULAR || type == AlphaShape::SINGULAR) {
                ++boundary;
            } else {
                ++covered;
            }
        }
        const long hidden = static_cast<long>(balls.size()) - static_cast<long>(shape.number_of_vertices());
        std::printf("%g %ld %ld\n", beta, boundary, covered + hidden);
    }
    return 0;
}
