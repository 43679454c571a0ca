#pragma once
// The standard normal quantile, by Acklam's rational approximation (relative
// error below 1.15e-9), used to turn uniform numbers into normal scores.

namespace quel {

// p in (0, 1): the quantile. p = 0 gives -infinity and p = 1 +infinity, each
// with errno set to ERANGE; p outside [0, 1] (or not a number) gives 0 with
// errno set to EDOM.
double InverseNormal(double p);

}  // namespace quel
