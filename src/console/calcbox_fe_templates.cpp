/*
 * Generates the Abaqus mesh templates and the random texture list by arithmetic alone, without
 * reading an input file. A TemplateGrid fixes the node numbering, and write_template derives
 * coordinates, element corners and the receiver and source nodes from it, so the files agree with
 * each other. Text is gathered in the buffer of an Out, flushed in blocks and committed by finish.
 * The first file that fails stops the work, and its message goes back to the caller.
 */
#include "console/calcbox_fe_templates.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>

#include "console/calcbox_grainmap.h"

namespace calcbox::fe {

namespace fs = std::filesystem;

namespace {

// Row n must stay at index n - 1, since template_row indexes by number. The last four values are
// lx, ly, inner_min and inner_max in micrometres.
const std::array<TemplateRow, 3> kRows = {{
    {1, " 1 - 10by2 (1umMesh)", "./lib/template_inp_10by2_1um", 4000, 2000, 3000, 7000},
    {2, " 2 - 10by2 (4umMesh)", "./lib/template_inp_10by2_4um", 10000, 2000, 3000, 7000},
    {3, " 3 - 40by8 (4umMesh)", "./lib/template_inp_40by8_4um", 40000, 8000, 12000, 28000},
}};

void put_long(std::string& s, long v) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, v);
  if (r.ec != std::errc()) return void(s.append("*"));
  s.append(b, r.ptr);
}

// Millimetres with three decimals (exact for micrometre pitches).
void put_mm(std::string& s, long um) {
  // Needs um >= 0, because a negative remainder would give characters below '0'. 1234 gives "1"
  // and ".234"; 4 gives "0" and ".004". Callers pass grid coordinates, which start at 0.
  put_long(s, um / 1000);
  char b[5] = {'.', static_cast<char>('0' + um % 1000 / 100), static_cast<char>('0' + um % 100 / 10),
               static_cast<char>('0' + um % 10), 0};
  s.append(b, 4);
}

// One streamed file: appended to, flushed in blocks, committed at the end.
class Out {
 public:
  // The 256 extra bytes leave room for the line that carries the buffer past kFlush, so it need
  // not regrow when maybe_flush is called after each short line.
  explicit Out(const fs::path& p) : path_(p), f_(p) { buf_.reserve(kFlush + 256); }
  std::string& buf() { return buf_; }
  void maybe_flush() {
    if (buf_.size() >= kFlush) f_.flush(buf_);
  }
  // Has to be called on each Out: it writes what is left in the buffer and commits the file. The
  // stream's own error text is preferred; the general message fills in when there is none.
  bool finish(std::string& message) {
    f_.flush(buf_);
    if (f_.ok() && f_.commit()) return true;
    message = "?? " + (f_.error().empty() ? path_.string() + " cannot be written" : f_.error());
    return false;
  }
  bool ok() const { return f_.ok(); }

 private:
  fs::path path_;
  grainmap::StreamFile f_;
  std::string buf_;
};

bool write_text(const fs::path& p, const std::string& text, std::string& message) {
  Out o(p);
  o.buf() = text;
  return o.finish(message);
}

// Gives scientific notation, whatever the name suggests: 1.5e-7 with 6 decimals becomes
// "1.500000e-07".
std::string fixed(double v, int decimals) {
  char b[64];
  auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, decimals);
  if (r.ec != std::errc()) return "*";
  return std::string(b, r.ptr);
}

std::string ricker_text() {
  // A Ricker wavelet of 10 MHz centred on 0.15 microseconds, 121 samples.
  const double f0 = 10e6, t0 = 1.5e-7, dt = 2.5e-9;
  std::string s = "**\n** AMPLITUDE\n**\n*Amplitude, name=Ricker\n";
  for (int k = 0; k <= 120; ++k) {
    const double t = k * dt;
    const double a = std::numbers::pi * f0 * (t - t0);
    const double v = (1 - 2 * a * a) * std::exp(-a * a);
    // Four time and value pairs go on a line, so 121 samples make 30 full lines and a last one
    // with a single pair. At k = 60, t equals t0, a is 0 and the value is the peak, 1.
    s += fixed(t, 6) + ", " + fixed(v, 6) + (k % 4 == 3 || k == 120 ? "\n" : ", ");
  }
  return s;
}

}  // namespace

