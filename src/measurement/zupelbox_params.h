// zupelbox: the console dialogues that ask for, store and recall the
// parameters of a waveform analysis: sheet thickness, end of the generation
// bang, echo window size and material, kept by name in the parameter file;
// the reference waveform and echo; a frequency band. Answers are read
// free-format; one that is not a number is asked again, and the end of
// standard input ends the dialogue (the procedure then returns false and
// leaves the values it had not read).
#pragma once

#include <string_view>
#include <vector>

#include "core/array.h"

namespace zupelbox {

// Parameter file: pairs of lines, the name written free-format, then
// "(F5.2,'  ',F5.2,'  ',F5.2,'  ',1I1)" with EI (mm), UP, WS (us) and MAT.
inline constexpr const char* kParamFile = "Zupel/analysis/ascan/spec_dim3.txt";

// The single-precision 0.001 that turns millimetres into metres.
inline constexpr double kMmToM = static_cast<double>(0.001f);

// Asks EI (mm), UP, WS (us) and MAT; ei is returned in m.
[[nodiscard]] bool param(double& ei, double& up, double& ws, int& mat);

// Looks the name up among the name lines of the parameter file (the first
// word of the line as it stands, whole, against the trimmed name, without
// letter case). Found: shows
// and returns the values (true). Not found, or the file ends with a name
// line: appends the name line and returns false, ei scaled from what was
// passed in; the caller then asks (param) and stores (writeparam).
bool loadparam(std::string_view hname, double& ei, double& up, double& ws, int& mat);

// The lookup of loadparam over the parameter file's text: the values (EI in
// mm, UP, WS, MAT) of the first name line matching name whose value line
// reads as three finite numbers and a whole one; a value line that does not
// adds a "?? " line naming it to said. False (values as they were) when no
// entry is found or the text ends with a name line.
bool param_entry(std::string_view text, std::string_view name, double& ei, double& up, double& ws, int& mat,
                 std::vector<std::string>& said);

// Appends the value line (ei in m written in mm) to the parameter file; the
// name line is the one loadparam appended. False when it cannot be written.
bool writeparam(std::string_view hname, double ei, double up, double ws, int mat);

// The reference waveform method.
[[nodiscard]] bool ref_wfm_selec(int& met);

// The parameter block of method met (1; 2 or 3; another leaves everything).
[[nodiscard]] bool ref_cur_waveform(int met, int& echo, int& cent, int& wfr, int& h, int& wstart, int& wend,
                                    int nwf, int& var, int& wavg, int& harm);
// The short block: echo, centring and spectrum average; wstart = 1,
// wend = nwf - 1, var = 1, wfr = 1.
[[nodiscard]] bool ref_cur_waveform1(int met, int& echo, int& cent, int& wfr, int& h, int& wstart, int& wend,
                                     int nwf, int& var);

// The band bounds (asked in MHz, returned in Hz); a low bound above the high
// one asks both again.
[[nodiscard]] bool bandpass(rt::Fixed1<double, 2>& ph);

}  // namespace zupelbox
