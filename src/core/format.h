// Formatted and free-format (list-directed) text I/O with the semantics of the
// Fortran runtime (gfortran): format lists such as "(A17,':',A,A)" or
// "(3F8.4,2X,I5)" for output and input, and free-format reading and writing.
// Every record layout of KOLVA's files and console is written through here.
//
// Output: fmt() returns the records the format list produces, each ended by
// '\n', except that a "$" at the end of the list leaves the last record open
// (no '\n'). Callers write the result to the console or a file unchanged.
// Input: read_format() / read_list_items() (readf / readl / readl_str) take
// records from a RecordSource and store into targets; the status is 0 on
// success, -1 at end of input and a positive number (5010) for an unreadable
// value. On failure the targets not yet delivered keep their values.
//
// Input follows gfortran 12 where a value would otherwise change: a value
// beyond the range of its target reads as ±0 (underflow) or ±Inf (overflow),
// told apart by its magnitude; a tab inside a numeric field of a format list
// is an unreadable value; in free format, a quote left open at the end of
// input gives a text target the rest of the input and is an unreadable value
// for any other target. Where gfortran 12 is more lenient than the language
// standard, the stricter form is kept on purpose (tested as a table):
//  - ';' separates free-format values only with a decimal comma, which KOLVA
//    never uses: "1.5;2.5" is unreadable (gfortran reads 1.5 and 2.5);
//  - a sign or a point alone ("-", ".", "-.") in a fixed field is no number
//    and is unreadable (gfortran reads 0);
//  - T, TL, TR and X count columns from the start of the record even past its
//    end, where blanks are read (gfortran stops at the end of an internal
//    record, and reads blanks after any move past the end of a file record);
//  - r*c stands for r copies of c, each read by its own target, so "2*5"
//    gives an integer 5 and a real 5.0 (gfortran refuses a repeated value
//    whose targets differ in kind).
//
// Arrays: collect their elements with append_items (output) or
// append_targets (input) and pass the vector as a span to format() /
// read_format() / read_list_items().
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// A value written as a single-precision real (REAL(4)): free-format output
// uses 9 significant digits; Fw.d / Ew.d format the float's own value.
struct Single {
  float v;
};

// One output item. Integers of any width become int64; float becomes Single;
// bool is written as T / F; a char is a text of one character. Texts are
// viewed, not copied: an item lives only for the call it is passed to.
// Descriptor and item should agree as in Fortran; where they do not, the
// engine does not stop: F/E/ES/D write an integer item as a real, A writes a
// number or logical as in a free-format record (without blanks around it),
// and I or L with an item of another kind, or a number with a text item,
// fill the field with asterisks.
class Item {
 public:
  using Value = std::variant<std::int64_t, double, Single, std::string_view, bool, char>;
  Item(int v) : v_(static_cast<std::int64_t>(v)) {}
  Item(long v) : v_(static_cast<std::int64_t>(v)) {}
  Item(long long v) : v_(static_cast<std::int64_t>(v)) {}
  Item(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
  Item(unsigned long v) : v_(static_cast<std::int64_t>(v)) {}
  Item(unsigned long long v) : v_(static_cast<std::int64_t>(v)) {}
  Item(short v) : v_(static_cast<std::int64_t>(v)) {}
  Item(double v) : v_(v) {}
  Item(float v) : v_(Single{v}) {}
  Item(Single v) : v_(v) {}
  Item(bool v) : v_(v) {}
  Item(char c) : v_(c) {}
  Item(const char* s) : v_(std::string_view(s)) {}
  Item(std::string_view s) : v_(s) {}
  Item(const std::string& s) : v_(std::string_view(s)) {}
  const Value& value() const { return v_; }

 private:
  Value v_;
};

// --- output ---------------------------------------------------------------

// Formats items with a format list (parenthesised, as "(A,I5)"). Descriptors:
// 'text' "text" nHtext, A Aw, Iw Iw.m, Fw.d, Ew.d Ew.dEe, ESw.d, Dw.d, Lw, nX,
// Tc TLn TRn, /, $ (or \), :, repeat counts and nested groups; blanks and
// letter case are insignificant and commas may be left out. Processing stops
// at the first data descriptor (or ':') met when no items remain; while items
// remain at the end of the list, a new record starts and the list is taken
// again from its last top-level group (format reversion). A malformed list
// is a fault of the program and stops it through rt::fatal naming the list.
// Compiled lists are cached per thread, keyed by their text.
std::string format(std::string_view fmt, std::span<const Item> items);

template <class... A>
std::string fmt(std::string_view f, const A&... a) {
  const Item items[] = {Item(a)..., Item(0)};
  return format(f, std::span<const Item>(items, sizeof...(A)));
}

// Free-format (list-directed) record: one leading blank, gfortran layout.
// Returns the record without its line end.
std::string list_record(std::span<const Item> items);

template <class... A>
std::string list(const A&... a) {
  const Item items[] = {Item(a)..., Item(0)};
  return list_record(std::span<const Item>(items, sizeof...(A)));
}

// Appends the free-format item of one single-precision value exactly as
// list(Single{v}) writes it (its leading blank included), for writers of
// millions of lines: 9 significant digits, fixed form right-aligned in 12
// columns and 4 blanks for a decimal exponent from -1 to 7, otherwise
// d.dddddddd E+xx right-aligned in 16 columns. Returns false, appending
// nothing, for the values it leaves to list() (not finite, 1e8 to 1e9).
bool append_list_single(std::string& out, float v);

// Appends the items of a sequence to an item vector (whole-array output).
template <class Seq>
void append_items(std::vector<Item>& out, const Seq& seq) {
  for (const auto& x : seq) out.emplace_back(x);
}

// --- input ----------------------------------------------------------------

// Where records come from: a file, standard input, or lines in memory.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // Next record without its line end (one trailing CR already dropped);
  // false at end of input.
  virtual bool next(std::string& record) = 0;
};

