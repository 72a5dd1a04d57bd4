/*
 * Implements the column sizing of automatic tables. Reset sizes the four per-column arrays to the
 * same length, and every later pass indexes them by that count. WidenForSpan lets a cell that
 * spans several columns raise their widths. DistributeColumnWidths then shares out the table width
 * in fixed passes: narrowest widths first, then percentage columns, then fixed columns, then
 * automatic columns, then whatever is left. FitColumnWidths scales the result down when it is too
 * wide.
 */
#include "ui/forms/html/table_columns.h"

#include <algorithm>

namespace kx::html {

void Columns::Reset(std::size_t count) {
  min.assign(count, 0);
  max.assign(count, 0);
  fixed.assign(count, 0);
  percent.assign(count, 0);
}

// The sum is taken in long long, so many large widths cannot overflow. The shortfall is split
// evenly, with the remainder going one pixel each to the first columns: needed 10 over three
// columns holding 3 gives missing 7 and shares 3, 2, 2. Each share is capped at kGreedyWidth and
// added with CappedAdd.
void WidenForSpan(std::vector<int>& widths, std::size_t first, std::size_t span, int needed) {
  long long have = 0;
  for (std::size_t k = 0; k < span; ++k) have += widths[first + k];
  if (needed <= have) return;
  const long long missing = needed - have;
  const auto count = static_cast<long long>(span);
  for (std::size_t k = 0; k < span; ++k) {
    const long long share = missing / count + (static_cast<long long>(k) < missing % count ? 1 : 0);
    widths[first + k] = CappedAdd(widths[first + k], static_cast<int>(std::min<long long>(share, kGreedyWidth)));
  }
}

void DistributeColumnWidths(const Columns& columns, int width, std::vector<int>& w) {
  w = columns.min;
  const std::size_t n = w.size();
  long long rest = width;
  for (const int m : w) rest -= m;
  // With no width beyond the narrowest widths, or with no columns, the result stays at the
  // narrowest widths.
  if (rest <= 0 || n == 0) return;

  auto grow = [&](std::size_t c, long long target) {
    const long long add = std::min(rest, target - w[c]);
    if (add > 0) {
      w[c] += static_cast<int>(add);
      rest -= add;
    }
  };
  for (std::size_t c = 0; c < n; ++c) {
    // grow never hands out more than `rest`, so when width runs short the leftmost columns win. At
    // width 500, 20% asks for 100.
    if (columns.percent[c] > 0) grow(c, static_cast<long long>(width) * columns.percent[c] / 100);
  }
  for (std::size_t c = 0; c < n; ++c) {
    if (columns.percent[c] == 0 && columns.fixed[c] > 0) grow(c, columns.fixed[c]);
  }

  auto is_auto = [&](std::size_t c) { return columns.percent[c] == 0 && columns.fixed[c] == 0; };
  long long need = 0;
  for (std::size_t c = 0; c < n; ++c) {
    // An automatic column that already passes its wanted width contributes nothing here; the clamp
    // at 0 keeps it from reducing what the others need.
    if (is_auto(c)) need += std::max(0, columns.max[c] - w[c]);
  }
  if (need > 0) {
    const long long available = std::min(rest, need);
    long long given = 0;
    std::size_t last = n;
    for (std::size_t c = 0; c < n; ++c) {
      if (!is_auto(c) || columns.max[c] <= w[c]) continue;
      // Each column gets its shortfall's part of what is available. Two columns missing 30 and 10,
      // with 20 available, get 15 and 5.
      const long long add = (columns.max[c] - w[c]) * available / need;
      w[c] += static_cast<int>(add);
      given += add;
      last = c;
    }
    // Integer division can leave some pixels unassigned; they go to the last column that grew, so
    // exactly `available` is handed out.
    if (last < n) w[last] += static_cast<int>(available - given);
    rest -= available;
  }
  if (rest <= 0) return;

  bool any_auto = false;
  for (std::size_t c = 0; c < n; ++c) any_auto = any_auto || is_auto(c);
  // When no column is automatic, every column shares the rest.
  auto takes_rest = [&](std::size_t c) { return !any_auto || is_auto(c); };
  long long total = 0;
  long long count = 0;
  for (std::size_t c = 0; c < n; ++c) {
    if (!takes_rest(c)) continue;
    total += w[c];
    ++count;
  }
  long long given = 0;
  std::size_t last = n;
  for (std::size_t c = 0; c < n; ++c) {
    if (!takes_rest(c)) continue;
    // The rest is shared in proportion to current widths. When all of those are 0, it is shared
    // evenly: rest 10 over three columns gives 3 each, and the last column gets the remaining 1.
    const long long add = total > 0 ? rest * w[c] / total : rest / count;
    w[c] += static_cast<int>(add);
    given += add;
    last = c;
  }
  if (last < n) w[last] += static_cast<int>(rest - given);
}

// An empty vector returns before reaching back(), because its total of 0 is never above a width
// clamped at 0. Widths 60 and 40 fitted into 50 become 30 and 20.
void FitColumnWidths(std::vector<int>& widths, int width) {
  long long total = 0;
  for (const int w : widths) total += w;
  width = std::max(width, 0);
  if (total <= width) return;
  long long given = 0;
  for (int& w : widths) {
    w = static_cast<int>(w * static_cast<long long>(width) / total);
    given += w;
  }
  // What the rounding left over goes to the last column.
  widths.back() += static_cast<int>(width - given);
}

}  // namespace kx::html
