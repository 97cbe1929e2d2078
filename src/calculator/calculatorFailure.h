#pragma once

// What the calculator's reading and formulas throw when a row cannot give a value (empty, not a
// number, no unit) or a formula cannot be computed; the recalculation catches it and empties the
// result row.
struct calculatorFailure {
  int code = 0;
};
