// calcbox: the console pieces the orientation tools share: the help on the
// remarkable texture components, the Euler-angle question, the Miller
// question (hkl)[uvw] with its orthogonality loop, the Miller block, the
// Euler-angle result, and the pole-figure point file of one orientation.
// Angles are typed and printed in degrees and held in radians; (hkl) is the
// crystal plane parallel to the sample surface, [uvw] the crystal direction
// along RD.
//
// Every numeric question reads one free-format answer (numbers separated by
// blanks or commas, over one or more lines). An answer that cannot be read is
// asked again after a "?? " line; the end of input stops the program with
// rt::stop_on_answer (a question inside an item has no way back to its menu,
// and the orthogonality loops would otherwise never end).
#pragma once

#include <numbers>
#include <span>
#include <string>
#include <string_view>

#include "core/console.h"
#include "materials/texture_pole.h"
#include "materials/texture_types.h"

namespace calcbox {

// Degrees to radians.
inline constexpr double kDeg = std::numbers::pi / 180.0;

// The three pole families of the pole figures: (100), (110), (111).
inline const texture::Vec3 kDir1{1, 0, 0}, kDir2{1, 1, 0}, kDir3{1, 1, 1};

// A vector as the span the drawing scripts take.
inline std::span<const double> as_span(const texture::Vec3& v) { return {v.data(), 3}; }

// The "?? " line written before a question is asked again.
std::string unreadable_line(int count);

// Writes prompt and reads the values (one answer, all of them) until they can
// be read; end of input stops the program.
template <class... T>
void ask_numbers(std::string_view prompt, T&... v) {
  rt::ask_again_or_stop(prompt, v...);
}

// Integer form of a real index: truncated toward zero (never rounded), as an
// I field prints it; values beyond the int range are clamped (they print as
// asterisks anyway) and a NaN gives the most negative int.
int truncated(double x);

// The help on the remarkable texture components (Cube, Goss, Copper, Brass,
// Rotated Brass) with their Miller indices and Euler-angle variants.
void texture_help();

// The Euler-angle question; phi1, phi, phi2 come back in DEGREES as typed.
void ask_euler(double& phi1, double& phi, double& phi2);

// How the Miller question repeats.
enum class MillerHelp {
  every_time,  // the component help before every question
  once,        // the help before the first question only
  none,        // no help
};

// The Miller question "(hkl)[uvw]": reads the plane ndo and the direction rdo
// (six numbers) until their scalar product as typed is within tolerance of 0
// (|s| <= tolerance; tolerance 0 asks for exact orthogonality), writing the
// refusal line of miller_refusal after each refused pair. nd, rd come back as
// ndo, rdo normalised.
void ask_miller(double tolerance, MillerHelp help, texture::Vec3& ndo, texture::Vec3& rdo, texture::Vec3& nd,
                texture::Vec3& rd);

// Why the pair plane ndo, direction rdo is refused, "" when it is accepted:
// " Vectors non-orthogonal " when their scalar product is not within
// tolerance of 0; a "?? " line when either is the zero vector (it has no
// direction to normalise, and would make every angle not-a-number).
std::string miller_refusal(const texture::Vec3& ndo, const texture::Vec3& rdo, double tolerance);

// The Miller block: nd, rd normalised (3F8.4) and the integer forms of ndo,
// rdo truncated toward zero (3I8).
void miller_block(const texture::Vec3& nd, const texture::Vec3& rd, const texture::Vec3& ndo,
                  const texture::Vec3& rdo);

// The Euler-angle result of an orientation held in radians: printed in
// degrees in the Bunge layout.
void euler_result(double phi1, double phi, double phi2);

// The rotation of the principal vectors: the crystal axes x, y, z beside
// their images xr, yr, zr in the sample frame.
void principal_vectors(const texture::Vec3& x, const texture::Vec3& y, const texture::Vec3& z,
                       const texture::Vec3& xr, const texture::Vec3& yr, const texture::Vec3& zr);

// Name of the pole-figure point file of the family dir:
// "./user/Vel_sing/tmp/PF_<h><k><l>.txt", each index truncated and written in
// one column ("*" when it is negative or above 9).
std::string pole_file_name(const texture::Vec3& dir);

// Writes the pole-figure point file: the line " px, py, r, theta", then 24
// free-format lines of px(i), py(i) and, per pole family, its radius r(i) and
// angle eta(i) (families given as pairs r, eta). The file is replaced as a
// whole or not at all; false (a "?? " line naming it written) when it cannot
// be written.
struct PoleColumns {
  const texture::Pole24* r;
  const texture::Pole24* eta;
};
bool write_pole_file(const std::string& name, const texture::Pole24& px, const texture::Pole24& py,
                     std::span<const PoleColumns> families);

}  // namespace calcbox
