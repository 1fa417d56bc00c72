// The open plot and its settings: what setxid, disini and the page, axis and
// curve settings leave for graf, curve and the other drawing operations.
// Internal to src/kit.
#pragma once

#include "kit/plot_model.h"

#include <array>
#include <string>

namespace kit::detail {

// Settings of one axis (index 0 X, 1 Y, 2 Z).
// Bars: vertical or horizontal, flat or with depth.
enum class BarType { Vert, Hori, Vert3D, Hori3D };

struct AxisSettings {
  bool log = false;
  int digits = 1;              // label decimals, -1 integers, -2 shortest form
  std::string type = "FLOAT";  // FLOAT, EXP, FEXP, LOG, NONE
  int ticks = 2;               // minor ticks between labels (DISLIN: ticks per interval)
  int tic_position = 0;        // 0 outside (labels side), 1 inside (REVERS), 2 centred
  int label_distance = 24;     // page units from the axis line
  int name_distance = 30;      // page units from the labels
  std::string name;
  int line_colour = -1, tick_colour = -1, label_colour = -1, name_colour = -1;
};

struct PlotSession {
  // Kept from one plot to the next (chosen before disini).
  int target = 0;
  bool reverse = false;
  int box_x = 0, box_y = 0, box_w = 0, box_h = 0;
  bool messages = true;

  // Reset by disini.
  bool open = false;
  int pos_x = 450, pos_y = 1800;   // lower-left corner of the axis system
  int len_w = 2200, len_h = 1400;  // axis lengths
  bool cross_axes = false;
  std::array<AxisSettings, 3> axis;
  int axis_background = -1;
  int frame = 1;
  int frame_colour = -1;
  int tic_major = 24, tic_minor = 16;
  int name_height = 36;
  int text_height = 36;
  std::array<std::string, 4> titles;
  Family family = Family::Sans;
  bool alphabet_on = false;
  std::string alpha_open = "{", alpha_close = "}";
  BarType bar_type = BarType::Vert;
  double bar_width = 0.75;
  int mark_every = 0;  // incmrk
  int symbol = 21;
  int symbol_size = 35;
  int thickness = 1;
  bool dashed = false;
  Rgb colour{0, 0, 0};
  Rgb fore{0, 0, 0};
  // Labels of the last axis system: first label and step, axis units.
  std::array<double, 3> label_first{0, 0, 0}, label_step{1, 1, 1};
  // graf3's Z bounds for curve3.
  double za = 0, ze = 1;
  bool z_valid = false;
};

PlotSession& session();
// The picture the drawing goes to, nullptr when no plot is open.
Picture* drawing();
void push(Item item);
// Point and colour buffers of erased pictures, kept for the next drawing:
// a redraw of long lists then reuses memory already in place instead of
// faulting in new pages. The result is empty, with capacity >= n.
std::vector<Pt> point_buffer(size_t n);
std::vector<double> shade_buffer(size_t n);
std::vector<float> packed_buffer(size_t n);
// Ink for a colour value (-1: the current colour).
Rgb ink(int colour_value);
// A label of a number on an axis: `value` in axis units (exponent on a
// logarithmic axis).
std::string axis_label(const AxisSettings& a, double value);
// Widens zero-span or non-finite bounds to a drawable range.
void sane_range(double& a, double& e);
// Rainbow colour of the colour bar for t in [0, 1].
Rgb bar_colour(double t);
// Width of a text in page units at character height `size`.
double text_width(std::string_view text, double size, Family family);
// Grows the page to reach `bottom` and `right` (page units).
void fit_page(Picture& p, double left, double bottom, double right);

// The font family cairo is asked for, for a family of the picture's texts.
inline const char* family_name(Family f) {
  switch (f) {
    case Family::Serif: return "DejaVu Serif";
    case Family::Mono: return "DejaVu Sans Mono";
    default: return "DejaVu Sans";
  }
}

}  // namespace kit::detail
