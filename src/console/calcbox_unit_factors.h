// calcbox: the unit factors of the console's result tables. The tables have
// always been scaled by the single-precision values of these factors, so
// they stay float-rounded (1e-6F, not 1e-6).
#pragma once

namespace calcbox {

// Hz to MHz.
inline constexpr double kMega = static_cast<double>(1e-6F);
// m/s to mm/us, kg/m^3 to g/cm^3.
inline constexpr double kMilli = static_cast<double>(0.001F);
// Pa to GPa.
inline constexpr double kGiga = static_cast<double>(1e-9F);

}  // namespace calcbox
