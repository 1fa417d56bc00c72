/*
 * Passes lookups in namespace guibox straight on to rt::setting, unchanged.
 */
#include "shell/guibox_settings.h"

#include "core/settings.h"

namespace guibox {

std::string setting(std::string_view key) { return rt::setting(key); }

}  // namespace guibox
