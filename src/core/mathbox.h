// The numerical library of the suite (namespace mathbox): transforms and
// filters, random numbers, quaternions and small linear algebra, symmetric
// eigen decomposition, statistics and size distributions, sampled-curve
// integration and smoothing, and sorting. Include the part you need or this
// header for all of it.
#pragma once

#include "core/mathbox_eigen.h"
#include "core/mathbox_fft.h"
#include "core/mathbox_quat.h"
#include "core/mathbox_random.h"
#include "core/mathbox_sampled.h"
#include "core/mathbox_sort.h"
#include "core/mathbox_stats.h"
