// strings: the system's text utilities in one include: editing, splitting
// and parsing of fixed-length texts (stringmod_edit.h) and the number and
// text conversions (stringmod_convert.h).
#pragma once

#include "core/stringmod_convert.h"
#include "core/stringmod_edit.h"
