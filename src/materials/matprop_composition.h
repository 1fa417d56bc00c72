// Composition-based models of steel: density, lattice parameter and molar
// volume of ferrite or austenite from the composition file, the Curie
// temperature of iron shifted by its dominant substitutional element, and
// the reduced spontaneous magnetisation of BCC iron (mean-field model, spin
// 1/2). Compositions come from ./Composition/compo.dat and
// ./Composition/Substitutional_Curie.txt below the working directory.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "materials/matprop_types.h"

namespace matprop {

inline constexpr std::string_view kCompoFile = "./Composition/compo.dat";
inline constexpr std::string_view kCurieFile = "./Composition/Substitutional_Curie.txt";

// Molar mass (kg/mol) of a two-character upper-case element symbol,
// blank-padded ("C ", "FE", ...); not-a-number for a symbol not in the table
// (symbols compare exactly: "Fe" is not "FE").
double atwe1(std::string_view in);

// Weight per cent of V, Cr, Mn, Co, Ni, Mo, Si, Fe to atomic per cent,
// normalised over these eight elements.
void wt_to_at_curie(const Comp8& cwt, Comp8& cat);

// Curie temperature tc (K) of iron with the composition of the Curie file,
// which is read into cwt (weight per cent). The element of V, Cr, Mn, Co, Ni,
// Mo, Si with the largest atomic per cent (the last of equals) shifts the
// 1043 K of pure iron by its dTc/dc. Returns false, with a message on the
// console and cwt and tc unchanged, when the file cannot be read.
bool curietemp(Comp8& cwt, double& tc);

// Reduced magnetisation mnorm (0 to 1) of BCC iron at t (K), with tc (K)
// from curietemp. When no step of the sweep x = 0.01, 0.02, ..., 10 meets
// the mean-field condition mnorm keeps its value. Returns false (tc and
// mnorm unchanged) when the Curie file cannot be read.
bool magnetmoment(double t, double& tc, double& mnorm);

// Evaluates magnetmoment for t = 1, 2, ..., 1100 K and keeps nothing (stops
// at the first unreadable Curie file).
void magnetela();

// Density dens (kg/m^3), Burgers vector bv (m) and molar volume vm (m^3/mol)
// of steel with the composition file's composition at t (degrees C), ph = 1
// ferrite (BCC) or 0 austenite (FCC); prints a report on the console. A
// missing composition file is first written as a template of pure iron.
// Returns false, with a message and the outputs unchanged, for another ph or
// a composition file that cannot be read.
bool denstemp(double t, int ph, double& dens, double& bv, double& vm);

// --- file contents (functions over the text, for files and tests) ---------

// Composition records of the Curie file: a first record (one text item, not
// used), then eight reals. 0 on success; otherwise a status (-1 end of the
// text, > 0 unreadable value, or a value not read or not finite) and message
// names the file and the field; cwt is changed only on success.
int parse_curie(std::string_view text, Comp8& cwt, std::string& message);

// The twenty alloying elements of the composition file, in file order.
inline constexpr std::array<std::string_view, 20> kCompoElements = {"C",  "Mn", "Si", "Ni", "Cr", "Nb", "N",
                                                                    "Al", "Co", "Cu", "Mo", "P",  "Ti", "Ru",
                                                                    "Rh", "Re", "Ir", "Pt", "V",  "W"};
// Weight per cent of the twenty elements from the composition file (8 lines
// skipped, then one "(6X,F8.5)" record per element). 0 on success; otherwise
// a status (also for a value that is not finite) and message names the file
// and the line; wt is changed only on success.
int parse_compo(std::string_view text, std::array<double, 20>& wt, std::string& message);
// The 28-line template of the composition file with every value "00.00000".
std::string compo_template();

}  // namespace matprop
