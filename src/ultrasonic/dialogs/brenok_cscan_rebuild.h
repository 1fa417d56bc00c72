// brenok: the C-scan table of a scanned plate. The sensor position recorded
// by the simulator gives each waveform an X (0.1 mm, measured from the first
// line, reversed) and a row (Y); the waveforms taken at rest at one position,
// less the first reject_wfm of them, form a group whose means and relative
// scatter make one line of the table. Nothing here reads window state.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brenok {

// Reads nwfg lines of the simulator file after its two header lines,
// keeping the col-th number of each (free format, each line on its own).
// False, with a message naming the file and the line, when the file cannot
// be read, ends before nwfg positions, or a line does not hold a number in
// column col; pos is then left as it was.
[[nodiscard]] bool read_zupel_positions(const std::filesystem::path& path, int nwfg, int col,
                                        std::vector<double>& pos, std::string& message);
// The same over the file's text; file names it in the message.
[[nodiscard]] bool parse_zupel_positions(std::string_view text, std::string_view file, int nwfg, int col,
                                         std::vector<double>& pos, std::string& message);

// Positions relative to the first value, reversed and quantised to 0.1 mm:
// NINT(-10 (p - p1)) / 10, halves away from zero; NaN stays NaN.
std::vector<double> quantise_positions(const std::vector<double>& raw);

struct CscanWaveforms {
  std::vector<double> ti, t, vel, noise;   // per waveform: time (s), C, mm/us, signal-to-noise ratio
  std::vector<std::array<double, 4>> att;  // attenuation of echoes 1 to 4 (dB/mm)
};

struct CscanSettings {
  double x_incre = 2.0, y_incre = 1.6;  // X and Y steps (mm)
  int reject_wfm = 4;                   // stationary waveforms discarded at each position
  int i_step_x = 1;                     // 1: classify by the X grid
};

// The 16 column names, one free-format line.
std::string cscan_header();

// Places the waveforms (x_pos, y_pos, flag_pos sized to the waveforms; a
// waveform after the last simulator time keeps its x_pos and flag_pos),
// groups them and returns the table: the header and one line per group,
// "(9(1X,F10.2),7(1X,F10.1))": means of X, Y, temperature, attenuations 1-4,
// velocity and noise ratio, then 100 sd / mean of the last seven. The group
// still pending after the last waveform is written too. groups receives the
// number of group lines.
std::string cscan_table(const std::vector<double>& zupel_pos, const std::vector<double>& timeg,
                        const CscanWaveforms& w, const CscanSettings& s, std::vector<double>& x_pos,
                        std::vector<double>& y_pos, std::vector<double>& flag_pos, int& groups);

// The whole rebuild: reads column col of the simulator file (nwfg lines, times
// timeg), places and groups the waveforms and writes the table
// folder / ("cscan_" + output name), replacing an earlier one; its path goes
// to table. False with a message when the simulator file cannot be read or
// the table cannot be written.
[[nodiscard]] bool cscan_rebuild(const std::filesystem::path& folder, const std::string& output_name,
                                 const std::filesystem::path& simulator_file, int nwfg, int col,
                                 const std::vector<double>& timeg, const CscanWaveforms& w,
                                 const CscanSettings& s, std::vector<double>& x_pos,
                                 std::vector<double>& y_pos, std::vector<double>& flag_pos,
                                 std::filesystem::path& table, std::string& message);

}  // namespace brenok
