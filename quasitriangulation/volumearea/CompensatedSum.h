// A running sum that carries the rounding error of every addition (Neumaier's variant of Kahan
// summation), so that long sums of terms of mixed sign and size keep their last digits. It also adds up
// the sizes of its terms: what each term's own rounding scales with.
#pragma once

#include <cmath>

namespace Q {
namespace GeometryTier {

class CompensatedSum {
public:
    CompensatedSum() : m_sum(0.0), m_compensation(0.0), m_magnitude(0.0) {}

    void add(double term)
    {
        const double t = m_sum + term;
        if (std::fabs(m_sum) >= std::fabs(term))
            m_compensation += (m_sum - t) + term;
        else
            m_compensation += (term - t) + m_sum;
        m_sum = t;
        m_magnitude += std::fabs(term);
    }
    double value() const { return m_sum + m_compensation; }
    // The sum of the terms' absolute values.
    double magnitude() const { return m_magnitude; }

private:
    double m_sum;
    double m_compensation;
    double m_magnitude;
};

}  // namespace GeometryTier
}  // namespace Q
