// strings: the system's text utilities in one include: editing, splitting
// and parsing of fixed-length texts (strings_edit.h) and the number and
// text conversions (strings_convert.h).
#pragma once

#include "services/strings_convert.h"
#include "services/strings_edit.h"
