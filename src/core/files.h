// Text files opened, used and closed within one operation. A file opened for
// reading that does not exist reads as empty and is not created; every
// line reader drops one trailing carriage return and a UTF-8 byte-order mark
// before the first line (see rt::byte_order_mark).
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"

namespace rt {

namespace fs = std::filesystem;

// Why path cannot be read as a file, naming it: empty when it is a regular
// file (a link to one counts as one) or does not exist. A folder, a FIFO or a
// device where a file is expected is refused: read as a file, a folder seeks
// to the largest offset and a FIFO waits for a writer forever.
[[nodiscard]] std::string not_a_file_problem(const fs::path& path);

// Reads a file line by line. A missing file reads as empty (when its folder
// exists) and is never created; ok() is false when the file cannot be opened,
// its folder is missing or it is not a regular file (error() then says why,
// naming it).
class LineReader : public RecordSource {
 public:
  explicit LineReader(const fs::path& path);
  ~LineReader() override;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  bool ok() const { return ok_; }
  // Why the file cannot be read, naming it; empty while all is well.
  const std::string& error() const { return error_; }
  bool next(std::string& record) override;
  // 1-based number of the last record handed out.
  long line_number() const { return line_; }

 private:
  bool fill();
  fs::path path_;
  int fd_ = -1;
  bool ok_ = false;
  bool eof_ = false;
  long line_ = 0;
  std::string buf_;
  std::size_t pos_ = 0;
  std::string error_;
};

// All lines of a file (none when it is missing); no value when it cannot be
// opened or is not a regular file (why, naming it, in *why when given).
[[nodiscard]] std::optional<std::vector<std::string>> read_lines(const fs::path& path, std::string* why = nullptr);
// Whole content as bytes; no value when it cannot be read or is not a regular
// file (why, naming it, in *why when given). Never created.
[[nodiscard]] std::optional<std::string> read_file(const fs::path& path, std::string* why = nullptr);

// The data folder a result belongs to. A writer given one refuses, naming
// the path, any path whose folder (every link on the way resolved) lies
// outside it: a sub-folder that is a link leading out, "..", a folder
// elsewhere. Every result written into a dataset, session or sample folder
// is written through a writer given that folder (the forms without one are
// for the installation's own files and scratch); it is checked when the
// writer starts and again just before the file is put in place.
class Within {
 public:
  explicit Within(fs::path folder) : folder_(std::move(folder)) {}
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

// How a write, or the placing of a file made elsewhere, ended: done, or
// refused or failed with the reason the writer found. It converts to true
// when the file is in place, so `if (!rt::write_file_atomic(...))` and
// `bool ok = rt::write_file(...)` read as they did when these returned bool.
// The reason is a phrase without the name ("it is a symbolic link", "the
// disk is full"); message() joins the two as the console says it:
// "<path> cannot be written: <reason>". A caller that names the file its own
// way ("The listing <path>") passes that text to cannot_be_written.
class [[nodiscard]] Written {
 public:
  Written() = default;
  Written(fs::path path, std::string reason) : path_(std::move(path)), reason_(std::move(reason)) {}
  bool ok() const { return reason_.empty(); }
  operator bool() const { return ok(); }  // NOLINT: reads as the bool it replaces
  const fs::path& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  // "<path> cannot be written: <reason>"; empty when done.
  std::string message() const;

