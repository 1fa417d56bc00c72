// zupelbox: running the octave scripts of the waveform tools. A script is
// written by its procedure under a fixed name of the installation and run by
// one octave started with an argument vector; the signal package is loaded
// first, since octave 7 does not load installed packages by itself and the
// band-pass script needs its fir1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zupelbox {

// The --eval text that loads the signal package, gives the scripts the fmod
// they call (C's remainder, octave's rem) and runs the script file (the path
// written as an octave string literal).
std::string octave_eval_text(std::string_view script);

// Runs the script with "octave -q --eval <octave_eval_text>" and waits.
// Returns octave's exit status, 127 when octave cannot be started (a "?? "
// line then names the missing program).
int run_octave(std::string_view script);

// The numbers at the start of one line of a table octave wrote (its
// plain-text matrix: numbers between blanks, NaN and Inf as octave writes
// them) into v (cleared first); reading stops at the first word that is not
// a number.
void octave_row_numbers(std::string_view line, std::vector<double>& v);

}  // namespace zupelbox
