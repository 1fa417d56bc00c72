// brenok: lines of a script for the finite-element post-processor that bind
// the vertical displacement histories (U2) of nodes 10391 to 11890 of part
// instance PART-1-1 to the variables xy1 .. xy1500.
#pragma once

#include <string>

namespace brenok {

// Line i (1 .. 1500) of the script, without its line end:
//   xy<i> = session.xyDataObjects["U:U2 PI: PART-1-1 N:<node I6>"   ]
// with node i + 10390; the key is the quoted name blank-filled to 31 characters.
std::string fem_script_line(int i);

// Writes the 1500 lines to ./file1.txt (replaced from its start). idd is not
// used. A file that cannot be written: a "Message" box.
void fem_script(int idd);

}  // namespace brenok
