// brenok: values through single precision, as the result tables have always
// held them.
#pragma once

namespace brenok {

inline float f4(double x) { return static_cast<float>(x); }

}  // namespace brenok
