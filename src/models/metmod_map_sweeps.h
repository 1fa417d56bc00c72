// metmod: the rows of three MAP tables, apart from their front-ends so that
// they can be timed alone: item 13 (carbon diffusivity, 301 to 1400 C),
// item 8 (driving force and To' carbon of the X80 steel, 401 to 647 C with
// its gaps) and item 3 (1D and 3D thickening constants, 501 to 900 C).
#pragma once

#include "core/array.h"
#include "core/files.h"

namespace metmod::mapitem {

// carbon_diff_austenite.txt: 1100 rows for carbon x (mole fraction) and the
// interaction energy w (J/mol).
void diffusivity_rows(rt::AtomicWriter& out, double x, double w);
// Critical_DF_bainite.txt: 240 rows of the steel k (wt%); the progress bar
// is drawn when `progress`.
void driving_force_rows(rt::AtomicWriter& out, const rt::Array1<double>& k, bool progress = true);
// thickening_rate.txt: 400 rows of the X80 steel for the interface carbon
// xgag (austenite) and xaga (ferrite).
void thickening_rows(rt::AtomicWriter& out, double xgag, double xaga);

}  // namespace metmod::mapitem
