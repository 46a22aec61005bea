#pragma once

#include <cfloat>

// What decides a battle or a sound must come out the same bits on every machine and standard
// library the game runs on: a replay recorded in a phone's browser plays to the same end on a
// desktop. IEEE +, -, *, / and sqrt are exact everywhere (correctly rounded), and so are floor,
// ceil, trunc, round and fabs; the library's sin, cos, atan2, exp, log, pow, tanh... are not (the
// last bit differs between glibc and musl). These are our own, made of exact operations only,
// in double precision inside: within a unit in the last place of the float result, and the same
// result everywhere. docs/engine.md ("Same bits everywhere") has the rules.
//
// They rely on float arithmetic being done in float (not in the x87's longer registers) and on
// a * b + c not being fused into one rounding (the build passes -ffp-contract=off).
#if FLT_EVAL_METHOD != 0
#error "float arithmetic must be evaluated in float (SSE2 or wasm, not the x87)"
#endif
#if defined(__FAST_MATH__)
#error "-ffast-math reorders arithmetic: results would differ between builds"
#endif

namespace engine::portable {

struct SinCos {
    float sin = 0;
    float cos = 1;
};

// Angles in radians. Arguments are reduced with pi/2 in two parts: accurate to about 1e6;
// beyond, less accurate but still the same bits everywhere.
float sin(float radians);
float cos(float radians);
SinCos sinCos(float radians);
// Angles in degrees, reduced exactly: multiples of 90 give exactly 0 and +-1.
SinCos sinCosDegrees(float degrees);

float acos(float x);            // [0, pi]; NaN outside [-1, 1]
float atan2(float y, float x);  // (-pi, pi], with the library's signed zeros and infinities
float exp(float x);
float exp2(float x);  // exact at whole numbers
float log(float x);   // NaN below 0, -inf at 0
float tanh(float x);
float hypot(float x, float y);

}  // namespace engine::portable
