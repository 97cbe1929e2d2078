#pragma once

#include <functional>

// The formula pages' arithmetic. Each page has three value rows (0, 1, 2); the formula computes
// the result row from the other two, which it reads in base units through read (which throws
// calculatorFailure for a row without a value). All arithmetic is in double precision.
using rowReader = std::function<double(int row)>;
using formula = double (*)(int resultRow, const rowReader& read);

// Resistors in parallel and capacitors in series: the reciprocal of the sum of reciprocals
// (rows a, b and the total t). A known value below 1e-32 gives 0.
double parallelFormula(int resultRow, const rowReader& read);
// The oscillatory circuit: rows C (farads), L (henries) and f (hertz), f = 1 ÷ (2π √(LC)).
double resonanceFormula(int resultRow, const rowReader& read);
// Ohm's law: rows U, I and R, U = I × R.
double ohmFormula(int resultRow, const rowReader& read);
// A capacitor's reactance: rows C, f and X, X = 1 ÷ (2π f C).
double reactanceFormula(int resultRow, const rowReader& read);

// The formula of calculator page 0 to 6; none for the marking and standard-value pages (3 and 6).
formula pageFormula(int page);
