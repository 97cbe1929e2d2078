/*
 * Solves three-row relations for whichever row is the unknown. pageFormula maps a page number to a
 * function, or to null for a page with no formula, and the caller runs that function with the row
 * to solve for and a reader. A formula does not read the row it computes, so a throw from the
 * reader concerns one of the known rows.
 */
#include "formulas.h"

#include <cmath>

namespace {

// Written out to the digits the results are specified with.
constexpr double twoPi = 6.28318530717959;
constexpr double fourPiSquared = 39.4784176043575;
// Values this small count as nothing on the reciprocal pages.
constexpr double tooSmall = 1e-32;

} // namespace

double parallelFormula(int resultRow, const rowReader& read) {
  if (resultRow == 2) {
    const double a = read(0);
    const double b = read(1);
    if (a < tooSmall || b < tooSmall)
      return 0;
    return 1 / (1 / b + 1 / a);
  }
  // 1 - resultRow picks the other of rows 0 and 1. A total of 100 with a known 150 gives 1 /
  // (1/100 - 1/150) = 300.
  const double other = read(1 - resultRow);
  const double total = read(2);
  if (other < tooSmall || total < tooSmall)
    return 0;
  return 1 / (1 / total - 1 / other);
}

double resonanceFormula(int resultRow, const rowReader& read) {
  switch (resultRow) {
  case 0: {
    const double l = read(1);
    const double f = read(2);
    return 1 / (fourPiSquared * f * f * l);
  }
  case 1: {
    const double c = read(0);
    const double f = read(2);
    return 1 / (fourPiSquared * f * f * c);
  }
  default: {
    const double c = read(0);
    const double l = read(1);
    return 1 / (twoPi * std::sqrt(l * c));
  }
  }
}

double ohmFormula(int resultRow, const rowReader& read) {
  switch (resultRow) {
  case 0:
    return read(1) * read(2);
  case 1: {
    const double u = read(0);
    return u / read(2);
  }
  default: {
    const double u = read(0);
    return u / read(1);
  }
  }
}

double reactanceFormula(int resultRow, const rowReader& read) {
  // The product of the two known rows, whichever they are, then times 2π.
  const int first = resultRow == 0 ? 1 : 0;
  const int second = resultRow == 2 ? 1 : 2;
  // Read into a local first, since C++ leaves the order of a product's operands open: with both
  // rows empty, the lower row's read is the one that throws.
  const double a = read(first);
  const double product = a * read(second);
  return 1 / (twoPi * product);
}

formula pageFormula(int page) {
  switch (page) {
  case 0:
  case 1:
    return parallelFormula;
  case 2:
    return resonanceFormula;
  case 4:
    return ohmFormula;
  case 5:
    return reactanceFormula;
  default:
    return nullptr;
  }
}
