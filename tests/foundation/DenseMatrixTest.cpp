/*
 * Checks storage, copying, products, determinants and elimination of a dense matrix against
 * hand-worked values and an independent calculation. Test data are nested lists of rows:
 * matrixFromRows turns them into a matrix, while laplaceDeterminant works on the lists directly,
 * so its expected values never pass through the class under test. Copies and small integer
 * products are compared exactly; tabulated and random determinants get a tolerance that grows with
 * the expected value.
 */
#include "foundation/DenseMatrix.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {
// Needs at least one row, because the column count is read from the first, and the other rows must
// be no shorter than that.
DenseMatrix matrixFromRows(const std::vector<std::vector<double>>& values)
{
    DenseMatrix m(static_cast<int>(values.size()), static_cast<int>(values[0].size()));
    for (int i = 0; i < m.getRowCount(); ++i)
        for (int j = 0; j < m.getColumnCount(); ++j)
            m(i, j) = values[i][j];
    return m;
}

// Laplace expansion along the first row: slow but independent of any elimination.
double laplaceDeterminant(const std::vector<std::vector<double>>& m)
{
    // Each call makes n calls on matrices one size smaller, so the work grows like n factorial.
    // That is fine for the sizes up to 6 used here, but not for large ones.
    const size_t n = m.size();
    if (n == 1)
        return m[0][0];
    double sum = 0.0;
    for (size_t column = 0; column < n; ++column) {
        // The minor leaves out row 0 and the current column. With alternating signs, {{1, 2}, {3,
        // 4}} gives 1 * 4 - 2 * 3 = -2.
        std::vector<std::vector<double>> minor;
        for (size_t i = 1; i < n; ++i) {
            std::vector<double> row;
            for (size_t j = 0; j < n; ++j)
                if (j != column)
                    row.push_back(m[i][j]);
            minor.push_back(row);
        }
        sum += (column % 2 == 0 ? 1.0 : -1.0) * m[0][column] * laplaceDeterminant(minor);
    }
    return sum;
}
}

TEST(DenseMatrix, StartsAsZerosAndBuildsIdentityOnlyWhenSquare)
{
    DenseMatrix square(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(square(i, j), 0.0);
    square.makeIdentity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(square(i, j), i == j ? 1.0 : 0.0);

    DenseMatrix wide(2, 3);
    // The 5 is a marker: on a matrix that is not square makeIdentity must write nothing, neither a
    // 1 at (0, 0) nor a 0 over the marker.
    wide(0, 1) = 5.0;
    wide.makeIdentity();
    EXPECT_EQ(wide(0, 0), 0.0);
    EXPECT_EQ(wide(0, 1), 5.0);
}

TEST(DenseMatrix, CopiesAreDeepAndSelfAssignmentKeepsTheContents)
{
    DenseMatrix original = matrixFromRows({{1, 2}, {3, 4}});
    DenseMatrix copy(original);
    // Writing to one matrix and reading the other reveals shared storage.
    copy(0, 0) = 10.0;
    EXPECT_EQ(original(0, 0), 1.0);

    // The target starts as 5 by 1, so the assignment has to replace its shape as well as its
    // values.
    DenseMatrix assigned(5, 1);
    assigned = original;
    EXPECT_EQ(assigned.getRowCount(), 2);
    EXPECT_EQ(assigned.getColumnCount(), 2);
    EXPECT_EQ(assigned(1, 0), 3.0);
    assigned(1, 0) = -1.0;
    EXPECT_EQ(original(1, 0), 3.0);

    // Source and target are the same object here. An assignment that released its storage before
    // copying would lose the values.
    DenseMatrix& alias = original;
    original = alias;
    EXPECT_EQ(original.getRowCount(), 2);
    EXPECT_EQ(original(1, 1), 4.0);
}

TEST(DenseMatrix, DeallocateLeavesAnEmptyUsableMatrix)
{
    DenseMatrix m(3, 2);
    m.deallocate();
    EXPECT_EQ(m.getRowCount(), 0);
    EXPECT_EQ(m.getColumnCount(), 0);
    // The determinant of a 0 by 0 matrix is taken as 0 here, not as the empty product 1. The
    // setSize call that follows must make the matrix usable again.
    EXPECT_EQ(m.determinant(), 0.0);
    m.setSize(2, 2);
    m.makeIdentity();
    EXPECT_EQ(m.determinant(), 1.0);
    DenseMatrix empty;
    DenseMatrix copyOfEmpty(empty);
    EXPECT_EQ(copyOfEmpty.getRowCount(), 0);
}

TEST(DenseMatrix, ProductOfKnownMatrices)
{
    const DenseMatrix left = matrixFromRows({{1, 2, 3}, {4, 5, 6}});
    const DenseMatrix right = matrixFromRows({{7, 8}, {9, 10}, {11, 12}});
    // Each entry is a row of the left matrix times a column of the right one: 58 = 1 * 7 + 2 * 9 +
    // 3 * 11.
    const DenseMatrix product = left * right;
    ASSERT_EQ(product.getRowCount(), 2);
    ASSERT_EQ(product.getColumnCount(), 2);
    EXPECT_EQ(product(0, 0), 58.0);
    EXPECT_EQ(product(0, 1), 64.0);
    EXPECT_EQ(product(1, 0), 139.0);
    EXPECT_EQ(product(1, 1), 154.0);
}

TEST(DenseMatrix, DeterminantTable)
{
    // The third row works out as 2 * (3 * 2 - 2 * 1) + 1 * (1 * 1 - 3 * 1) = 6. The permutation
    // matrix swaps two pairs of rows, so the two sign changes cancel and leave +1; a lost sign
    // change would show there.
    struct Case {
        std::vector<std::vector<double>> rows;
        double determinant;
    } cases[] = {
        {{{3}}, 3.0},
        {{{1, 2}, {3, 4}}, -2.0},
        {{{2, 0, 1}, {1, 3, 2}, {1, 1, 2}}, 6.0},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0.0},
        {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {0, 0, 0, 5}}, 120.0},
        // A zero leading pivot: elimination without row exchanges would divide by zero here.
        {{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}, 1.0},
        {{{0, 2, 1, 3}, {1, 0, 4, 1}, {2, 1, 0, 0}, {1, 1, 1, 0}}, laplaceDeterminant({{0, 2, 1, 3}, {1, 0, 4, 1}, {2, 1, 0, 0}, {1, 1, 1, 0}})},
        // Two equal rows.
        {{{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}, {0, 1, 0, 1}}, 0.0},
        // An all-zero column.
        {{{0, 2, 1, 3}, {0, 0, 4, 1}, {0, 1, 0, 0}, {0, 1, 1, 0}}, 0.0},
    };
    for (const Case& c : cases) {
        const double value = matrixFromRows(c.rows).determinant();
        // A singular matrix can leave a zero pivot, and dividing by it would give an infinity or
        // NaN instead of 0.
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_NEAR(value, c.determinant, 1e-12 * (1.0 + std::fabs(c.determinant)));
    }
    EXPECT_EQ(DenseMatrix(2, 3).determinant(), 0.0);
}

