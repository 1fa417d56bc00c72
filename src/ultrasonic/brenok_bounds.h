// brenok: whether an index lies inside an array of the state record, which
// may be released or reshaped by a load or a scan at any time.
#pragma once

namespace brenok {

// True when a is allocated and i lies within its first dimension.
template <class A>
bool has(const A& a, long i) {
  return a.allocated() && i >= a.lbound(1) && i <= a.ubound(1);
}

}  // namespace brenok
