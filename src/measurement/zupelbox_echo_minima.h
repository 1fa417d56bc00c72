// zupelbox: echo minima and trigger times of the converted A-scan. For every
// waveform 2..nwf-1 the five first back-wall echoes are the deepest samples of
// half-open time windows (the first after the bang, the others where the
// wall's velocity puts them); a straight line through their times against
// the echo order, fitted by gnuplot, gives at order 0 the trigger time of the
// waveform.
#pragma once

#include "core/array.h"
#include "measurement/zupelbox_binascii.h"

namespace zupelbox {

// fil: the tool's names (MINecho_ fil(10), fitlog_ fil(11), mintemp_
// fil(12), MINtrig_echo_ fil(13), velocity_ fil(17)); t (C) per waveform;
// tti(sc) (us); tabamp(nwf-1, sc) (V); ei (m), ws and up (us).
// trig is (re)allocated with nwf entries: trig(j) is the trigger of waveform
// j (us) for j = 2..nwf-1, trig(1) = trig(2), trig(nwf) is not a number.
// A waveform whose window holds no sample, or whose fit fails, gets a "?? "
// line and a trigger that is not a number. Returns the number of
// waveforms with a trigger.
int max_waveform(const NameList& fil, const rt::Array1<double>& t, const rt::Array1<double>& tti,
                 const rt::RowArray2<double>& tabamp, rt::Array1<double>& trig, int nwf, int sc, double ei, double ws,
                 double up);

// The deepest sample of waveform j of tabamp among the samples with
// lo <= tti < hi, and its time: the first such sample wins a tie. False
// when the window holds no sample.
bool window_minimum(const rt::Array1<double>& tti, const rt::RowArray2<double>& tabamp, int j, int sc, double lo,
                    double hi, double& time, double& value);

}  // namespace zupelbox
