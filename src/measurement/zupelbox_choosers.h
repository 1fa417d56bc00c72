// zupelbox: console choosers of the console tools: a measurement file of a
// folder, a simulator file, the columns of a flow-stress table, and the
// existence test they use. Prompts go to standard output and stay on the
// line; answers come from standard input. End of input or an empty answer
// chooses nothing (the choosers then return false); names over 255
// characters are refused and asked again. No name ever goes into a shell
// command: listings are made in the process.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// missing = 0 when the path (trailing blanks ignored) names an existing file
// or folder, 1 otherwise.
void testfile(std::string_view namefile, int& missing);

// Shows the .txt files of the folder fil(1) (relative to the installation
// directory), newest first, and asks for a file name (the whole typed line,
// editbox::read_typed_name). Sets fil(2) to it, fil(11) to "dump.txt" and
// entries 3 to 10 and 13 by subfilname layout 0. With pp = 1 any name is
// accepted; otherwise a name whose file ./<folder>/<name> does not exist is
// named in a "?? " line and asked again.
[[nodiscard]] bool zupelfile1(FileTable& fil, int pp);

// The same for the .inp files of fil(1).
[[nodiscard]] bool zupelfile2(FileTable& fil, int pp);

// Lists the entries of the folder fil(1) whose names hold ".d" or ".t" into
// the installation's temp.txt and lets the user pick one (editbox::readtemp:
// the listed entry's own name).
// fil3(1) = the name, fil4(1) = ./<folder>/<name> (both released if
// allocated, then allocated with one entry), n = 1, fil(11) = name, fil(12) =
// path. A picked entry that does not exist prints "File not found" and the
// picker is shown again. se is not used.
[[nodiscard]] bool loadgleeble1(FileTable& fil, rt::Array1<std::string>& fil3, rt::Array1<std::string>& fil4,
                                int& n, int se);

// The same for the simulator files of fil(1) (names holding ".d0" to ".d3").
[[nodiscard]] bool loadgleeble(FileTable& fil, rt::Array1<std::string>& fil3, rt::Array1<std::string>& fil4,
                               int& n, int se);

// Shows the columns of the table fil (nc = the words of its line 2; names
// from its line 1, cut to 20 characters, into c, released if allocated and
// allocated with nc entries) and asks for the force, diameter-change and
// length-change column numbers. An answer that is not an integer is asked
// again.
[[nodiscard]] bool defcolstressflow(std::string_view fil, rt::Array1<std::string>& c, int& xaxis, int& yaxis,
                                    int& zaxis, int& nc);

}  // namespace zupelbox
