#include "multifile/daskor_run.h"

#include "core/state_variables.h"
#include "kit/kit.h"

namespace daskor {

namespace sv = state_variables;

RunGuard::RunGuard() : rt::RunGuard(sv::run_in_progress_m3) {}
bool busy() { return sv::run_in_progress_m3 == 1; }

void bind(int id, void (*fn)(int)) {
  kit::swgcbk(id, [fn](int w) {
    if (busy()) return;
    fn(w);
  });
}

}  // namespace daskor