const TemplateRow& template_row(int number) {
  return kRows[static_cast<std::size_t>(number >= 1 && number <= 3 ? number - 1 : 0)];
}

TemplateGrid make_grid(double length_mm, double height_mm, double pitch_um) {
  TemplateGrid g;
  g.length_mm = length_mm;
  g.height_mm = height_mm;
  g.pitch_um = pitch_um;
  // Nodes are one more than intervals: 10 mm at 4 micrometres is 2500 intervals and 2501 nodes.
  // Rounding keeps an inexact quotient from losing a column.
  g.cols = std::lround(length_mm * 1000 / pitch_um) + 1;
  g.rows = std::lround(height_mm * 1000 / pitch_um) + 1;
  // The receiving nodes are the middle 2000 of the top row.
  // (A grid shorter than that, as in small test templates, starts at 1.)
  g.first_node = g.cols >= kReceivers ? kFirstReceiver - (g.cols - kReceivers) / 2 : 1;
  return g;
}

// An unknown number gives the grid of template 2 here, while template_row falls back to row 1, so
// callers should check the number first.
TemplateGrid template_grid(int number) {
  switch (number) {
    case 1: return make_grid(10, 2, 1);
    case 3: return make_grid(40, 8, 4);
    default: return make_grid(10, 2, 4);
  }
}

