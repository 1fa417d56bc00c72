// zupelbox: one ZUPEL result table loaded on the console into the arrays of
// one measurement (row i = shot, column j = spectrum point; temperatures in
// K as C + 273, frequencies in Hz, times in s, delays in us, velocities in
// m/s, thicknesses in m), the size count every console loader uses, and the
// bandwidth and phase-domain report that end a load.
//
// ZUPEL result table: one header line, then one row per shot of 16 fixed
// columns (Temperature1..4 C, Stroke_Pos, Force, Dilatometer, Time s,
// Waveform#, AutoDelay(us), Delay(us), Amplitude, Velocity m/s, HVE, f0 MHz,
// Deltaf MHz) and the attenuation spectrum; the older layout has Waveform#
// first and no AutoDelay (15 fixed columns). A row's spectrum point j lies at
// f0 + j*Deltaf.
//
// Refusals: a table that cannot be sized, a missing, short or non-numeric
// row or a thermocouple outside 1 to 4 gives a "?? " console line naming
// file and line, and the arrays stay as they were passed. Files written are
// written whole or not at all.
#pragma once

#include <string_view>

#include "core/array.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// Size of a table: nwf = its numeric rows after line 1 (at most 900000; an
// empty line is passed over, the first row not starting with a number ends
// the count). Mode 3: nc = 2, ndim = 1000. Modes 0 to 2 read the first 800
// numbers after line 1 (across lines) and find the start of row 2 by a key:
// 0 (result table): v(9) + 1 at k >= 10, ndim = k - 26, nc unchanged;
// 1: v(9) at k >= 10, ndim = k - 18, nc = 10;
// 2 (A-scan analysis table): v(11) at k >= 12, ndim = k - 22, nc = 12.
// Mode 2 searches the numbers read when the buffer cannot be filled; modes
// 0 and 1 refuse then. Another mode: ndim = 1000, nc unchanged. Refused (no
// key found, short of numbers, a non-numeric value, no file): a "?? " line,
// nwf = the rows counted, ndim = 0, false.
bool zupelfilsiz(std::string_view filname, int& nwf, int& ndim, int& nc, int s);

// Asks ">> Thermocouple input (1,2,3,4) ?:" until 1 to 4 is answered. An
// unreadable answer or end of input stops the program.
void thermocple(int& tc);

// Reads the result table fil(3) (nwf rows, ndim points), allocates and fills
// ti (relative to row 1), t (thermocouple tc), ve (the Velocity column), hve
// (velocity from the expected thickness), f, at, di (left zero) and writes
// the input file fil(4) and, for steel (mat 1 or 2; austenite rows where
// tig(1) <= ti <= tig(2)), the model files fil(3)_Exp_thick.dat and
// fil(3)_Model.dat. tg and ph are not used.
bool readinput(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& at, rt::Array1<double>& ve,
               rt::Array2<double>& di, int nwf, int ndim, rt::Array1<double>& t, rt::Array1<double>& ti, int tc,
               double ei, int mat, Four& tg, Four& tig, Four& ph, rt::Array1<double>& hve);
// The older layout; thickness ei / (1 - cle*t) and the expected-thickness
// file ./Zupel/analysis/Zupel_init/Expected_thickness.txt.
bool readinput1(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& at, rt::Array1<double>& ve,
                rt::Array2<double>& di, int nwf, int ndim, rt::Array1<double>& t, rt::Array1<double>& ti, int tc,
                double ei, int mat, Four& tg, Four& tig, Four& ph, rt::Array1<double>& hve);

// The console load of a result table of the folder fil(1): table name,
// thermocouple, thickness in mm, size, readinput, bandwidth. False when the
// dialogue ended at end of input or the table was refused.
bool loadzupelfile(FileTable& fil, rt::Array2<double>& f, rt::Array2<double>& att, rt::Array1<double>& ve,
                   rt::Array2<double>& di, int& nwf, int& ndim, rt::Array1<double>& t, rt::Array1<double>& ti,
                   int& tc, rt::Array1<int>& bw, rt::Array1<double>& bandw, Four& tg, Four& tig, Four& ph,
                   int& geo, int mat, double& ei, rt::Array1<double>& hve);

// bw(i) = the spectrum points of row i in 4..60 MHz (closed) whose
// attenuation is not 0 (NaN counts), bandw(i) = the highest of their
// frequencies - f(i, 1) (-f(i, 1) when none; 0 when ndim < 1). bw and bandw
// are (re)allocated with nwf elements. fil, t, ti, ph are not used.
void bandwidth(const FileTable& fil, const rt::Array1<double>& t, const rt::Array1<double>& ti,
               const rt::Array2<double>& att, const rt::Array2<double>& f, int nwf, int ndim, const Four& ph,
               rt::Array1<int>& bw, rt::Array1<double>& bandw);

// Report mode qw 1 to 4: tg, tig by timetemp from ftrans1; 1 to 3 then print
// the phase-domain report with the expansion coefficients clem * 1e6 (1 all
// in bold yellow, 2 heating, 3 cooling). Another mode does nothing. ph is
// not used.
void initzupel(Four& tg, Four& tig, const Four& ph, int nwf, const rt::Array1<double>& ti,
               const rt::Array1<double>& t, const rt::Array1<double>& ftrans1, int qw, const Four& clem);

// v10 = ve of the first row hotter than 1423 K; unchanged when none is.
void v1000(int nwf, const rt::Array1<double>& t, const rt::Array1<double>& ve, double& v10);

}  // namespace zupelbox
