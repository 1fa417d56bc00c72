// zupelbox: alignment of waveform time axes. syncwav and syncwav5 shift a
// row by the centre of a Gaussian fitted (gnuplot) to the peak of its
// band-limited cross-correlation with a reference row; syncwavref puts time
// 0 where a row first reaches a noise level. Only twi (us) moves, never the
// amplitudes; other rows stay as they are. sr in MHz (samples per us).
//
// The correlation is reordered with lag 0 at sample sc/2 + 1, the lag axis
// td(k) = (k - sc/2 - 1)/sr, so a row whose signal arrives d samples after
// the reference's gets the shift -d/sr. Around the peak p the fit takes the
// stretch between the deepest points of tmp(p-W..p) and tmp(p..p+W) (the
// troughs), rescaled to 0..1, written to ./Data/SIMUL/FEM/tmp/Interpol1.txt
// ("(F7.3,F7.3)", lags counted from the peak's lag, which is added back to
// the fitted centre) and fitted into ./Data/SIMUL/FEM/tmp/fitlog.txt. A peak
// within W lags of either end, a side without a trough (all W values
// positive) or a fit without result gives a message and no shift.
#pragma once

#include "core/array.h"

namespace zupelbox {

// Rows wstart+2..wend are aligned on row wstart with W = 15; a centre above
// 0.2 us becomes 0. Row wstart+1 is not moved. flag is not used.
void syncwav(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int wstart, int wend, int nwf, int sc,
             int sr, int flag);

// Row wf aligned on row wfr with W = 40: death2(wf) = the centre, added to
// twi(wf, .), sy = 0. The reordered correlation goes to ./test.txt. A peak
// at lag position 40 or below, or any other refusal: sy = 1, nothing moved.
// wstart and nwf are not used.
void syncwav5(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int wstart, int wf, int wfr, int nwf,
              int sc, int sr, int& sy, rt::Array1<double>& death2);

// Time 0 of row wf (a negative wf means 3) at the crossing of nlevel: m is
// the sample before the first sample i >= 10 with |wave1| >= nlevel; the
// axis becomes twi - twi(m), less q/sr with q the linear crossing between m
// and m+1 when wave1(m+1) lies beyond +-nlevel. No sample at the level: a
// message, sy = 1, nothing moved; otherwise sy = 0. wfr and nwf are not used.
void syncwavref(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int& wf, int wfr, int nwf, int sc,
                int sr, int& sy, double nlevel);

}  // namespace zupelbox
