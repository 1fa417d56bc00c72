// zupelbox: local maxima and thickness-resonance peaks of the amplitude
// spectra of a waveform table (one spectrum per row of fftwav, nf = sc/2 + 1
// points over the frequency axis f). fh/ffth (waveform, 50) receive the
// frequencies and amplitudes of the peaks found, in ascending frequency, 0
// where there is none. A candidate compared with a neighbour that lies
// beyond the spectrum is no maximum. Arguments that only travel with the
// lists (thick, t, p3, dec, harm, the name tables) are kept for the callers.
#pragma once

#include <span>
#include <string>

#include "core/array.h"

namespace zupelbox {

// Up to 50 local maxima of rows wstart..wend, each higher than the points 10
// places on either side; fh, ffth cleared for every row, de2 = de4 = 0. A row
// whose first peak is 0 (none) or above 20 gets de1 = de2 = de4 = -0.0;
// any other first peak leaves its delays as they are. Touches (creates when
// missing) ./Data/SIMUL/FEM/tmp/Interpol.txt; false, with a "?? " line, when
// it cannot be opened (nothing else then happens for that row on).
bool delay_spec(const rt::Array1<double>& f, const rt::RowArray2<double>& fftwav, rt::Array2<double>& fh,
                rt::Array2<double>& ffth, int sc, int wstart, int wend, int nwf, rt::Array1<double>& de1,
                rt::Array1<double>& de2, rt::Array1<double>& de4, const rt::Array1<double>& thick,
                const rt::Array1<double>& t, const rt::Array2<double>& p3);

// The strongest point of row wf between minf and maxf (bounds included) over
// points 2..sc/2-1: fondl(wf) its frequency, famp(wf) its amplitude. The
// candidates are the band's points followed by zeros up to nf, so a band of
// negative values (dB) or an empty band gives 0 and 0. NaN never wins.
void delay_spec1(const rt::Array1<double>& f, const rt::RowArray2<double>& fftwav, int sc, int wstart, int wend,
                 int nwf, rt::Array1<double>& de1, rt::Array1<double>& de2, rt::Array1<double>& de4,
                 rt::Array1<double>& dec, const rt::Array1<double>& thick, const rt::Array1<double>& t,
                 const rt::Array2<double>& p3, int wf, int harm, int mat, double fcut, double hcut,
                 std::span<const std::string> fit_file1, rt::Array1<double>& out5, const std::string& kolva_direc,
                 rt::Array1<double>& fondl, rt::Array1<double>& famp, double minf, double maxf);

// Resonance peaks of row wf strictly between fcut and hcut (f in MHz), each
// higher than the points 2 places away; the search stops at the first point
// above hcut. Peaks from the second column on that lie in [fcut, hcut], are
// at least half the fundamental f0 = v/(2 thick(wf)) above the previous
// column and stronger than 0.0001 are retained in order (out5 their
// amplitudes); every retained peak above its predecessor is written to unit
// ind_file as "k frequency amplitude", then one or two extrapolated lines
// of the series (one or two such peaks), then two empty lines. v is the Hill
// longitudinal velocity of material mat at t(wf) + 273 K.
void delay_spec2(const rt::Array1<double>& f, const rt::RowArray2<double>& fftwav, rt::Array2<double>& fh,
                 rt::Array2<double>& ffth, int sc, int wstart, int wend, int nwf, rt::Array1<double>& de1,
                 rt::Array1<double>& de2, rt::Array1<double>& de4, rt::Array1<double>& dec,
                 const rt::Array1<double>& thick, const rt::Array1<double>& t, const rt::Array2<double>& p3,
                 int wf, int harm, int mat, double fcut, double hcut, std::span<const std::string> fit_file,
                 rt::Array1<double>& out5, int ind_file);

}  // namespace zupelbox
