// zupelbox: the summary table of one measurement and smoothed or thinned
// copies of its series - the grain-size table smoothed by a moving mean, the
// columns of a list of tables smoothed (SF_ files) or decimated (INTER_
// files), and a gnuplot smoothing of one column against another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// The table fil(17): the header, then for waveforms 2..nwf the columns WF
// (truncated), time, T - 273, 100 dil1, ftrans1, ve/1000, hve/1000, fve,
// fhve, rfrac, gs, a, b, att1..att4. ff is not written. A table that cannot
// be written: a "?? " line.
void mainoutputfile(const FileTable& fil, int nwf, const rt::Array1<double>& wf, const rt::Array1<double>& ti,
                    const rt::Array1<double>& t, const rt::Array1<double>& ve, const rt::Array1<double>& hve,
                    const rt::Array1<double>& gs, const rt::Array1<double>& dil1, const rt::Array1<double>& ftrans1,
                    const rt::Array1<double>& a, const rt::Array1<double>& b, const rt::Array1<double>& fve,
                    const rt::Array1<double>& fhve, const rt::Array1<double>& rfrac, const Four& ff,
                    const rt::Array1<double>& att1, const rt::Array1<double>& att2, const rt::Array1<double>& att3,
                    const rt::Array1<double>& att4);

// The column table a smoothing or decimation reads (named name): a header of
// nc free-format names (20 characters each), then rows records of nc
// numbers, each finite. "" with names and columns (nc columns of rows
// values) set; else the "?? " line naming the file and the header or row,
// both as they were.
std::string column_table_text(std::string_view text, std::string_view name, int rows, int nc,
                              std::vector<std::string>& names, std::vector<std::vector<double>>& columns);

// The grain-size table smoothgs reads (named name): a header line, then num1
// rows "(1I5,1A1,E15.8,...)" of the waveform and seven finite values into
// series[0..6] (allocated anew, num1 each). "" when read; else the "?? "
// line naming the file and the row, series as they were.
std::string grain_size_table_text(std::string_view text, std::string_view name, int num1,
                                  rt::Array1<double> (&series)[7]);

// The grain-size table fil(5) (num1 rows after its header) smoothed by the
// moving mean of the factor asked on the console (sf) into fil(6); rows
// numbered from 1. A factor below 1 or above num1, a missing or short table:
// a "?? " line and nothing written.
void smoothgs(const FileTable& fil, int num1, int& sf);

// Every column of each file fil2(k) (a header of nc names, then rows of nc
// numbers) smoothed by a moving mean (smoothnfiles, ./<fil(1)>/SF_<w>_<fil1(k)>,
// lines ended by CR LF) or decimated to every k-th row (interpolatefiles,
// ./<fil(1)>/INTER_<k>_<fil1(k)>). fil3 is allocated here with n entries and
// receives the output names. The factor is asked once; below 1 or above
// 99999 it is refused with a "?? " line, and a file with fewer rows than the
// factor (or one that cannot be read) is passed over with a "?? " line.
void smoothnfiles(const FileTable& fil, const rt::Array1<std::string>& fil1, const rt::Array1<std::string>& fil2,
                  rt::Array1<std::string>& fil3, int n, int nc);
void interpolatefiles(const FileTable& fil, const rt::Array1<std::string>& fil1,
                      const rt::Array1<std::string>& fil2, rt::Array1<std::string>& fil3, int n, int nc);

// The smoothing method asked on the console (1 unique, 2 acsplines,
// 3 csplines, 4 bezier, 5 sbezier; asked again for another answer, ended by
// the end of input), then gnuconfig86 on each file: column yaxis against
// column xaxis with the smoothed curve, stored in
// ./Zupel/analysis/tempsmooth.txt (the last file's curve remains). fil3 is
// allocated with n entries and left blank; fil, fil1 and nc are not used.
void advsmooth(const FileTable& fil, const rt::Array1<std::string>& fil1, const rt::Array1<std::string>& fil2,
               rt::Array1<std::string>& fil3, int n, int nc, int xaxis, int yaxis);

}  // namespace zupelbox