// Records held in memory (internal reads and tests).
class LinesSource : public RecordSource {
 public:
  explicit LinesSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // Split at '\n', dropping one CR per line and a byte-order mark before the
  // first (rt::next_line).
  explicit LinesSource(std::string_view text);
  bool next(std::string& record) override;
  // 1-based number of the last record handed out (0 before the first).
  long line() const { return static_cast<long>(pos_); }

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

// One record held as a view: a free-format read of one text copies it only
// into the reader's own record.
class OneRecordSource : public RecordSource {
 public:
  explicit OneRecordSource(std::string_view record) : record_(record) {}
  bool next(std::string& record) override {
    if (done_) return false;
    done_ = true;
    record.assign(record_);
    return true;
  }

 private:
  std::string_view record_;
  bool done_ = false;
};

// A text variable of declared length (0: no limit). What is read into it is
// cut to the length (free-format input keeps the first characters, A input
// the last ones, as Fortran does) and held without trailing blanks.
struct TextRef {
  std::string* s;
  std::size_t len;
};
inline TextRef txt(std::string& s, std::size_t len) { return TextRef{&s, len}; }

// One input target.
class Target {
 public:
  using Value = std::variant<int*, long*, long long*, double*, float*, bool*, TextRef>;
  Target(int& v) : v_(&v) {}
  Target(long& v) : v_(&v) {}
  Target(long long& v) : v_(&v) {}
  Target(double& v) : v_(&v) {}
  Target(float& v) : v_(&v) {}
  Target(bool& v) : v_(&v) {}
  Target(std::string& s) : v_(TextRef{&s, 0}) {}
  Target(TextRef t) : v_(t) {}
  const Value& value() const { return v_; }

 private:
  Value v_;
};

// Appends one target per element of a sequence (whole-array input); the
// sequence must outlive the read.
template <class Seq>
void append_targets(std::vector<Target>& out, Seq& seq) {
  for (auto& x : seq) out.emplace_back(x);
}

// Reads records with a format list. Returns 0, -1 (end of input) or > 0.
[[nodiscard]] int read_format(RecordSource& src, std::string_view fmt, std::span<const Target> targets);

template <class... T>
[[nodiscard]] int readf(RecordSource& src, std::string_view f, T&&... t) {
  const std::array<Target, sizeof...(T)> targets{Target(t)...};
  return read_format(src, f, targets);
}

// Free-format read: takes as many records as the targets need (empty records
// are passed over; "/" ends the read leaving the rest unchanged).
[[nodiscard]] int read_list_items(RecordSource& src, std::span<const Target> targets);

template <class... T>
[[nodiscard]] int readl(RecordSource& src, T&&... t) {
  const std::array<Target, sizeof...(T)> targets{Target(t)...};
  return read_list_items(src, targets);
}

// Free-format read from one text (internal read): the text is the only record.
template <class... T>
[[nodiscard]] int readl_str(std::string_view record, T&&... t) {
  OneRecordSource src(record);
  const std::array<Target, sizeof...(T)> targets{Target(t)...};
  return read_list_items(src, targets);
}

// A typed field that must hold one number and nothing else: blanks around it
// allowed, no separator, repeat or slash inside ("1,6", "2*3", "5/", "1 2"
// and "" are refused, where a free-format read would take a part of them),
// and for a real a finite value ("1e999", "nan" refused). True and `v` set,
// or false and `v` as it was.
[[nodiscard]] bool read_one_number(std::string_view text, double& v);
[[nodiscard]] bool read_one_number(std::string_view text, int& v);

// One number read free-format from a typed text; a text that does not
// convert leaves `v` as it was. True when it converted.
template <class T>
bool readl_keep(std::string_view text, T& v) {
  T x = v;
  if (readl_str(text, x) != 0) return false;
  v = x;
  return true;
}

}  // namespace rt
