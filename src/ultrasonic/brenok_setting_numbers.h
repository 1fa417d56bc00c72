// brenok: the numeric rows of the Setting window as the read-back converts
// them, over texts only (no widget, no log): the one table of rows (text of
// the state record, value cell, label, length of a cell read, integer or
// real), the one reader of a row's text, and the text a value cell gives.
//
// A row's text is taken only when it is exactly one finite number
// (rt::read_one_number); anything else ("abc", "", "1,5", "2*3", "5/",
// "nan", "1e999") is refused with one "?? " line naming the row, and the last
// text of the row that read stays in force, text and number. The read-back
// (brenok_readback.h) keeps those last texts, logs the refusal and writes the
// kept text back into its cell.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace brenok {

// The rows, in the order of the window's tables.
enum class SettingNumber {
  Thickness,
  GrainSize,
  ReferenceTemperature,
  ReferenceTime,
  ReferenceWaveform,
  Echo,
  MinFrequency,
  MaxFrequency,
  SignalToNoise,
  FitError,
  NextEchoes,
  MinScanFrequency,
  MaxScanFrequency,
  AscanLength,
  SpectrumPoints,
  Width,
  Density,
  Young,
  Expansion,
  VelocityTemperature,
  SyncAuto,
  SyncThreshold,
  PitchCatch,
  PitchDelay,
  PitchWidth,
  Severity,
  RatioLow,
  RatioHigh,
  FixVelocity,
  ConstVelocity,
  Bang,
  Averaging,
  Inhomogeneity,
  GammaFactor,
  GammaOffset,
};
inline constexpr std::size_t kSettingNumbers = 35;

enum class NumberKind { Integer, Real };

struct SettingNumberRow {
  SettingNumber which;
  std::string* text;   // the text of the state record
  int table, row;      // its value cell (table 1 or 2, rows from 1)
  std::size_t length;  // characters a read of the cell takes
  const char* label;   // as the window shows it, without its outer blanks
  NumberKind kind;
};

// Every row, in enum order; row 4 of table 1 is two rows (the reference
// temperature, and the reference time of reference mode 1).
std::span<const SettingNumberRow> setting_number_rows();
const SettingNumberRow& setting_number_row(SettingNumber which);
// The label the window shows for the row in reference mode `ref_select`
// (row 3 names the reference time t_0 in mode 1).
std::string_view setting_number_label(const SettingNumberRow& row, int ref_select);

// The reading of one row's text.
struct NumberReading {
  bool taken = false;
  double value = 0.0;   // the text's number, or the kept text's (integral for an integer row)
  std::string text;     // the text in force: the one read, or the kept one
  std::string refusal;  // empty when taken, else one "?? " line naming the row
};
// `kept` is the last text of the row that read; a kept text that does not
// read itself (none yet) stands as "0". The refusal reads
// "?? <label>: "<text>" is not a number; <kept> is kept." with the texts
// without trailing blanks and with line breaks as blanks.
[[nodiscard]] NumberReading read_setting_number(const SettingNumberRow& row, std::string_view label,
                                                std::string_view text, std::string_view kept);
// A number in force written as a row's text that fits its cell: an integer
// row as a whole number, a real with up to 7 significant digits; "0" for a
// number not finite or too long for the cell. It always reads as the row's
// kind.
[[nodiscard]] std::string setting_number_text(const SettingNumberRow& row, double v);

// The text a value cell gives: line breaks (which would split a line of the
// parameter files) as blanks, cut to `length` characters, trailing blanks
// removed (leading ones are kept: the cells show "(F5.1)" values as written).
[[nodiscard]] std::string setting_cell_text(std::string_view cell, std::size_t length);

}  // namespace brenok
