// brenok: the choice of the reference shot against which attenuation and
// delays are measured. The searched dataset is the current one (ti, t, nwf)
// when ref_file_not_selected = 1, the reference file's (tir, tr, nwfr) when
// it is 0; any other value changes nothing. Times and temperatures are
// compared in single precision (targets typed as text compare equal to the
// shot values they name); the first shot is never chosen.
#pragma once

namespace brenok {

// By i_ref_select: 1 find_ref_time, 2 find_ref_temperature (both then
// ref_null = 1: the reference waveform comes from the current waveforms), 3
// find_ref_waveform (ref_null = 0: from the reference file); other values
// change nothing.
void find_ref(int idd);
// First shot k >= 2 with time(k) >= ti_ref_t (current dataset) or
// time(k) > ti_ref_t (reference dataset); none: shot n - 1. Sets wfr =
// wf_ref = k, ti_ref, t_ref. Nothing changes when n <= 1.
void find_ref_time(int idd);
// The same with temp(k) >= t_ref_t in both datasets.
void find_ref_temperature(int idd);
// wf_ref = wfr (>= 1) with its time and temperature; wfr <= 0 takes shot 2
// and leaves wfr as it is.
void find_ref_waveform(int idd);

}  // namespace brenok
