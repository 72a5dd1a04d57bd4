#pragma once
// Column widths of an automatic table, from what its cells need: each column has a narrowest
// width (its widest word), a wanted width (its longest line), and may be fixed in pixels or a
// percentage of the table.

#include <vector>

namespace kx::html {

// The wanted width of content that holds a percentage-wide table: as much as there is.
inline constexpr int kGreedyWidth = 1 << 20;

// Adds without passing kGreedyWidth (both arguments are at most that, so nothing overflows).
inline int CappedAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > kGreedyWidth ? kGreedyWidth : static_cast<int>(sum);
}

struct Columns {
  std::vector<int> min;
  std::vector<int> max;
  std::vector<int> fixed;    // pixels, 0 when none
  std::vector<int> percent;  // 0 when none

  void Reset(std::size_t count);
  std::size_t size() const { return min.size(); }
};

// Makes the columns first .. first+span-1 together at least `needed` wide, spreading what is
// missing evenly over them.
void WidenForSpan(std::vector<int>& widths, std::size_t first, std::size_t span, int needed);

// Shares `width` among the columns: each gets its narrowest width, then percentage columns
// their share, fixed columns their pixels, automatic columns grow towards their wanted width
// in proportion to what they miss, and what is left goes to the automatic columns (or to all
// when none is automatic). Never narrower than the narrowest widths.
void DistributeColumnWidths(const Columns& columns, int width, std::vector<int>& widths);

// Narrows the columns in proportion when together they are wider than `width`. Only a table held
// to kGreedyWidth has such columns (a cell in it holds a table as wide as that), and its columns
// must still end inside it.
void FitColumnWidths(std::vector<int>& widths, int width);

}  // namespace kx::html
