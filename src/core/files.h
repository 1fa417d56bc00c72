// Text files opened, used and closed within one operation. A file opened for
// reading that does not exist reads as empty and is not created; every
// line reader drops one trailing carriage return and a UTF-8 byte-order mark
// before the first line (see rt::byte_order_mark).
#pragma once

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
  fs::path path_;
  std::unique_ptr<AtomicWriter> replace_;
  int fd_ = -1;  // Append
  bool crlf_ = false;
  bool closed_ = false;
  bool reported_ = false;
  std::string error_;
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
// ./bin/tmp and ./bin/gnu_scr) are not. Before the first write into a folder the
// temporaries left there by programs that no longer run are removed.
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
  const fs::path& path() const { return path_; }

 private:
  void start();
  bool target_refused();
  void write_out(std::string_view s);
  void flush();
  void fail(const std::string& what, int err);
  void discard();
  fs::path path_, tmp_;
  std::optional<fs::path> folder_;
  int fd_ = -1;
  bool crlf_ = false;
  bool done_ = false;
  bool sync_ = true;
  std::string buf_;
  std::string error_;
};

// Replaces a file's content completely through an AtomicWriter. False on
// failure (the old file is left as it was).
[[nodiscard]] bool write_file_atomic(const fs::path& path, std::string_view content);
[[nodiscard]] bool write_file_atomic(const Within& folder, const fs::path& path, std::string_view content);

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
// False on failure.
[[nodiscard]] bool append_file(const fs::path& path, std::string_view content);
[[nodiscard]] bool append_file(const Within& folder, const fs::path& path, std::string_view content);

// Why a result may not be written to path as a file of folder: empty when it
// may. The file's own folder, with every link resolved, must be the folder or
// lie inside it (resolved likewise), and the file must not be a symbolic
// link. The text names the path, and the link that leads out when one does.
[[nodiscard]] std::string outside_folder_problem(const fs::path& folder, const fs::path& path);
// Writes content: replaces the file complete or not at all (write_file_atomic;
// a link there is refused) or, with append, appends it (append_file, never
// through a link). False on failure.
[[nodiscard]] bool write_file(const fs::path& path, std::string_view content, bool append = false);
[[nodiscard]] bool write_file(const Within& folder, const fs::path& path, std::string_view content,
                              bool append = false);

// Number of line feeds in a file (what `wc -l` prints); -1 when unreadable
// or not a regular file.
[[nodiscard]] long count_line_feeds(const fs::path& path);

}  // namespace rt
