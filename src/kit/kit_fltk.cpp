// The FLTK back end (windows for people).
#include "kit/kit_model.h"

namespace kit::detail {

std::unique_ptr<Backend> make_fltk_backend() { return nullptr; }

}  // namespace kit::detail
