// The numerical library of the suite (namespace mathbox): transforms and
// filters, random numbers, quaternions and small linear algebra, symmetric
// eigen decomposition, statistics and size distributions, sampled-curve
// integration and smoothing, and sorting. Include the part you need or this
// header for all of it.
#pragma once

#include "numerics/mathbox_eigen.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_filter.h"
#include "numerics/mathbox_quat.h"
#include "numerics/mathbox_random.h"
#include "numerics/mathbox_rounding.h"
#include "numerics/mathbox_sampled.h"
#include "numerics/mathbox_sort.h"
#include "numerics/mathbox_stats.h"