 private:
  fs::path path_;
  std::string reason_;
};

// "<what> cannot be written: <reason>" ("<what> cannot be written" when the
// reason is empty): the line every writer's refusal reaches the user as.
std::string cannot_be_written(std::string_view what, std::string_view reason);

// The one naming rule of every temporary file a program makes beside a
// result (the writer's text, an image gnuplot draws, a table or print file
// it writes, a script's kept text, a run's marks, montage's merge):
// <dir>/.kolva-<pid>-<n>.<kind>, kind one of kTemporaryKinds. Making one removes first, once per
// folder and run, the temporaries there of programs that no longer run, and
// notes the folder in this program's scratch, so that when this program is
// killed the next program's start (remove_dead_scratch) sweeps that folder
// too. The name is free when returned (nothing is created).
[[nodiscard]] fs::path temporary_path(const fs::path& dir, std::string_view kind);
// The kinds of temporary: the writer's text, an image being drawn, a table or
// print file being written, a script's kept text, a run's mark, an image
// handed to or made by montage.
inline constexpr std::array<std::string_view, 6> kTemporaryKinds = {"tmp", "img", "out", "scr", "mrk", "png"};
// Whether a file name follows that rule; its pid in *pid when given.
[[nodiscard]] bool is_temporary_name(std::string_view name, long* pid = nullptr);
// Removes from dir the temporaries of programs that no longer run (files
// only, never through a link); returns how many. Bounded to the one folder.
int sweep_temporaries(const fs::path& dir);

// Puts a file that was made whole beside its target (an image gnuplot drew
// under a temporary name, a table or print file it wrote, montage's merged
// image, a report built elsewhere) in place under target, by the writer's
// rules: refused when target is a symbolic link, is not a plain file (a
// folder, a FIFO, a device), is write-protected by its owner (no owner write
// bit, 0444), or, with a folder, lies outside it (links resolved, see
// Within); without a folder, when a symbolic link on the way to target as it
// is named leads out of the folder that holds the link. The placed file
// takes the mode of the file it replaces (a 0600 map stays 0600). When made
// is not there (the run did not make it) or anything is refused or fails,
// target stays as it was (the earlier file is kept) and made is removed. A
// made file on another disk is copied in through the AtomicWriter and
// removed. The Written names target and carries the reason.
Written place_file(const fs::path& made, const fs::path& target);
Written place_file(const Within& folder, const fs::path& made, const fs::path& target);
// What place_file would refuse now at target (given no made file yet): lets
// a runner know before a program draws there. Done when nothing is in the way.
Written placing_refused(const Within* folder, const fs::path& target);

// Renames an entry within its own folder (blanks of a name to "_", an old
// folder to its new name) without ever replacing what stands at to; to
// itself is never followed. The Written names to.
Written rename_entry(const fs::path& from, const fs::path& to);

class AtomicWriter;

// Writes a text file. Replace writes the whole file complete or not at all
// (through an AtomicWriter): nothing is seen under the name before close(),
// which commits it; a writer that leaves its scope without close() (an
// exception, an early return) discards what it wrote and the old file stays.
// Append adds at the end (creating the file), each piece as it is put, and
// never through a symbolic link. With crlf every '\n' written goes out as
// "\r\n". A file that cannot be opened shows in ok() at once; a failure
// after that is written to the console once ("?? " and error()).
class TextWriter {
 public:
  enum class Mode { Replace, Append };
  explicit TextWriter(const fs::path& path, Mode mode = Mode::Replace, bool crlf = false);
  // A result of a data folder: the path must lie inside it (see Within).
  TextWriter(const Within& folder, const fs::path& path, Mode mode = Mode::Replace, bool crlf = false);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  // False once anything failed (after close(): also when the commit failed).
  bool ok() const { return error_.empty(); }
  // Why the file was not written, naming it; empty while all is well.
  const std::string& error() const { return error_; }
  // The same reason as a phrase without the name (see Written).
  const std::string& reason() const { return reason_; }
  Written status() const { return ok() ? Written() : Written(path_, reason_); }
  // Writes text as it stands.
  TextWriter& put(std::string_view s);
  // One record of a format list (see rt::fmt).
  template <class... A>
  TextWriter& write(std::string_view f, const A&... a) {
    return put(rt::fmt(f, a...));
  }
  // One free-format record and its line end.
  template <class... A>
  TextWriter& list(const A&... a) {
    put(rt::list(a...));
    return put("\n");
  }
  // A line and its line end.
  TextWriter& line(std::string_view s);
  // Puts a replaced file in place (closes an appended one); ok() then says
  // whether it is. The only way a replaced file is committed.
  void close();

