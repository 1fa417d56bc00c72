// Bainite in steels and weld deposits: the shear C-curve of a composition,
// the bainite that forms in the austenite left after allotriomorphic and
// Widmanstatten ferrite of a weld as its carbon rises, the paraequilibrium
// Ae3 temperature and the strength of an as-deposited weld metal.
#pragma once

#include "core/array.h"

namespace mapex {

// Shear C-curve: ktemp(i) = jtlow, jtlow + jt, ... <= jthigh (K) and the
// start times sheart(i); jn their number (0 for an empty range). c: wt%
// (eight entries); ac receives the mole fractions, t10, t20, w those of
// map_steel_omega. Arrays are allocated here (1000) when they are not.
// Returns 0, or 1 (nothing changed) for jt <= 0 or more than 1000
// temperatures; 2 when a driving-force search stopped at its cap.
int map_steel_baintt(rt::Array1<double>& ktemp, rt::Array1<double>& sheart, const rt::Array1<double>& c,
                     rt::Array1<double>& ac, int jt, int jthigh, int jtlow, double& t10, double& t20, double& w,
                     double w1, int& jn);

// Bainite avolb, martensite and retained austenite by the two martensite
// laws (vmart, vaustr; vmart2, vaust2), all as fractions of the weld, for
// the composition cc (wt%), the weld cooling law and the ferrite fractions
// volfra, volw; jrich = 1 enriches the austenite by the carbon the ferrite
// rejected. Every fraction lies within 0..1 and bainite, martensite and
// retained austenite of one law add up to 1 - volfra - volw. Returns 0; 1
// (nothing changed) for a refused heat input or speed; 2 (nothing changed,
// with a "?? " line) when the first carbon step has no Bs and Ms.
int map_steel_bainca(const rt::Array1<double>& cc, double tint, double c1, double c2, double curr, double volt,
                     double eff, double speed, double& avolb, double& vmart, double& vaustr, double& vmart2,
                     double& vaust2, double volfra, double volw, double w1, int jrich);

// Paraequilibrium Ae3 (C) of the composition ac (wt%) from a scan i1..i2
// step i3 (K) and a second scan 9 K either side of the first estimate (left
// in i1, i2, i3). Returns 0; 1 for a refused scan (step <= 0 or more than
// 100 temperatures, nothing changed); 2 when a scan kept fewer than two
// points; 3 when a Newton search stopped at its cap.
int map_steel_aa3(const rt::Array1<double>& ac, double& ae3t, int& i1, int& i2, int& i3);

// Yield and tensile strength of an as-deposited weld: primary and secondary
// fractions vp, vs and their strengths, the weld yield strength sigy, uts,
// ae3 (C), their ratio, the microstructure entropy entr and the twelve
// contributions st(1..12) (allocated here when they are not). Returns the
// status of map_steel_aa3 (the strengths are computed when it is 0 or 3).
int map_steel_stren(const rt::Array1<double>& comp, double nitppm, double volfra, double vacic, double& vp,
                    double& vs, double& sigp, double& sigs, double& sigy, double& uts, double& ae3, double& ratio,
                    double& entr, rt::Array1<double>& st);

}  // namespace mapex
