// Formatted input with a format list. Blanks inside a numeric field are
// ignored and a blank field reads as zero; a tab inside a numeric field is a
// read error; a record shorter than the format needs is read as if padded
// with blanks.
#include <algorithm>
#include <string>

#include "core/format.h"
#include "core/format_program.h"
#include "core/format_scan.h"

namespace rt {
namespace fmtdetail {
namespace {

class Reader {
 public:
  Reader(RecordSource& src, std::span<const Target> targets) : src_(src), t_(targets) {}

  int start() {
    if (!src_.next(rec_)) status_ = -1;
    return status_;
  }
  int status() const { return status_; }

  bool more() const { return status_ == 0 && next_ < t_.size(); }

  void literal(std::string_view s) { pos_ += s.size(); }

  void position(const Op& op) {
    std::size_t n = static_cast<std::size_t>(op.w);
    switch (op.kind) {
      case Kind::X:
      case Kind::TR: pos_ += n; break;
      case Kind::TL: pos_ = pos_ > n ? pos_ - n : 0; break;
      default: pos_ = n - 1; break;
    }
  }

  void slash() {
    if (status_ != 0) return;
    if (!src_.next(rec_)) status_ = -1;
    pos_ = 0;
  }
  void reversion() { slash(); }
  void dollar() {}

  bool data(const Op& op) {
    const Target& t = t_[next_];
    if (op.kind == Kind::A) {
      if (const TextRef* tr = std::get_if<TextRef>(&t.value())) {
        // A takes the variable's length; Aw longer than the variable keeps
        // the rightmost characters of the field.
        std::size_t w = op.has_w ? static_cast<std::size_t>(op.w) : tr->len > 0 ? tr->len : rest();
        store_text(*tr, field(w), true);
        ++next_;
        return true;
      }
    }
    std::size_t w = op.has_w && op.w > 0 ? static_cast<std::size_t>(op.w) : rest();
    std::string_view f = numeric_field(w);
    // Blanks in a numeric field are null; an all-blank field is zero.
    char small[128];
    std::string big;
    char* buf = small;
    if (f.size() > sizeof small) {
      big.resize(f.size());
      buf = big.data();
    }
    std::size_t n = 0;
    bool tab = false;
    for (char c : f) {
      if (c == '\t') tab = true;
      else if (c != ' ') buf[n++] = c;
    }
    std::string_view s(buf, n);
    bool ok;
    if (std::holds_alternative<TextRef>(t.value())) {
      store_text(std::get<TextRef>(t.value()), trim_left(f), false);
      ok = true;
    } else if (tab) {
      // A tab is not a blank inside a fixed field: the columns would no
      // longer mean what the list says ("\t1.5\t2.5" with 2F6.2).
      ok = false;
    } else if (n == 0 && !std::holds_alternative<bool*>(t.value())) {
      ok = store_scanned(t, "0", 0);
    } else {
      bool real_desc = op.kind == Kind::F || op.kind == Kind::E || op.kind == Kind::ES || op.kind == Kind::D;
      ok = store_scanned(t, s, real_desc ? op.d : 0);
    }
    if (!ok) {
      status_ = kBadValue;
      return false;
    }
    ++next_;
    return true;
  }

 private:
  static std::string_view trim_left(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
  }

  std::size_t rest() const { return pos_ < rec_.size() ? rec_.size() - pos_ : 0; }

  // A numeric field: as field(), but a comma inside it ends the field early
  // and is passed over ("1.5,2.5" read with 2F5.1), as gfortran does.
  std::string_view numeric_field(std::size_t w) {
    if (pos_ < rec_.size()) {
      std::string_view avail = std::string_view(rec_).substr(pos_, std::min(w, rec_.size() - pos_));
      std::size_t comma = avail.find(',');
      if (comma != std::string_view::npos) {
        pos_ += comma + 1;
        return avail.substr(0, comma);
      }
    }
    return field(w);
  }

  // The next w characters of the record, padded with blanks past its end.
  std::string_view field(std::size_t w) {
    std::size_t at = pos_;
    pos_ += w;
    if (at + w <= rec_.size()) return std::string_view(rec_).substr(at, w);
    pad_.assign(at < rec_.size() ? std::string_view(rec_).substr(at) : std::string_view());
    pad_.resize(w, ' ');
    return pad_;
  }

  RecordSource& src_;
  std::span<const Target> t_;
  std::size_t next_ = 0;
  std::string rec_;
  std::string pad_;
  std::size_t pos_ = 0;
  int status_ = 0;
};

}  // namespace
}  // namespace fmtdetail

int read_format(RecordSource& src, std::string_view f, std::span<const Target> targets) {
  const fmtdetail::Program& p = fmtdetail::compile(f);
  fmtdetail::Reader r(src, targets);
  if (r.start() != 0) return r.status();
  fmtdetail::run(p, r);
  return r.status();
}

}  // namespace rt