 private:
  void open(const Within* folder, Mode mode);
  void report();
  void take_from_replace();
  void fail(const std::string& what, int err);
  fs::path path_;
  std::unique_ptr<AtomicWriter> replace_;
  int fd_ = -1;  // Append
  bool crlf_ = false;
  bool closed_ = false;
  bool reported_ = false;
  std::string error_;
  std::string reason_;
};

// A file written complete or not at all. The text goes to a fresh temporary
// file (.kolva-<pid>-<n>.tmp) in the same folder (created exclusively, never
// through a symbolic link); commit() renames it over the target only when
// every write and the close succeeded. Without a successful commit the old
// file stays as it was and the temporary file is removed. Refused, naming
// the path: a target that is a symbolic link (replacing it would drop the
// link, writing through it would put the result elsewhere), a target its
// owner made read-only (no owner write bit: the shell would not replace it
// either), what is not a regular file (a folder, a FIFO, a device such as
// /dev/null), and with a folder a path that leaves it (see Within). A replaced
// file keeps its mode (0600 stays 0600). Results are flushed to the disk
// (fsync) before they are put in place; scratch files (below ./bin/scratch,
// ./bin/tmp and ./bin/gnu_scr) are not. The temporary is named by
// temporary_path (which sweeps the folder of ended programs' temporaries).
class AtomicWriter {
 public:
  explicit AtomicWriter(const fs::path& path, bool crlf = false);
  // A result of a data folder: the path must lie inside it (see Within).
  AtomicWriter(const Within& folder, const fs::path& path, bool crlf = false);
  ~AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;
  // False once anything failed (nothing more is written then).
  bool ok() const { return error_.empty(); }
  AtomicWriter& put(std::string_view s);
  template <class... A>
  AtomicWriter& write(std::string_view f, const A&... a) {
    return put(rt::fmt(f, a...));
  }
  template <class... A>
  AtomicWriter& list(const A&... a) {
    put(rt::list(a...));
    return put("\n");
  }
  AtomicWriter& line(std::string_view s);
  // Puts the file in place; false when it is not (error() says why).
  [[nodiscard]] bool commit();
  // Why the file was not written, naming it; empty while all is well.
  const std::string& error() const { return error_; }
  // The same reason as a phrase without the name (see Written).
  const std::string& reason() const { return reason_; }
  Written status() const { return ok() ? Written() : Written(path_, reason_); }
  const fs::path& path() const { return path_; }

 private:
  void start();
  bool target_refused();
  void write_out(std::string_view s);
  void flush();
  void fail(const std::string& what, int err);
  void refuse(std::string error, std::string reason);
  void discard();
  fs::path path_, tmp_;
  std::optional<fs::path> folder_;
  int fd_ = -1;
  bool crlf_ = false;
  bool done_ = false;
  bool sync_ = true;
  std::string buf_;
  std::string error_;
  std::string reason_;
};

// Replaces a file's content completely through an AtomicWriter. Not done
// (false, with the reason) on failure: the old file is left as it was.
Written write_file_atomic(const fs::path& path, std::string_view content);
Written write_file_atomic(const Within& folder, const fs::path& path, std::string_view content);

// Copies a file complete or not at all: the bytes of from go through an
// AtomicWriter to to (never through a link at to, never a half copy; the old
// to stays when anything fails). Empty when done, else why, naming the file.
[[nodiscard]] std::string copy_file_atomic(const fs::path& from, const fs::path& to);
[[nodiscard]] std::string copy_file_atomic(const Within& folder, const fs::path& from, const fs::path& to);

// Joins files, in their order, into to, complete or not at all (as
// copy_file_atomic; streamed, never held in memory). Empty when done, else
// why, naming the file.
[[nodiscard]] std::string join_files_atomic(const std::vector<fs::path>& from, const fs::path& to);
[[nodiscard]] std::string join_files_atomic(const Within& folder, const std::vector<fs::path>& from,
                                            const fs::path& to);

// Appends content at the end of a file, creating it; a file that is a
// symbolic link is refused (O_NOFOLLOW), so a log never writes elsewhere.
// Not done (false, with the reason) on failure.
Written append_file(const fs::path& path, std::string_view content);
Written append_file(const Within& folder, const fs::path& path, std::string_view content);

// Why a result may not be written to path as a file of folder: empty when it
// may. The file's own folder, with every link resolved, must be the folder or
// lie inside it (resolved likewise), and the file must not be a symbolic
// link. The text names the path, and the link that leads out when one does.
[[nodiscard]] std::string outside_folder_problem(const fs::path& folder, const fs::path& path);
// The same as a reason without the name (see Written): "it lies outside the
// folder F", "it leads out of the folder F through the symbolic link L", ...
[[nodiscard]] std::string outside_folder_reason(const fs::path& folder, const fs::path& path);
// Writes content: replaces the file complete or not at all (write_file_atomic;
// a link there is refused) or, with append, appends it (append_file, never
// through a link). Not done (false, with the reason) on failure.
Written write_file(const fs::path& path, std::string_view content, bool append = false);
Written write_file(const Within& folder, const fs::path& path, std::string_view content, bool append = false);

// Number of line feeds in a file (what `wc -l` prints); -1 when unreadable
// or not a regular file.
[[nodiscard]] long count_line_feeds(const fs::path& path);

}  // namespace rt
