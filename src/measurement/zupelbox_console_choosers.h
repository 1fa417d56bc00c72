// zupelbox: console choosers of the console measurement chain: the folder and
// files of a measurement below Zupel/analysis or Zupel/ascan, and the columns
// of a text table. Listings are made in the process into the installation's
// temp.txt (editbox::list_folder) and shown or picked by editbox::readtemp2
// and editbox::readtemp; no name goes into a shell command. Names are the
// listed entries' own or the whole typed line (editbox::read_typed_name). End
// of input ends a chooser with false.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// The column names the console's choosers show: the first n words (blanks
// and tabs between) of the text's first line, each cut to 20 characters.
std::vector<std::string> header_words(std::string_view text, int n);

// se = 0: a folder of Zupel/analysis and one of its sub-folders (fil(1)),
// the list of its tables and simulator files, then the number of files (one
// digit; 0 returns n = 0 to change folder) and their names: fil1(k) as typed
// (the whole line), fil2(k) = ./<fil(1)>/<name>; a missing file is named and
// asked again.
// se = 1: a folder of Zupel/ascan (fil(16), fil(1) = Zupel/ascan/<folder>)
// and one of its .txt tables picked from the list: n = 1, fil1(1), fil2(1),
// fil(2) = the table, fil(11) = "dump.txt". Another se does nothing.
[[nodiscard]] bool multizupelfile(FileTable& fil, rt::Array1<std::string>& fil1, rt::Array1<std::string>& fil2,
                                  int& n, int se);

// Shows the first nca words of line 1 of filename, numbered. nwfa is not used.
void defascancol(std::string_view filename, int nca, int nwfa);

// Shows the columns of the table fil2(1) (nc = the words of its line 2, their
// names from line 1 cut to 20 characters into c) and asks for the X and Y
// columns; an answer that is not a column number 1 to nc is asked again.
[[nodiscard]] bool defxy(const rt::Array1<std::string>& fil2, rt::Array1<std::string>& c, int& xaxis, int& yaxis,
                         int& nc);

// nc = the words of line 2 of the table fil (0 when it cannot be read); nl is
// not set.
void column3(std::string_view fil, int& nc, int& nl);

}  // namespace zupelbox
