// zupelbox: the recrystallised fraction of an isothermal hold from the
// velocity measured during it, and the removal of jumps from the delay
// series. Console tools on the arrays of one measurement (t in K as C + 273,
// ti in s, hve in m/s).
#pragma once

#include "core/array.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// Table of the delay quotients written by cleaningvel.
inline constexpr std::string_view clean_delay_table = "./Zupel/analysis/BandWidth/Clean_temp.txt";

// The user's notes of the measurement are shown in the editor (kate) and
// the temperature and velocity histories of fil(4) drawn; then T0, TMIN,
// T1, T2 (s) are asked and give the waveforms a, b, c, d (each the first
// waveform from the previous one on later than its time). The velocity of
// every waveform is smoothed into ./bin/tmp/temp_velocity_smooth.txt (row i
// = waveform i), a line is fitted to its waveforms c..d, the velocity is
// normalised (1 before a; falling from v0 to vmin over a..b; rising from
// vmin to v1 over b..c; against the fitted line over c..d; 1 from d on),
// integrated over time from a, and the fraction is the deficit of the
// integral scaled by the intercept of a line fitted to its last 50 rows.
// Results: Zupel/analysis/Zupel_init/<fil(16)>/REC_FRAC_<fil(2)> (header
// "WAVEFORM  TIME  TEMPERATURE  VEL VNORM INT FRACTION", row k for waveform
// a + k - 1 numbered a + k) and rfrac: 0 up to a, the fraction of row i - a
// up to d - 1, 1 from d on.
// Refused with a console line, nothing written and rfrac unchanged: end of
// input or an unreadable answer, a time with no later waveform (naming it),
// fewer than three waveforms from a to d, a missing result folder, a failed
// smoothing or fit (naming its file) or an end intercept of 0. wf is not
// used. False when refused.
bool recfrac(const FileTable& fil, const rt::Array1<double>& ti, const rt::Array1<double>& t,
             rt::Array1<double>& rfrac, const rt::Array1<double>& hve, int nwf, const rt::Array1<double>& wf);

// Writes clean_delay_table (row k: k, ti(k), t(k), de(k), |quotient| for
// k = 2..nwf - 1, the quotient of the delay over time between waveforms
// k - 1 and k + 1), draws it, asks the limit F and walks i = 3..nwf again:
// when the quotient between waveforms i - 2 and i of the delays as cleaned
// so far exceeds F (strictly), de(i) takes de(i - 1). End of input or an
// unreadable limit: a message and de unchanged. A table that cannot be
// written is named and the cleaning goes on.
void cleaningvel(const rt::Array1<double>& ti, const rt::Array1<double>& t, rt::Array1<double>& de, int nwf);

}  // namespace zupelbox
