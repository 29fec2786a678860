// The beta order of simplexes: by the smallest beta at which a simplex is not exterior (its beta-span's
// sort key). The quasi-triangulation core keeps its real simplexes in this order for the beta-complex
// queries (QuasiTriangulationCore::sortSimplexesByBeta).
#pragma once

namespace Q {
namespace CoreTier {

class QTCellCore;
class QTFaceCore;
class QTEdgeCore;
class QTVertexCore;
class BetaSpan;

// Strict weak order on sort keys: exact comparison, NaN after every number.
bool isSortKeyBefore(double a, double b);
bool compareSpansByBeta(const BetaSpan& a, const BetaSpan& b);

// True when a's sort key comes before b's.
bool compareCellsByBeta(const QTCellCore* a, const QTCellCore* b);
bool compareFacesByBeta(const QTFaceCore* a, const QTFaceCore* b);
bool compareEdgesByBeta(const QTEdgeCore* a, const QTEdgeCore* b);
bool compareVerticesByBeta(const QTVertexCore* a, const QTVertexCore* b);

}  // namespace CoreTier
}  // namespace Q