bool write_template(const fs::path& folder, const TemplateGrid& g, std::string& message,
                    const std::function<void(long, long)>& progress) {
  std::error_code ec;
  fs::create_directories(folder / "file_abaqus", ec);
  if (ec || g.cols < 2 || g.rows < 2) {
    message =
        ec ? "?? " + folder.string() + " cannot be made" : "?? a template needs two rows and two columns";
    return false;
  }
  // Coordinates are kept as whole micrometres, which lets put_mm print them without rounding; the
  // pitch is therefore rounded to an integer here.
  const long pitch = std::lround(g.pitch_um);
  // Counts two lines per node and one per element, matching the step calls: 2 * cols per node row
  // and cols - 1 per element row. The node part itself is not counted.
  const long total = 2 * g.nodes() + g.elements();
  long done = 0;
  auto step = [&](long lines) {
    done += lines;
    if (progress) progress(done, total);
  };
  const fs::path parts = folder / "file_abaqus";

  // Point list, point-to-element list and the node part in one pass.
  {
    Out points(folder / "meshcas2.txt"), links(folder / "nod2elcas2_N.txt"), nodes(parts / "Part1_node.txt");
    nodes.buf() =
        "*Heading\n** Job name: " + folder.filename().string() +
        " Model name: Model-1\n** Mesh template: 4-node plane strain, units mm, tonne, s, MPa\n"
        "*Preprint, echo=NO, model=NO, history=NO, contact=NO\n**\n** PARTS\n**\n*Part, name=PART-1\n*Node\n";
    for (long r = 0; r < g.rows; ++r) {
      // Row 0 is the top of the sample and has the largest Y: with 501 rows at 4 micrometres it
      // lies at 2000, and the last row at 0.
      const long y = (g.rows - 1 - r) * pitch;
      for (long c = 0; c < g.cols; ++c) {
        const long n = g.node(r, c);
        const long x = c * pitch;
        std::string& p = points.buf();
        put_long(p, n);
        p += ' ';
        put_mm(p, x);
        p += ' ';
        put_mm(p, y);
        p += '\n';
        std::string& l = links.buf();
        // Must stay the same formula as in Part2_element below, or the links would point at other
        // elements. With 2501 columns, the first node of the second row anchors element 2501.
        put_long(l, (r < g.rows - 1 && c < g.cols - 1) ? r * (g.cols - 1) + c + 1 : 0);
        l += ' ';
        put_long(l, n);
        l += '\n';
        std::string& d = nodes.buf();
        put_long(d, n);
        d += ", ";
        put_mm(d, x);
        d += ", ";
        put_mm(d, y);
        d += '\n';
        points.maybe_flush();
        links.maybe_flush();
        nodes.maybe_flush();
      }
      step(2 * g.cols);
    }
    if (!points.finish(message) || !links.finish(message) || !nodes.finish(message)) return false;
  }
  {
    Out el(parts / "Part2_element.txt");
    el.buf() = "*Element, type=CPE4R\n";
    for (long r = 0; r + 1 < g.rows; ++r) {
      for (long c = 0; c + 1 < g.cols; ++c) {
        std::string& d = el.buf();
        put_long(d, r * (g.cols - 1) + c + 1);
        // Counter-clockwise from the bottom left corner.
        for (long n : {g.node(r + 1, c), g.node(r + 1, c + 1), g.node(r, c + 1), g.node(r, c)}) {
          d += ", ";
          put_long(d, n);
        }
        d += '\n';
        el.maybe_flush();
      }
      step(g.cols - 1);
    }
    if (!el.finish(message)) return false;
  }
  const std::string nel = std::to_string(g.elements());
  const std::string rec =
      std::to_string(kFirstReceiver) + ", " + std::to_string(kFirstReceiver + kReceivers - 1);
  // The middle node of the top row. In template 2 that is column 1250, node 5346 + 1250 = 6596,
  // which lies within the receivers.
  const std::string source = std::to_string(g.node(0, (g.cols - 1) / 2));
  // A 2 mm sample is crossed twice by the longitudinal wave in about 0.7
  // microseconds; the history covers 2 microseconds per 2 mm of height.
  const double step_time = 1e-6 * g.height_mm;
  // The && chain writes the parts in deck order and stops at the first failure, so message names
  // that file.
  const bool ok =
      write_text(parts / "Part3_elset.txt",
                 "*Nset, nset=Receivers, generate\n " + rec +
                     ", 1\n*Elset, elset=AllElements, generate\n 1, " + nel + ", 1\n",
                 message) &&
      write_text(
          parts / "Part5_section.txt",
          "*Orientation, name=Ori-1\n          1.,           0.,           0.,           0.,           1.,"
          "           0.\n3, 0.\n** Section: Section-1\n"
          "*Solid Section, elset=AllElements, orientation=Ori-1, material=Material-1\n1.,\n",
          message) &&
      write_text(parts / "Part6_assembly.txt",
                 "*End Part\n**\n**\n** ASSEMBLY\n**\n*Assembly, name=Assembly\n**\n"
                 "*Instance, name=PART-1-1, part=PART-1\n*End Instance\n**\n"
                 "*Nset, nset=Source, instance=PART-1-1\n " +
                     source + ",\n*Nset, nset=Receivers, instance=PART-1-1, generate\n " + rec +
                     ", 1\n*End Assembly\n",
                 message) &&
      write_text(parts / "Part7_ricker.txt", ricker_text(), message) &&
      write_text(
          parts / "Part8_materials.txt",
          "**\n** MATERIALS\n**\n*Material, name=Material-1\n*Density\n 7.85e-09,\n*Elastic\n 210000., 0.3\n",
          message) &&
      write_text(
          parts / "Part9_end.txt",
          "** ----------------------------------------------------------------\n**\n** STEP: Step-1\n**\n"
          "*Step, name=Step-1, nlgeom=NO\n*Dynamic, Explicit\n, " +
              fixed(step_time, 3) +
              "\n*Bulk Viscosity\n0.06, 1.2\n**\n** LOADS\n**\n*Cload, amplitude=Ricker\nSource, 2, -1.\n"
              "**\n** OUTPUT REQUESTS\n**\n*Output, history, number interval=4000\n"
              "*Node Output, nset=Receivers\nU2,\n*End Step\n",
          message);
  return ok;
}

std::string random_texture_text() {
  std::string s =
      "% random texture: equal intensities on a 10 degree grid of Euler space\n"
      "% phi1 and phi2 every 10 degrees from 0 to 350, Phi at the cell centres 5 to 175\n"
      "% columns: phi1 Phi phi2 (Bunge, degrees) intensity\n"
      "% phi1    Phi     phi2    value\n";
  // 36 x 18 x 36 directions give 23328 lines after the four header lines.
  for (int p2 = 0; p2 < 360; p2 += 10)
    for (int p = 5; p < 180; p += 10)
      for (int p1 = 0; p1 < 360; p1 += 10)
        s += std::to_string(p1) + " " + std::to_string(p) + " " + std::to_string(p2) + " 1\n";
  return s;
}

}  // namespace calcbox::fe
