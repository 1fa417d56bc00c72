// zupelbox: specimen thickness at every laser shot, from the thermal
// expansion of the material or from the simulator's dilatation record.
#pragma once

#include "core/array.h"
#include "measurement/zupelbox_ascan.h"

namespace zupelbox {

// thick(1..nwf) in the length unit of ei (metres as the window passes it).
// Mode s = 0: thermal expansion relative to 273 K: for mat != 11 one third of
// the molar-volume strain of matprop::molarvol at t(i) + 273 K, for mat = 11
// the user coefficient pmat4 (1/K) times t(i) + 273. Mode s = 1: the
// dilatation dill_m2(k) (m, across the width eid in m) of the first simulator
// sample k (1..nwfg_m2) whose time timeg_m2(k) (s) lies strictly after the
// shot time ti(i) (s); a shot after the last simulator time leaves thick(i)
// as it was. When the simulator file fname(7) has no dilatation column, mode
// 1 falls back: s = 0, err_dil = 1 and the mode-0 thickness. Any other s
// writes nothing. t in C. temp_m2 is not used; err_dil is never cleared here.
void thickness(const NameTable& fname, const rt::Array1<double>& t, const rt::Array1<double>& ti,
               rt::Array1<double>& thick, double ei, int nwf, int& s, int mat, double eid, int nwfg_m2,
               const rt::Array1<double>& timeg_m2, const rt::Array1<double>& temp_m2,
               const rt::Array1<double>& dill_m2, int& err_dil, double pmat4);

}  // namespace zupelbox
