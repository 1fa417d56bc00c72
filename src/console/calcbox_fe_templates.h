// calcbox: the mesh templates of the Abaqus deck builder and the random
// texture of its reference stiffness, as installation data.
//
// A template folder holds the point list "meshcas2.txt" (one line per node:
// its number, X and Y in mm; rows of the grid from the top of the sample
// down, left to right within a row), the point-to-element list
// "nod2elcas2_N.txt" (per line of the point list: the element the node
// anchors and the node number; a node anchors the 4-node plane-strain element
// whose top-left corner it is, so the nodes of the last row and the last
// column anchor none and carry 0) and "file_abaqus/" with the eight deck
// parts Part1_node, Part2_element, Part3_elset, Part5_section (the
// orientation "Ori-1" and one common section), Part6_assembly (the part's
// end and the instance PART-1-1), Part7_ricker (the source's Ricker
// amplitude), Part8_materials (the common material) and Part9_end (the
// explicit step, the point load and the U2 history of the receiving nodes,
// 4001 samples). Units mm, tonne, s, MPa.
//
// Node numbers run row by row from the top, starting so that the 2000 nodes
// 5596 to 7595 the post-processor script lines fetch are the receiving
// surface: the middle of the top row. Every file is written streaming (the
// largest templates have 20 million nodes) and appears only once complete.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace calcbox::fe {

// The size a streamed file's buffer reaches before it is written out.
inline constexpr std::size_t kFlush = 1u << 20;

// The template table of the deck dialogue (lengths in micrometres).
struct TemplateRow {
  int number = 0;
  std::string_view menu_line;  // " 1 - 10by2 (1umMesh)"
  std::string_view folder;     // "./lib/template_inp_10by2_1um"
  double lx = 0, ly = 0;       // length and height to cover
  double inner_min = 0, inner_max = 0;
};
// Rows 1 to 3 (callers check the number; any other gives row 1).
const TemplateRow& template_row(int number);

// The grid of a template: length and height of the sample (mm), node pitch
// (micrometres), nodes per row and rows, and the number of the first node
// (1 for grids of fewer than 2000 columns, which have no receiving nodes).
struct TemplateGrid {
  double length_mm = 0, height_mm = 0, pitch_um = 0;
  long cols = 0, rows = 0;
  long first_node = 0;
  long nodes() const { return cols * rows; }
  long elements() const { return (cols - 1) * (rows - 1); }
  long node(long row, long col) const { return first_node + row * cols + col; }  // 0-based row from the top
};
// The grid of a sample length x height (mm) at a pitch (micrometres).
TemplateGrid make_grid(double length_mm, double height_mm, double pitch_um);
// The grid of template 1, 2 or 3.
TemplateGrid template_grid(int number);

// The node and element files and the deck parts of a template, written into
// `folder` (created when missing). progress(done, total) is called now and
// then with the lines written. False with a message naming the file that
// could not be written.
bool write_template(const std::filesystem::path& folder, const TemplateGrid& grid, std::string& message,
                    const std::function<void(long, long)>& progress = {});

// The deck parts' file names in deck order.
inline constexpr std::string_view kDeckParts[] = {
    "Part1_node.txt",     "Part2_element.txt", "Part3_elset.txt",     "Part5_section.txt",
    "Part6_assembly.txt", "Part7_ricker.txt",  "Part8_materials.txt", "Part9_end.txt"};
inline constexpr long kFirstReceiver = 5596, kReceivers = 2000;

// The random-texture orientation list: 4 header lines, then "phi1 Phi phi2 1"
// (degrees) for phi1 and phi2 every 10 degrees over 0 to 350 and Phi at 5,
// 15, ..., 175 degrees, phi1 innermost.
std::string random_texture_text();
inline constexpr std::string_view kRandomTexture = "./user/Vel_sing/random_texture.txt";

}  // namespace calcbox::fe
