/*
 * Builds the names of result files from the folder, file name, second source name and sub-folder
 * held in the table, in one of three layouts. The names are gathered in a local list, checked for
 * length and stored last, so a name that is too long leaves the table as it was. Layout 1 also
 * creates its folder, between the check and the storing.
 */
#include "measurement/zupelbox_names.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/scratch.h"
#include "core/text.h"

namespace zupelbox {

namespace {

// Result-file prefixes of layouts 0 and 1, by entry: folder below analysis/
// (layout 0) and prefix; the second source name (entry 11) for entry 13.
struct Derived {
  int entry;
  const char* folder;
  const char* prefix;
};
constexpr Derived kDerived[] = {
    {4, "Zupel_init", "IN_"},  {5, "Grain_size", "GS_"}, {6, "Grain_size", "GS_SF_"},
    {7, "3D_spectrum", "SP_"}, {8, "Velo_calc", "VTH_"}, {9, "Grain_size", "GSLN_"},
    {10, "BandWidth", "BW_"},  {13, "Gle_input", "GI_"},
};

}  // namespace

bool subfilname(FileTable& fil, int s, int& pp) {
  // Trimmed, since trailing blanks of an entry would otherwise end up inside a joined path.
  const std::string dir(rt::trim(fil(1)));
  const std::string name(rt::trim(fil(2)));
  const std::string second(rt::trim(fil(11)));
  const std::string sub(rt::trim(fil(16)));
  std::vector<std::pair<int, std::string>> built;
  if (s == 0) {
    built.emplace_back(3, "./" + dir + "/" + name);
    // With fil(1) = "data" and fil(2) = "a.txt", entry 5 becomes
    // "./data/analysis/Grain_size/GS_a.txt"; entry 13 takes the second source name instead.
    for (const auto& d : kDerived)
      built.emplace_back(
          d.entry, "./" + dir + "/analysis/" + d.folder + "/" + d.prefix + (d.entry == 13 ? second : name));
  } else if (s == 1) {
    const std::string g = rt::scratch("tmp/gravet/") + sub + "/";
    built.emplace_back(3, dir + "/" + name);
    for (const auto& d : kDerived)
      built.emplace_back(d.entry, g + d.prefix + (d.entry == 13 ? second : name));
    built.emplace_back(14, g + "fit_GI_" + second);
    built.emplace_back(15, g + "Fraction_GI_" + second);
    built.emplace_back(17, g + "ALL_" + name);
    built.emplace_back(19, g + "FracVel_" + name);
    built.emplace_back(20, g + "ElasticConstant_" + name);
  } else if (s == 2) {
    const std::string f = "./Zupel/analysis/DilationCurves/frac_trans/";
    built.emplace_back(17, f + "GI_" + second);
    built.emplace_back(18, f + "fitlog_" + second);
    built.emplace_back(19, f + "Ftrans_" + second);
  } else {
    return true;
  }
  for (const auto& [entry, value] : built)
    if (value.size() > kNameLength) {
      rt::outln("?? The file name " + value + " is longer than 255 characters; no name was made.");
      return false;
    }
  if (s == 1) {
    pp = 0;
    std::error_code ec;
    std::filesystem::create_directories(rt::scratch("tmp/gravet/") + sub, ec);
    // A folder that cannot be made is reported but does not refuse the call: the names are stored
    // and the result is true.
    if (ec)
      rt::outln("?? The folder " + rt::scratch("tmp/gravet/") + sub + " cannot be made: " + ec.message());
  }
  for (auto& [entry, value] : built) fil(entry) = std::move(value);
  return true;
}

}  // namespace zupelbox
