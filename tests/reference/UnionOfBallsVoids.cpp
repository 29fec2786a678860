// Reference voids of a union of balls grown by probe radii, computed independently with CGAL: a regular
// triangulation of the centres weighted by (r + beta)^2 and its fixed alpha shape at alpha 0 (the dual
// complex of the union). The empty space is the exterior cells; cells that share an exterior facet are
// joined, and every component that reaches no infinite cell is one void. A void's balls are the vertices
// of its cells.
//
// Usage: UnionOfBallsVoids BALL_FILE BETA...   (BALL_FILE: one "x y z r" per line; balls numbered from 0)
// Prints, per beta, "beta VOIDS" and then one line per void: "COUNT i j k ..." (ball numbers ascending).
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Fixed_alpha_shape_3.h>
#include <CGAL/Fixed_alpha_shape_cell_base_3.h>
#include <CGAL/Fixed_alpha_shape_vertex_base_3.h>
#include <CGAL/Regular_triangulation_3.h>
#include <CGAL/Triangulation_vertex_base_with_info_3.h>

#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "BallFileArguments.h"

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef CGAL::Regular_triangulation_vertex_base_3<K> RegularVertexBase;
typedef CGAL::Triangulation_vertex_base_with_info_3<int, K, RegularVertexBase> NumberedVertexBase;
typedef CGAL::Fixed_alpha_shape_vertex_base_3<K, NumberedVertexBase> VertexBase;
typedef CGAL::Regular_triangulation_cell_base_3<K> RegularCellBase;
typedef CGAL::Fixed_alpha_shape_cell_base_3<K, RegularCellBase> CellBase;
typedef CGAL::Triangulation_data_structure_3<VertexBase, CellBase> DataStructure;
typedef CGAL::Regular_triangulation_3<K, DataStructure> RegularTriangulation;
typedef CGAL::Fixed_alpha_shape_3<RegularTriangulation> AlphaShape;
typedef AlphaShape::Cell_handle Cell;

// Union-find over cells.
class Components {
public:
    Cell find(Cell c)
    {
        auto it = m_parent.find(c);
        if (it == m_parent.end()) {
            m_parent[c] = c;
            return c;
        }
        if (it->second == c)
            return c;
        const Cell root = find(it->second);
        m_parent[c] = root;
        return root;
    }
    void join(Cell a, Cell b) { m_parent[find(a)] = find(b); }

private:
    std::map<Cell, Cell> m_parent;
};

void printVoids(const std::vector<Ball>& balls, double beta)
{
    RegularTriangulation triangulation;
    std::vector<std::pair<K::Weighted_point_3, int>> points;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const double grown = balls[i].r + beta;
        points.emplace_back(K::Weighted_point_3(K::Point_3(balls[i].x, balls[i].y, balls[i].z), grown * grown),
                            static_cast<int>(i));
    }
    triangulation.insert(points.begin(), points.end());
    AlphaShape shape(triangulation, 0);

    Components components;
    std::vector<Cell> exterior;
    for (auto c = shape.all_cells_begin(); c != shape.all_cells_end(); ++c) {
        if (shape.classify(Cell(c)) != AlphaShape::EXTERIOR)
            continue;
        exterior.push_back(c);
        components.find(c);
        for (int i = 0; i < 4; ++i) {
            const Cell neighbour = c->neighbor(i);
            if (shape.classify(neighbour) == AlphaShape::EXTERIOR &&
                shape.classify(AlphaShape::Facet(Cell(c), i)) == AlphaShape::EXTERIOR)
                components.join(c, neighbour);
        }
    }
    std::set<Cell> outside;
    for (const Cell& c : exterior) {
        if (shape.is_infinite(c))
            outside.insert(components.find(c));
    }
    std::map<Cell, std::set<int>> voids;
    for (const Cell& c : exterior) {
        const Cell root = components.find(c);
        if (outside.count(root) != 0)
            continue;
        for (int i = 0; i < 4; ++i)
            voids[root].insert(c->vertex(i)->info());
    }
    std::printf("%.17g %zu\n", beta, voids.size());
    for (const auto& entry : voids) {
        std::printf("%zu", entry.second.size());
        for (int ball : entry.second)
            std::printf(" %d", ball);
        std::printf("\n");
    }
}

int main(int argc, char** argv)
{
    std::vector<Ball> balls;
    std::vector<double> betas;
    if (!readBallFileArguments(argc, argv, balls, betas))
        return 2;
    for (const double beta : betas) {
        printVoids(balls, beta);
    }
    return 0;
}
