// Totals of printed amounts: the net total of a totals row, the total a page carries to the next.
//
// Contract:
// - A total is the sum of the amounts as the lines print them: each amount is taken to the
//   paisa the way a two-decimal mask rounds it ("########0.00": half away from zero), and the sum
//   is kept in whole paise. It never drifts from the printed figures and is never rounded
//   further (a total of lines that add to 73461.50 prints 73461.50, not 73462.00).
// - An amount that is not a finite number adds nothing.
// - Exact for totals up to 2^53 paise; beyond that the sum is the nearest double.
#pragma once

#include <string>
#include <string_view>

namespace qz::text {

class PaiseTotal {
 public:
  // Adds an amount as a two-decimal mask prints it.
  void add(double amount);
  void clear() { paise_ = 0; }
  // The total in whole paise.
  double paise() const { return paise_; }
  // The total in rupees, to the paisa.
  double rupees() const { return paise_ / 100; }
  // The total in a two-decimal mask.
  std::string text(std::string_view mask = "######0.00") const;

 private:
  double paise_ = 0;  // a whole number
};

}  // namespace qz::text
