/*
 * Turns an Abaqus displacement history into the file set of a measured waveform, and writes the
 * script lines that fetch the receiving nodes' histories from Abaqus. In writebinary1 the chosen
 * file is read and checked before the temperature is asked for, and only then does
 * write_history_set create files. The script texts depend on nothing but the fixed node range 5596
 * to 7595.
 */
#include "console/calcbox_fem_abaqus.h"

#include <cmath>
#include <filesystem>

#include "console/calcbox_fem_choice.h"
#include "console/calcbox_grainmap.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "measurement/zupelbox_ascan.h"

namespace calcbox {

namespace fs = std::filesystem;

namespace {
constexpr int kWaveforms = 10;
}  // namespace

// Writes the waveform file first, then the two temperature tables. It stops at the first failure
// with message set, and files already written stay.
bool write_history_set(const std::string& base, const History& h, double temperature, std::string& message) {
  zupelbox::AscanWrite w;
  w.version = 5;
  w.ts = 41718.68359375;
  w.prtl = 180;
  w.n = kHistorySamples;
  w.sr = h.sr;
  w.vc = 0.0001220703125;  // 2^-13: a reader gets the displacement times 1e7 in volts
  std::vector<std::int16_t> block;
  block.reserve(static_cast<std::size_t>(kHistorySamples) * kWaveforms);
  // The single simulated history is repeated ten times to fill the waveforms, in step with the
  // count given to write_ascan.
  for (int k = 0; k < kWaveforms; ++k) block.insert(block.end(), h.samples.begin(), h.samples.end());
  std::string dt = rt::list("Time(sec)      TC1(C)") + "\n";
  for (int k = 1; k <= 10; ++k) dt += rt::fmt("(F9.5, '  ' , F9.3)", static_cast<double>(k), temperature);
  std::string d0 = rt::list(" Time(sec)   TC1(C)  ") + "\n";
  // Dividing by 10.0 gives times from 0.1 to 10; an integer division would drop the tenths.
  for (int k = 1; k <= 100; ++k) d0 += rt::fmt("(F9.5, '  ' , F9.3)", k / 10.0, temperature);
  if (!zupelbox::write_ascan(base + "_01.ascan", w, block, kWaveforms)) {
    message = "?? " + base + "_01.ascan cannot be written";
    return false;
  }
  if (!rt::write_file_atomic(base + ".dt01", dt)) {
    message = "?? " + base + ".dt01 cannot be written";
    return false;
  }
  if (!rt::write_file_atomic(base + ".d01", d0)) {
    message = "?? " + base + ".d01 cannot be written";
    return false;
  }
  return true;
}

void writebinary1(const std::string& kolva_direc, const std::string& das_direc) {
  fs::path input;
  if (!choose_fem_file(kolva_direc, das_direc, "WaveformAbaqus", input)) return;
  // ASCAN is the sibling of the folder holding the input: "S/WaveformAbaqus/f.txt" leads to
  // "S/ASCAN".
  const fs::path ascan_folder = input.parent_path().parent_path() / "ASCAN";
  std::string stem = input.filename().string();
  const std::string with_txt = (ascan_folder / stem).string();
  // Removes each ".txt", not just the last: "a.txt.txt" becomes "a".
  for (std::size_t p; (p = stem.find(".txt")) != std::string::npos;) stem.erase(p, 4);
  const std::string base = (ascan_folder / stem).string();
  rt::outl(with_txt);
  rt::outl(base);
  std::error_code ec;
  if (!fs::is_directory(ascan_folder, ec)) {
    rt::outln("?? " + input.string() + ": the folder " + ascan_folder.string() +
              " is missing; nothing written.");
    return;
  }
  auto text = rt::read_file(input);
  if (!text) {
    rt::outln("?? " + input.string() + " cannot be read; nothing written.");
    return;
  }
  History h;
  std::string msg;
  if (!read_history(*text, input.string(), h, msg)) {
    rt::outln(msg + "; nothing written.");
    return;
  }
  rt::outln();
  rt::outl(" >> Abaqus Waveform File dimension : ", h.lines);
  double temperature = 0.0;
  if (!ask_value(" Enter temperature for simulation in degree Celcius\n", temperature)) {
    rt::outln(" >> End of input: back to the menu.");
    return;
  }
  rt::outln();
  rt::outl(" >> Sampling rate ", h.sr);
  if (h.clipped > 0)
    rt::outl(" >> Samples beyond the 16-bit range, held at +-32767:", static_cast<int>(h.clipped));
  if (!write_history_set(base, h, temperature, msg)) {
    rt::outln(msg);
    return;
  }
  rt::outln();
  rt::outl(" >> File created are listed below: ");
  rt::outl(base + "_01.ascan");
  rt::outl(base + ".dt01");
  rt::outl(base + ".d01");
}

std::string odb_nodes_text() {
  std::string s;
  s.reserve(2000 * 64);
  for (int i = 1; i <= 2000; ++i)
    s += rt::fmt("(A,' = session.xyDataObjects[''U:U2 PI: PART-1-1 N: ',1I7,''']')", "xy" + std::to_string(i),
                 5595 + i);
  return s;
}

std::string odb_averaging_text() {
  std::string s;
  // Each item is 31 characters, so 2000 of them and the line end make 62001.
  s.reserve(62001);
  for (int i = 1; i <= 2000; ++i) {
    std::string item = rt::fmt("('\"U:U2 PI: PART-1-1 N:',1I7,'\", ')", 5595 + i);
    // The formatted record may end in a line break, which is dropped to keep all names on one
    // line.
    if (!item.empty() && item.back() == '\n') item.pop_back();
    s += item;
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // Only the trailing blanks are gone; the comma after the last name stays.
  return s + "\n";
}

void read_in_odb() {
  const fs::path folder = "./Data/SIMUL/FEM/READ_ODB";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    rt::outln("?? The folder " + folder.string() + " is missing: nothing written.");
    return;
  }
  // The second file is tried only if the first was written.
  if (!rt::write_file_atomic(folder / "nodes_displacement.txt", odb_nodes_text()) ||
      !rt::write_file_atomic(folder / "displ_averaging.txt", odb_averaging_text()))
    rt::outln("?? The script lines cannot be written into " + folder.string() + ".");
}

}  // namespace calcbox
