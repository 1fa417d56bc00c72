// Reading numbers and storing values into input targets, shared by formatted
// and free-format input. Numbers follow the Fortran forms: a sign, digits, an
// optional point, an exponent introduced by E, D or Q (or by its sign alone),
// and the words Inf, Infinity and NaN.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/format.h"

namespace rt::fmtdetail {

// Status of an unreadable value (the number gfortran reports for it).
inline constexpr int kBadValue = 5010;

// [+-]digits, nothing else. False when malformed or beyond 64 bits.
[[nodiscard]] bool scan_int(std::string_view s, std::int64_t& v);

// A Fortran real without blanks. implied_d > 0: a mantissa typed without a
// point has its last implied_d digits after the point (Fw.d input).
[[nodiscard]] bool scan_real(std::string_view s, int implied_d, double& v);
[[nodiscard]] bool scan_real(std::string_view s, int implied_d, float& v);

// Logical: optional '.', then T or F (either case), then anything.
[[nodiscard]] bool scan_logical(std::string_view s, bool& v);

// Stores a text into a text target: cut to the declared length (keeping the
// first characters, or the last ones when keep_last) and held without
// trailing blanks.
void store_text(const TextRef& t, std::string_view s, bool keep_last);

// Stores a value read from text s into any target: integers must be
// integers, reals accept integers, texts take s as it stands. False when s
// does not fit the target (the target keeps its value).
[[nodiscard]] bool store_scanned(const Target& t, std::string_view s, int implied_d);

}  // namespace rt::fmtdetail
