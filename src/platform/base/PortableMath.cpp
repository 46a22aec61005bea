#include "platform/base/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/base/BitsAs.h"

namespace engine::portable {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kQuarterPi = 7.85398163397448278999e-01;
// pi/2 and ln 2 split in a high part with few bits (k * high is exact) and the rest.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kDegreesToRadians = kPi / 180.0;
constexpr double kTanPiOver8 = 4.14213562373095145475e-01;

// 1/12!, 1/11!, ..., 1/1!, 1/0!: the series of e^r after its 1/13! term.
constexpr double kExpTerms[] = {1.0 / 479001600.0,
                                1.0 / 39916800.0,
                                1.0 / 3628800.0,
                                1.0 / 362880.0,
                                1.0 / 40320.0,
                                1.0 / 5040.0,
                                1.0 / 720.0,
                                1.0 / 120.0,
                                1.0 / 24.0,
                                1.0 / 6.0,
                                0.5,
                                1.0,
                                1.0};
// 1/19, 1/17, ..., 1/3: the odd series of atan and atanh after their 1/21 term.
constexpr double kOddTerms[] = {1.0 / 19.0, 1.0 / 17.0, 1.0 / 15.0, 1.0 / 13.0, 1.0 / 11.0,
                                1.0 / 9.0,  1.0 / 7.0,  1.0 / 5.0,  1.0 / 3.0};

bool isNaN(double x) {
    return x != x;
}

double abs(double x) {
    return x < 0 ? -x : x;
}

// The nearest whole number (ties to even) for |x| < 2^51; larger ones are returned as they are
// (whole from 2^52 on; only arguments far beyond any angle or exponent of the game get there).
double nearestWhole(double x) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    if (!(abs(x) < 2251799813685248.0)) return x;
    return (x + kShift) - kShift;
}

// x modulo 4 for a whole number x, exactly: 0 to 3.
int quadrantOf(double k) {
    double q = k - 4.0 * nearestWhole(k * 0.25 - 0.375);
    return static_cast<int>(q) & 3;
}

// 2^k for -1022 <= k <= 1023.
double powerOfTwo(int k) {
    return bitsAs<double>(static_cast<uint64_t>(k + 1023) << 52);
}