TEST(DenseMatrix, DeterminantAgreesWithLaplaceExpansionOnRandomMatrices)
{
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    for (int n = 1; n <= 6; ++n)
        for (int trial = 0; trial < 40; ++trial) {
            std::vector<std::vector<double>> rows(n, std::vector<double>(n));
            for (auto& row : rows)
                for (double& x : row)
                    x = value(engine);
            const double expected = laplaceDeterminant(rows);
            EXPECT_NEAR(matrixFromRows(rows).determinant(), expected, 1e-10 * (1.0 + std::fabs(expected)));
        }
}

TEST(DenseMatrix, ForwardEliminationKeepsTheSystemEquivalent)
{
    // A x = B with x = (1, -2, 3, 0.5); the first pivot is 0, so rows must be exchanged.
    const std::vector<std::vector<double>> rows = {{0, 1, 2, 1}, {3, 1, 0, 2}, {1, 4, 1, 0}, {2, 0, 5, 1}};
    const double x[4] = {1, -2, 3, 0.5};
    DenseMatrix A = matrixFromRows(rows);
    DenseMatrix B(4, 1);
    // The right side is built from the original rows, adding onto the zeros that a new matrix
    // starts with. Its first entry is 1 * (-2) + 2 * 3 + 1 * 0.5 = 4.5.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            B(i, 0) += rows[i][j] * x[j];
    // A and B are both changed in place, and each row exchange or subtraction must reach both, or
    // the solution changes. The exact number of exchanges depends on how pivots are picked, so
    // only the one forced by the leading zero is required.
    const int exchanges = A.forwardEliminate(B);
    EXPECT_GE(exchanges, 1);
    double solution[4];
    // Back substitution runs from the last row up, since each unknown needs those after it. It
    // reads A only on and above the diagonal.
    for (int i = 3; i >= 0; --i) {
        double sum = B(i, 0);
        for (int j = i + 1; j < 4; ++j)
            sum -= A(i, j) * solution[j];
        solution[i] = sum / A(i, i);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(solution[i], x[i], 1e-12);
}
