// brenok: the "Grain size calibration parameters" dialog: the parameters of
// the two calibrated grain-size formulas of the analysis (method 3, GS3, and
// method 4, GS4), the choice between them (gsmet) and a redraw of the main
// window with it. No menu opens it; an entry or button may register
// tune_graincalib.
#pragma once

namespace brenok {

// Opens the dialog (idd not used): without a usable dataset a "Message"
// box "Load dataset to access calculation box."; a second opening points
// at the open window.
void tune_graincalib(int idd);

// GS3 "Calculate" (also Enter in D0, Kappa, Delta, Epsilon): takes D0 and
// the four GS4 fields in, puts the stored Kappa, Delta and Epsilon texts
// back, sets dspec0, dspec5, dspec6, kp, nexp and gsmet = 3, redraws (idd
// passed on). A field that is not a number: a "Message" box naming it and
// nothing changes. Does nothing without a usable dataset or during a run.
void grain_calib_apply1(int idd);

// GS4 "Calculate ": puts the stored texts back into every field but D0,
// sets dspec1, dspec2, dspec3, dspec5, dspec6, kp, nexp from them and
// gsmet = 4, redraws. The same guards.
void grain_calib_apply2(int idd);

}  // namespace brenok
