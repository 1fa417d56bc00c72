// The main program shared by kolva_console, kolva_brenok and kolva_daskor:
// nothing is read from the command line; the entry module runs the program
// and the process ends with status 0 when it returns. Index checks are always
// on (see core/array.h).
#include "entries/module_select.h"

int main(int, char**) {
  module_select::runcalc1();
  return 0;
}
