/*
 * Derives table base names from loaded file names; the numbered overload replays files 1 to i on
 * each call, so it keeps no state.
 */
#include "multifile/kernels/zupelbox_daskor_names.h"

#include <algorithm>
#include <vector>

#include "core/text.h"
#include "services/strings_edit.h"

namespace zupelbox {

std::string daskor_base_name(std::string_view fname) {
  std::string name(fname);
  strings::removestring4(name, ".txt");
  strings::replacestring(name, ".", "_");
  return std::string(rt::trim(name));
}

std::string daskor_base_name(const rt::Fixed1<std::string, 10>& fname2, int i) {
  std::vector<std::string> taken;
  std::string name;
  for (int j = 1; j <= i; ++j) {
    const std::string base = daskor_base_name(fname2(j));
    name = base;
    // Suffixed names are tested too: "a.b.txt", "a_b_2.txt", "a_b.txt" give "a_b", "a_b_2",
    // "a_b_3".
    for (int k = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++k)
      name = base + "_" + std::to_string(k);
    taken.push_back(name);
  }
  return name;
}

}  // namespace zupelbox
