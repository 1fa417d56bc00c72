// Orientation-distribution files of the texture tools: Euler-angle files (a
// few header lines, then one orientation per line: phi1, Phi, phi2 in degrees
// and an intensity), their split into the eighteen phi2 sections 0, 5, ..., 85
// degrees in the text layout of the MTEX toolbox, the count of their data
// lines, and the removal of repeated rows from the five-column coordinate
// files of the pole-figure calculations.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "core/format.h"
#include "materials/texture_types.h"

namespace texture {

// Folder of the phi2 section files; it must exist.
inline constexpr std::string_view kSectionFolder = "./user/Vel_sing/tmp";

// One orientation as read: phi1, Phi, phi2 in degrees and the intensity.
using EulerRow = std::array<double, 4>;

// Orientations of an Euler-angle file, read from its text: header_lines lines
// are skipped, then nwf orientations are read in free format (four numbers
// each; empty lines are passed over; each must be finite). Returns 0, or a
// positive status with error naming the line and what failed. With
// `misread`, the first line read otherwise than it seems (decimal commas, more
// than four numbers) is said there ("line <n>: ... is read as ..."), else
// it is left empty.
int parse_euler_text(std::string_view text, int header_lines, int nwf, std::vector<EulerRow>& rows,
                     std::string& error, std::string* misread = nullptr);
// Why the Euler-angle file fil (header lines, then the orientations) cannot be
// read as readeuler (header 4) or readeuler1 (5) reads it, naming the file
// and the line; "" when it can. A value that is not finite counts as
// unreadable.
std::string euler_file_problem(std::string_view fil, int header);

// Reads the Euler-angle file fil (4 header lines, blank or not; readeuler1:
// 5). nwf = the lines after the header that hold something. When that differs
// from the count of non-empty lines less the header lines (a blank header
// line), a console line says so and all nwf orientations are read. The five
// arrays must be unallocated; they come back with nwf elements: phi1, phi,
// phi2 in radians, inten as read, and vf the volume fraction of each
// orientation (intensity times the volume of its 1-degree cell of Euler
// space, normalised to a sum of 1; all 0 when that volume sum is 0). A
// missing or unreadable file stops the program with a message naming it.
void readeuler(std::string_view fil, rt::Array1<double>& phi1, rt::Array1<double>& phi,
               rt::Array1<double>& phi2, rt::Array1<double>& vf, rt::Array1<double>& inten, int& nwf);
void readeuler1(std::string_view fil, rt::Array1<double>& phi1, rt::Array1<double>& phi,
                rt::Array1<double>& phi2, rt::Array1<double>& vf, rt::Array1<double>& inten, int& nwf);

// nwf = the number of lines after 5 header lines that start with a number,
// up to the first that does not (at most 900000); ndim = 1000.
void fildim(std::string_view filname, int& nwf, int& ndim);

// Writes the eighteen phi2 sections of the orientations a1, a2, a3 (radians,
// 1..nwf) with their intensities and volume fractions: section k = 1..18 at
// phi2 = 5(k-1) degrees goes to "./user/Vel_sing/tmp/PHI2_" + the angle as a
// two-column integer + "_" + fil1(2), whose name is stored in fil3(10+k); the
// angle in p33(k). Each file has the five MTEX header lines, then one
// free-format line (phi1, Phi in whole degrees, intensity, volume fraction)
// per orientation whose phi2 rounds to that section. Prints "Create file :"
// and the name of each. a1, a2, a3 are replaced by their values rounded to
// whole degrees (in radians). maxi(1,1)/(2,1) = the smallest / largest
// section intensity, maxi(1,2)/(2,2) the same for the volume fraction, not
// counting values that are not numbers (+inf / -inf when there are none). A
// missing section folder stops the program with a message.
void filephi2opt(rt::Fixed1<std::string, 40>& fil3, const rt::Fixed1<std::string, 20>& fil1, int nwf,
                 rt::Fixed1<double, 20>& p33, rt::Array1<double>& a1, rt::Array1<double>& a2,
                 rt::Array1<double>& a3, const rt::Array1<double>& inten, const rt::Array1<double>& vf,
                 rt::Array2<double>& maxi);

// Removes repeated rows from a coordinate file: a first line of text, then
// rows of five numbers (held in single precision). Of rows with all five
// values equal only the last remains; the others keep their order. The file
// is rewritten with the first line " PX(I),PY(I),RR(I),ETA(I),SURF(3)" and
// the remaining rows in free format; the new content is written completely
// before it replaces the old. A missing file, a row that cannot be read as
// five numbers, or more than 900000 rows leave the file as it was, with a
// message on the console.
void remduplic(std::string_view namefile);

}  // namespace texture
