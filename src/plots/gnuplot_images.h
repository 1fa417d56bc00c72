// Images, tables and print files of a gnuplot run, complete or absent.
// Every "set output" line of a script that names a plain file (a string
// literal) is run pointing at a temporary file in the image's own folder; so
// is every "set table" and "set print" file (and every mention of it, so that
// a table read back later in the run is the one just written). After the run
// each image is put in place only when it is whole (its format's closing
// bytes there): gnuplot ends with status 0 when it cannot write its image
// (a full disk, a quota, a file-size limit), and then the earlier image stays
// and the run counts as failed (run_output_lost). After a run that failed only
// an image closed whole before the failure (a later output opened) is put in
// place; any other is removed together with the image's old file. So a failed
// run leaves no empty, half-drawn or earlier image under the figure's name,
// and a reader never sees an image while gnuplot is still drawing it. Tables
// and print files are put in place as gnuplot left them, never through a
// symbolic link: a script whose table or print file (one whose name cannot be
// redirected, "append", too) has a link or anything but a plain file at its
// name is not run.
//
// For the run the script holds the temporary names in place of those output
// names (only they differ); it is given back its own text when the run ends,
// so it is left as its writer made it; a script that cannot be given back its
// text is removed and the run counts as failed. A script that names no image
// and no table runs as it is. Every gnuplot runner of this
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

  // After the run, with its status: images put in place or removed, tables
  // and print files put in place. Returns the status the run ends with: the
  // program's, or run_output_lost when it ended with 0 but an image is not
  // whole, a file could not be put in place or the script could not be
  // given back its text (each named on the console).
  // An image whose name is a symbolic link is never replaced: the console
  // line "?? <name> is a symbolic link; it is not replaced", the drawing
  // dropped.
  [[nodiscard]] int finish(int status);
  // The images finish put in place under their names.
  const std::vector<std::string>& placed() const { return placed_; }
  // The script sets a terminal that draws in a window (wxt, x11, qt).
  bool draws_in_window() const { return window_; }

 private:
  bool window_ = false;
  std::vector<std::string> placed_;
  std::string run_;
  std::string original_;                                     // the script's own text
  std::vector<std::pair<std::string, std::string>> images_;   // image name, temporary name
  std::vector<std::pair<std::string, std::string>> results_;  // table or print file, temporary name
  // Files gnuplot opens on its way through the script, in order (images'
  // temporary names, marks where the output goes back to the console), and
  // where each image's own is among them.
  std::vector<std::string> events_;
  std::vector<std::size_t> opened_;
  std::string saved_;  // the script's own file, kept under a second name during the run
  std::string error_;
  bool finished_ = false;
};

}  // namespace gnuplot
