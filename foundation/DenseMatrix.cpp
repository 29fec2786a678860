// Storage, products, determinants and forward elimination of dense matrices.
// The determinant of matrices above 3 x 3 comes from the pivoted elimination.
#include "foundation/DenseMatrix.h"

#include <cassert>
#include <cmath>
#include <utility>

// Keeps each row in its own array, so that exchanging rows during elimination swaps two pointers
// and copies no numbers. An empty matrix has null rows and both counts 0; allocate must start from
// that state, which the constructors set up and deallocate restores. determinant eliminates a
// copy, so the matrix it is called on stays unchanged.
DenseMatrix::DenseMatrix() : rows(nullptr), rowCount(0), columnCount(0) {}

DenseMatrix::DenseMatrix(int rowCountIn, int columnCountIn) : rows(nullptr), rowCount(0), columnCount(0)
{
    allocate(rowCountIn, columnCountIn);
}

DenseMatrix::DenseMatrix(const DenseMatrix& other) : rows(nullptr), rowCount(0), columnCount(0)
{
    allocate(other.rowCount, other.columnCount);
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < columnCount; ++j)
            rows[i][j] = other.rows[i][j];
}

DenseMatrix& DenseMatrix::operator=(const DenseMatrix& other)
{
    if (this == &other)
        return *this;
    // The copy is complete before anything here changes, so a failed allocation leaves this matrix
    // as it was; the old rows go with the copy's destructor.
    DenseMatrix copy(other);
    std::swap(rows, copy.rows);
    std::swap(rowCount, copy.rowCount);
    std::swap(columnCount, copy.columnCount);
    return *this;
}

DenseMatrix::~DenseMatrix() { deallocate(); }

void DenseMatrix::allocate(int rowCountIn, int columnCountIn)
{
    assert(rowCountIn >= 0 && columnCountIn >= 0);
    // A size with a 0 in it leaves the matrix 0 x 0: a 3 x 0 request does not keep its 3 rows.
    if (rowCountIn <= 0 || columnCountIn <= 0)
        return;
    rows = new double*[rowCountIn];
    for (int i = 0; i < rowCountIn; ++i)
        rows[i] = new double[columnCountIn]();
    rowCount = rowCountIn;
    columnCount = columnCountIn;
}

void DenseMatrix::setSize(int rowCountIn, int columnCountIn)
{
    deallocate();
    allocate(rowCountIn, columnCountIn);
}

void DenseMatrix::deallocate()
{
    for (int i = 0; i < rowCount; ++i)
        delete[] rows[i];
    delete[] rows;
    rows = nullptr;
    rowCount = 0;
    columnCount = 0;
}

void DenseMatrix::makeIdentity()
{
    if (rowCount != columnCount || rowCount <= 0)
        return;
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < columnCount; ++j)
            rows[i][j] = i == j ? 1.0 : 0.0;
}

DenseMatrix DenseMatrix::operator*(const DenseMatrix& other) const
{
    assert(columnCount == other.rowCount);
    DenseMatrix product(rowCount, other.columnCount);
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < other.columnCount; ++j) {
            double sum = 0.0;
            for (int k = 0; k < columnCount; ++k)
                sum += rows[i][k] * other.rows[k][j];
            product.rows[i][j] = sum;
        }
    return product;
}

double DenseMatrix::determinant() const
{
    if (rowCount != columnCount || rowCount == 0)
        return 0.0;
    const double* const* m = rows;
    if (rowCount == 1)
        return m[0][0];
    if (rowCount == 2)
        return m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (rowCount == 3)
        return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
               m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
    DenseMatrix eliminated(*this);
    // forwardEliminate needs a right-hand side with at least one column; these zeros stay zeros
    // and are not read afterwards.
    DenseMatrix rightHandSide(rowCount, columnCount);
    const int exchanges = eliminated.forwardEliminate(rightHandSide);
    // Each row exchange flips the sign of the determinant.
    double product = exchanges % 2 == 0 ? 1.0 : -1.0;
    for (int i = 0; i < rowCount; ++i)
        product *= eliminated.rows[i][i];
    return product;
}

void DenseMatrix::swapRows(int first, int second) { std::swap(rows[first], rows[second]); }

// Eliminates in place with partial pivoting, applies the same steps to column 0 of B alone, and
// returns the number of row exchanges. Rows (1, 2) and (3, 4) are exchanged once, then the factor
// 1/3 leaves 2 - 4/3 = 2/3 on the diagonal, so the determinant is -(3 * 2/3) = -2.
int DenseMatrix::forwardEliminate(DenseMatrix& B)
{
    assert(rowCount == columnCount);
    assert(B.rowCount == rowCount && B.columnCount >= 1);
    int exchanges = 0;
    for (int p = 0; p + 1 < rowCount; ++p) {
        int pivotRow = p;
        for (int j = p + 1; j < rowCount; ++j)
            if (std::fabs(rows[j][p]) > std::fabs(rows[pivotRow][p]))
                pivotRow = j;
        if (rows[pivotRow][p] == 0.0)
            continue;  // the column is already eliminated below the diagonal
        if (pivotRow != p) {
            swapRows(p, pivotRow);
            B.swapRows(p, pivotRow);
            ++exchanges;
        }
        for (int j = p + 1; j < rowCount; ++j) {
            const double x = rows[j][p] / rows[p][p];
            // The factor takes the place of the 0 below the diagonal, so only the diagonal and the
            // entries above it hold the reduced matrix.
            rows[j][p] = x;
            for (int k = p + 1; k < columnCount; ++k)
                rows[j][k] -= rows[p][k] * x;
            B.rows[j][0] -= B.rows[p][0] * x;
        }
    }
    return exchanges;
}
