#pragma once
// Conversions between a rank (Spearman) correlation coefficient r and the
// product-moment (Pearson) coefficient rho of bivariate normal scores with
// that rank correlation: rho = 2 sin(pi r / 6), r = (6 / pi) asin(rho / 2).
// Planners type rank coefficients; the matrices work with product-moment
// ones. A coefficient of exactly 1 maps to exactly 1 both ways.

namespace quel {

double RankToProductMoment(double rank);
double ProductMomentToRank(double productMoment);

}  // namespace quel
