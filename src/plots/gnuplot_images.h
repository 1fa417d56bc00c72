// Images, tables and print files of a gnuplot run, complete or absent, put
// in place by the writer's rules (rt::place_file: the caller's folder, the
// mode kept, a link or a write-protected file at the name refused, named, and
// the earlier file kept when the new one is not made).
// Every "set output" line of a script that names a plain file (a string
// literal) is run pointing at a temporary file in the image's own folder; so
// is every "set table" and "set print" file (and every mention of it, so that
// a table read back later in the run is the one just written). After the run
// each image is put in place only when it is whole (its format's closing
// bytes there): gnuplot ends with status 0 when it cannot write its image
// (a full disk, a quota, a file-size limit), and then the earlier image stays
// and the run counts as failed (run_output_lost). After a run that failed only
// an image finished before the failure is put in place: whole, and gnuplot
// went on past it (a later output opened, the output closed, or the terminal
// changed, as a script that saves its png and then opens a window does: the
// window failing for want of a display keeps the png); any other is removed
// together with the image's old file (never one the writer would refuse). So a failed
// run leaves no empty, half-drawn or earlier image under the figure's name,
// and a reader never sees an image while gnuplot is still drawing it. Tables
// and print files are put in place as gnuplot left them, never through a
// symbolic link: a script whose table or print file (one whose name cannot be
// redirected, "append", too) has a link or anything but a plain file at its
// name, or that the writer refuses there, is not run. An image the writer
// refuses (outside the folder, a link on the way leading out, protected) is
// drawn into this program's scratch and dropped, the console line naming it
// and the reason: gnuplot never writes through the link.
//
// The folder: the one given, else the one of the innermost ImagesWithin of
// this thread, else none (rt::place_file's rule for a path as named).
//
// For the run the script holds the temporary names in place of those output
// names (only they differ); it is given back its own text when the run ends,
// so it is left as its writer made it; a script that cannot be given back its
// text is removed and the run counts as failed. A script that names no image
// and no table runs as it is. Every gnuplot runner of this
// module (rungplot, rungplot2, rungplot3, run3/run2 and the parallel Stage)
// goes through an ImageRun.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files.h"

namespace gnuplot {

// While one lives, every ImageRun of this thread made without a folder
// places its images, tables and print files as results of `folder` (the
// innermost one counts): a caller whose figures go into a data folder says
// so once around its figure calls.
class ImagesWithin {
 public:
  explicit ImagesWithin(rt::Within folder);
  ~ImagesWithin();
  ImagesWithin(const ImagesWithin&) = delete;
  ImagesWithin& operator=(const ImagesWithin&) = delete;
  // The innermost folder of this thread, none outside every ImagesWithin.
  static const rt::Within* current();

 private:
  rt::Within folder_;
  const ImagesWithin* outer_;
};

class ImageRun {
 public:
  // Reads the script and, when it names images, writes it with the
  // temporary names (and clears whatever stands at them). A script that
  // cannot be written so: ok() false and the reason in error().
  explicit ImageRun(std::string_view script);
  ImageRun(std::string_view script, const rt::Within& folder);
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
  // An image the writer refuses is never replaced: the console line
  // "?? <name> cannot be written: <reason>" ("it is a symbolic link", "it
  // is write-protected ...", "it leads out of the folder ..."), the drawing
  // dropped.
  [[nodiscard]] int finish(int status);
  // The images finish put in place under their names.
  const std::vector<std::string>& placed() const { return placed_; }
  // The script sets a terminal that draws in a window (wxt, x11, qt).
  bool draws_in_window() const { return window_; }

 private:
  void prepare();
  rt::Written place(const std::string& temp, const std::string& name) const;
  rt::Written refused(const std::string& name) const;
  std::optional<rt::Within> folder_;
  bool window_ = false;
  std::vector<std::string> placed_;
  std::vector<rt::Written> refused_;  // per image: what the writer refuses at its name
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
