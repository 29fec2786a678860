// A small dense matrix of doubles with its own storage: products, determinants and the forward
// elimination behind them. Each row is a separately allocated array; copies are deep.
#pragma once

#include <cassert>

class DenseMatrix {
public:
    DenseMatrix();
    DenseMatrix(int rowCount, int columnCount);
    DenseMatrix(const DenseMatrix& other);
    DenseMatrix& operator=(const DenseMatrix& other);
    ~DenseMatrix();

    // Frees the old storage and allocates rowCount x columnCount zeros.
    void setSize(int rowCount, int columnCount);
    // Frees all storage; the matrix becomes 0 x 0 and stays usable.
    void deallocate();
    // Square matrices only; any other shape is left unchanged.
    void makeIdentity();

    int getRowCount() const { return rowCount; }
    int getColumnCount() const { return columnCount; }
    double& operator()(int row, int column)
    {
        assert(row >= 0 && row < rowCount && column >= 0 && column < columnCount);
        return rows[row][column];
    }
    double operator()(int row, int column) const
    {
        assert(row >= 0 && row < rowCount && column >= 0 && column < columnCount);
        return rows[row][column];
    }

    // Matrix product; the column count of this must equal the row count of other.
    DenseMatrix operator*(const DenseMatrix& other) const;
    // 0 for a non-square matrix.
    double determinant() const;
    // Gaussian elimination of this matrix with partial pivoting, applied to the right-hand side B
    // (same row count, column 0 used) as well. Afterwards the matrix is upper triangular; the
    // multipliers stay below the diagonal. Returns the number of row exchanges.
    int forwardEliminate(DenseMatrix& B);

private:
    void allocate(int rowCount, int columnCount);
    void swapRows(int first, int second);

    double** rows;
    int rowCount;
    int columnCount;
};