float toFloat(double x) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (x > kMax) return std::numeric_limits<float>::infinity();
    if (x < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

// Taylor series on |r| <= pi/4: the first term left out is below 3e-14 of the result.
double sinSeries(double r) {
    double r2 = r * r;
    double p = 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double cosSeries(double r) {
    double r2 = r * r;
    double p = 1.0 / 87178291200.0;
    p = p * r2 - 1.0 / 479001600.0;
    p = p * r2 + 1.0 / 3628800.0;
    p = p * r2 - 1.0 / 40320.0;
    p = p * r2 + 1.0 / 720.0;
    p = p * r2 - 1.0 / 24.0;
    p = p * r2 + 0.5;
    return 1.0 - r2 * p;
}

// sin and cos of quadrant * pi/2 + r, |r| <= pi/4.
SinCos fromQuadrant(int quadrant, double r) {
    double s = sinSeries(r);
    double c = cosSeries(r);
    switch (quadrant) {
        case 0:
            return {toFloat(s), toFloat(c)};
        case 1:
            return {toFloat(c), toFloat(-s)};
        case 2:
            return {toFloat(-s), toFloat(-c)};
        default:
            return {toFloat(-c), toFloat(s)};
    }
}

// e^x; the callers need the float range only, so beyond e^+-700 it is infinity or 0.
double expOf(double x) {
    if (isNaN(x)) return x;
    if (x > 700.0) return kInf;
    if (x < -700.0) return 0;
    double k = nearestWhole(x * kInvLn2);
    double r = (x - k * kLn2High) - k * kLn2Low;  // |r| <= 0.347
    double p = 1.0 / 6227020800.0;
    for (double term : kExpTerms) p = p * r + term;
    return p * powerOfTwo(static_cast<int>(k));
}

// atan(t) for 0 <= t <= 1.
double atanUnit(double t) {
    double base = 0;
    if (t > kTanPiOver8) {
        base = kQuarterPi;
        t = (t - 1.0) / (t + 1.0);  // atan t = pi/4 + atan((t - 1) / (t + 1)), |t| <= 0.415
    }
    // Halving the angle: |u| <= 0.2, so the odd series needs ten terms.
    double u = t / (1.0 + std::sqrt(1.0 + t * t));
    double u2 = u * u;
    double p = 1.0 / 21.0;
    for (double term : kOddTerms) p = -p * u2 + term;
    p = -p * u2 + 1.0;
    return base + 2.0 * u * p;
}

double atan2Of(double y, double x) {
    if (isNaN(x) || isNaN(y)) return kNaN;
    const bool negativeY = bitsAs<uint64_t>(y) >> 63;
    const bool negativeX = bitsAs<uint64_t>(x) >> 63;
    double a;
    if (y == 0) {
        a = negativeX ? kPi : 0.0;
    } else if (x == 0) {
        a = kHalfPi;
    } else {
        double ax = abs(x), ay = abs(y);
        if (ax == kInf && ay == kInf) {
            a = kQuarterPi;
        } else if (ax == kInf) {
            a = 0;
        } else if (ay == kInf) {
            a = kHalfPi;
        } else {
            a = ay <= ax ? atanUnit(ay / ax) : kHalfPi - atanUnit(ax / ay);
        }
        if (negativeX) a = kPi - a;
    }
    return negativeY ? -a : a;
}

// radians = quadrant * pi/2 + r, |r| <= pi/4 (for finite radians).
struct Reduced {
    int quadrant;
    double r;
};
Reduced reduce(float radians) {
    double x = radians;
    double k = nearestWhole(x * kTwoOverPi);
    return {quadrantOf(k), (x - k * kHalfPiHigh) - k * kHalfPiLow};
}

}  // namespace

SinCos sinCos(float radians) {
    double x = radians;
    if (isNaN(x) || abs(x) == kInf) return {static_cast<float>(kNaN), static_cast<float>(kNaN)};
    if (x == 0) return {radians, 1.0f};  // keeps the sign of zero
    Reduced a = reduce(radians);
    return fromQuadrant(a.quadrant, a.r);
}

// Each alone, with the one series it needs (the oscillator calls sin once a sample): the same
// bits as sinCos.
float sin(float radians) {
    double x = radians;
    if (isNaN(x) || abs(x) == kInf) return static_cast<float>(kNaN);
    if (x == 0) return radians;
    Reduced a = reduce(radians);
    double s = a.quadrant % 2 == 0 ? sinSeries(a.r) : cosSeries(a.r);
    return toFloat(a.quadrant < 2 ? s : -s);
}

float cos(float radians) {
    double x = radians;
    if (isNaN(x) || abs(x) == kInf) return static_cast<float>(kNaN);
    if (x == 0) return 1.0f;
    Reduced a = reduce(radians);
    double c = a.quadrant % 2 == 0 ? cosSeries(a.r) : sinSeries(a.r);
    return toFloat(a.quadrant == 0 || a.quadrant == 3 ? c : -c);
}

SinCos sinCosDegrees(float degrees) {
    double d = degrees;
    if (isNaN(d) || abs(d) == kInf) return {static_cast<float>(kNaN), static_cast<float>(kNaN)};
    if (d == 0) return {degrees, 1.0f};
    if (abs(d) >= 16777216.0) {
        // A whole number m * 2^e: reduce it modulo 360 with whole numbers, exactly.
        uint32_t bits = bitsAs<uint32_t>(degrees);
        int64_t m = (bits & 0x7FFFFF) | 0x800000;
        int e = static_cast<int>((bits >> 23) & 0xFF) - 150;
        for (int i = 0; i < e; ++i) m = (m * 2) % 360;
        d = static_cast<double>(m % 360) * ((bits >> 31) ? -1.0 : 1.0);
    }
    double k = nearestWhole(d / 90.0);
    double r = d - k * 90.0;  // exact: |r| <= 45 on the float's own grid
    if (r == 0) {
        static constexpr SinCos kAxes[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        return kAxes[quadrantOf(k)];
    }
    return fromQuadrant(quadrantOf(k), r * kDegreesToRadians);
}

float acos(float x) {
    double v = x;
    if (!(v >= -1.0 && v <= 1.0)) return static_cast<float>(kNaN);
    // (1 - v)(1 + v) is exact in double for a float v.
    return toFloat(atan2Of(std::sqrt((1.0 - v) * (1.0 + v)), v));
}

float atan2(float y, float x) {
    return toFloat(atan2Of(y, x));
}

float exp(float x) {
    return toFloat(expOf(x));
}

float exp2(float x) {
    double v = x;
    if (isNaN(v)) return x;
    if (v > 129.0) return std::numeric_limits<float>::infinity();
    if (v < -151.0) return 0;
    double k = nearestWhole(v);
    double r = v - k;  // exact, |r| <= 0.5
    double scale = powerOfTwo(static_cast<int>(k));
    return toFloat(r == 0 ? scale : expOf(r * kLn2) * scale);
}

float log(float x) {
    double v = x;
    if (isNaN(v) || v < 0) return static_cast<float>(kNaN);
    if (v == 0) return -std::numeric_limits<float>::infinity();
    if (v == kInf) return x;
    // v = m * 2^e with sqrt(1/2) <= m < sqrt(2); a float is a normal double, always.
    uint64_t bits = bitsAs<uint64_t>(v);
    int e = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    double m = bitsAs<double>((bits & 0xFFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
    if (m > 1.41421356237309514547) {
        m *= 0.5;
        ++e;
    }
    // log m = 2 atanh s, s = (m - 1) / (m + 1), |s| <= 0.172.
    double s = (m - 1.0) / (m + 1.0);
    double s2 = s * s;
    double p = 1.0 / 21.0;
    for (double term : kOddTerms) p = p * s2 + term;
    p = p * s2 + 1.0;
    double ke = e;
    return toFloat((ke * kLn2High + 2.0 * s * p) + ke * kLn2Low);
}

float tanh(float x) {
    double v = x;
    if (isNaN(v)) return x;
    double a = abs(v);
    double t;
    if (a > 10.0) {
        t = 1.0;
    } else if (a < 1.0 / 4096.0) {
        t = a - a * a * a / 3.0;
    } else {
        double e = expOf(2.0 * a);
        t = (e - 1.0) / (e + 1.0);
    }
    return toFloat(v < 0 ? -t : t);
}

float hypot(float x, float y) {
    double a = x, b = y;
    if (abs(a) == kInf || abs(b) == kInf) return std::numeric_limits<float>::infinity();
    return toFloat(std::sqrt(a * a + b * b));
}

}  // namespace engine::portable
