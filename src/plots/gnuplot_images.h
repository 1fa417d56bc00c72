// Images of a gnuplot run, complete or absent. Every "set output" line of a
// script that names a plain file (a string literal) is run pointing at a
// temporary file in the image's own folder; after a run that ended with
// status 0 each temporary file is renamed to its image's name. After a run
// that failed only an image drawn whole before the failure (its format's
// closing bytes there) is put in place; any other is removed together with
// the image's old file. So a failed run leaves no empty, half-drawn or earlier
// image under the figure's name, and a reader never sees an image while
// gnuplot is still drawing it.
//
// For the run the script holds the temporary names in place of those output
// names (only they differ); it is given back its own text when the run ends,
// so it is left as its writer made it. A script that names no image runs as
// it is. Every gnuplot runner of this
// module (rungplot, rungplot2, rungplot3, run3/run2 and the parallel Stage)
// goes through an ImageRun.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gnuplot {

class ImageRun {
 public:
  // Reads the script and, when it names images, writes it with the
  // temporary names (and clears whatever stands at them). A script that
  // cannot be written so: ok() false and the reason in error().
  explicit ImageRun(std::string_view script);
  // Not finished: taken as a failed run (temporary files and old images go).
  ~ImageRun();
  ImageRun(const ImageRun&) = delete;
  ImageRun& operator=(const ImageRun&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The script gnuplot is to run.
  const std::string& script() const { return run_; }

  // After the run, with its status: images put in place or removed.
  // An image whose name is a symbolic link is never replaced: the console
  // line "?? <name> is a symbolic link; it is not replaced", the drawing
  // dropped.
  void finish(int status);
  // The images finish put in place under their names.
  const std::vector<std::string>& placed() const { return placed_; }
  // The script sets a terminal that draws in a window (wxt, x11, qt).
  bool draws_in_window() const { return window_; }

 private:
  bool window_ = false;
  std::vector<std::string> placed_;
  std::string run_;
  std::string original_;                                     // the script's own text
  std::vector<std::pair<std::string, std::string>> images_;  // image name, temporary name
  std::string error_;
  bool finished_ = false;
};

}  // namespace gnuplot
