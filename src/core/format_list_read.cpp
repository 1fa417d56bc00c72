// Free-format (list-directed) input with the gfortran rules: blanks, tabs and
// commas separate values; "/" ends the read leaving the rest unchanged; a
// comma with no value before it is a null value (the variable is left as it
// is); r*v repeats a value and r* gives r null values; records are read as
// long as variables remain and the rest of the last record is discarded.
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include "core/format.h"
#include "core/format_scan.h"

namespace rt {
namespace fmtdetail {
namespace {

// A stray carriage return or line feed inside a record counts as a blank.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

class ListReader {
 public:
  // Stored: the value was read straight into the target (a plain number).
  enum class Tok { Value, Stored, Null, Slash, End, Bad };

  // rec is the record buffer, kept by the caller so that its storage is
  // reused from one read to the next.
  ListReader(RecordSource& src, std::string& rec) : src_(src), rec_(rec) {}

  bool start() { return src_.next(rec_); }

  // Next value: sets value_ / quoted_ and the repeat count. Blanks and record
  // ends separate values; a comma right after a value is its separator.
  // A plain number for a numeric target t is stored at once.
  Tok next(const Target& t) {
    for (;;) {
      const char* base = rec_.data();
      const std::size_t n = rec_.size();
      std::size_t p = pos_;
      while (p < n && is_blank(base[p])) ++p;
      pos_ = p;
      if (p >= n) {
        if (!src_.next(rec_)) return Tok::End;
        pos_ = 0;
        continue;
      }
      char c = base[p];
      if (c == ',') {
        ++pos_;
        if (after_value_) {
          after_value_ = false;
          continue;
        }
        repeat_ = 1;
        return Tok::Null;
      }
      if (c == '/') return Tok::Slash;
      after_value_ = true;
      if (((c >= '0' && c <= '9') || c == '-' || c == '.') && store_plain_number(t)) return Tok::Stored;
      return value();
    }
  }

  // The common case of a number in the plain form from_chars reads, ending at
  // a separator: stored without a second pass. Anything else (a '+', a D
  // exponent, a repeat count, a malformed value) goes the general way.
  bool store_plain_number(const Target& t) {
    const char* b = rec_.data() + pos_;
    const char* e = rec_.data() + rec_.size();
    return std::visit(
        [&](auto p) -> bool {
          using P = decltype(p);
          if constexpr (std::is_same_v<P, TextRef> || std::is_same_v<P, bool*>) {
            return false;
          } else {
            std::remove_pointer_t<P> x;
            auto r = std::from_chars(b, e, x);
            if (r.ec != std::errc() || (r.ptr != e && !ends_value(*r.ptr))) return false;
            *p = x;
            pos_ += static_cast<std::size_t>(r.ptr - b);
            return true;
          }
        },
        t.value());
  }

  int repeat() const { return repeat_; }
  bool null_repeat() const { return null_; }
  std::string_view text() const { return quoted_ ? std::string_view(quoted_text_) : value_; }
  bool quoted() const { return quoted_; }

 private:
  Tok value() {
    repeat_ = 1;
    null_ = false;
    quoted_ = false;
    const char* base = rec_.data();
    const std::size_t n = rec_.size();
    char c = base[pos_];
    if (c == '\'' || c == '"') return quoted(c);
    std::size_t b = pos_, k = pos_;
    while (k < n && !ends_value(base[k])) ++k;
    pos_ = k;
    value_ = std::string_view(base + b, k - b);
    // r*v: a repeat count (digits then '*') before the value.
    if (c >= '0' && c <= '9') {
      std::size_t star = value_.find('*');
      if (star != std::string_view::npos) {
        std::int64_t r = 0;
        if (!scan_int(value_.substr(0, star), r) || r < 1 || r > 100000000) return Tok::Bad;
        repeat_ = static_cast<int>(r);
        pos_ = b + star + 1;
        if (pos_ >= n || ends_value(base[pos_])) {  // r* alone: r null values
          null_ = true;
          return Tok::Null;
        }
        c = base[pos_];
        if (c == '\'' || c == '"') return quoted(c);
        value_ = std::string_view(base + pos_, k - pos_);
        pos_ = k;
      }
    }
    return Tok::Value;
  }

  // A quoted text; a doubled quote stands for one; a text left open at the
  // end of a record goes on in the next record. A text still open at the end
  // of input is a value all the same: a text target takes what was read, any
  // other target reports an unreadable value (not the end of input).
  Tok quoted(char q) {
    quoted_ = true;
    quoted_text_.clear();
    ++pos_;
    for (;;) {
      if (pos_ >= rec_.size()) {
        if (!src_.next(rec_)) {
          rec_.clear();
          pos_ = 0;
          return Tok::Value;
        }
        pos_ = 0;
        continue;
      }
      char c = rec_[pos_++];
      if (c == q) {
        if (pos_ < rec_.size() && rec_[pos_] == q) {
          quoted_text_ += q;
          ++pos_;
          continue;
        }
        // The closing quote must end the value ("'abc'def" is unreadable).
        if (pos_ < rec_.size() && !ends_value(rec_[pos_])) return Tok::Bad;
        return Tok::Value;
      }
      quoted_text_ += c;
    }
  }

  RecordSource& src_;
  std::string& rec_;
  std::size_t pos_ = 0;
  bool after_value_ = false;
  int repeat_ = 1;
  bool null_ = false;
  bool quoted_ = false;
  std::string_view value_;
  std::string quoted_text_;
};

bool deliver(const Target& t, const ListReader& r) {
  if (r.quoted() && !std::holds_alternative<TextRef>(t.value())) return false;
  return store_scanned(t, r.text(), 0);
}

}  // namespace
}  // namespace fmtdetail

int read_list_items(RecordSource& src, std::span<const Target> targets) {
  using fmtdetail::ListReader;
  thread_local std::string record;
  ListReader r(src, record);
  if (!r.start()) return -1;
  std::size_t i = 0;
  while (i < targets.size()) {
    ListReader::Tok tok = r.next(targets[i]);
    switch (tok) {
      case ListReader::Tok::Stored: ++i; break;
      case ListReader::Tok::End: return -1;
      case ListReader::Tok::Bad: return fmtdetail::kBadValue;
      case ListReader::Tok::Slash: return 0;
      case ListReader::Tok::Null: i += static_cast<std::size_t>(r.repeat()); break;
      case ListReader::Tok::Value:
        for (int k = 0; k < r.repeat() && i < targets.size(); ++k, ++i)
          if (!fmtdetail::deliver(targets[i], r)) return fmtdetail::kBadValue;
        break;
    }
  }
  return 0;
}

namespace {
// One item and nothing else: a free-format read would stop at a separator
// and take "1,6" as 1, "2*3" as a repeat, "5/" or "" as nothing read.
bool one_item(std::string_view text) {
  const std::size_t lead = text.find_first_not_of(" \t");
  if (lead == std::string_view::npos) return false;
  const std::size_t tail = text.find_last_not_of(" \t");
  return text.substr(lead, tail - lead + 1).find_first_of(" \t,;/*") == std::string_view::npos;
}
}  // namespace

bool read_one_number(std::string_view text, double& v) {
  double x = 0.0;
  if (!one_item(text) || readl_str(text, x) != 0 || !std::isfinite(x)) return false;
  v = x;
  return true;
}

bool read_one_number(std::string_view text, int& v) {
  int x = 0;
  if (!one_item(text) || readl_str(text, x) != 0) return false;
  v = x;
  return true;
}

}  // namespace rt
