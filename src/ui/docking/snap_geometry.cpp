#include "ui/docking/snap_geometry.h"

#include <cstdlib>

namespace kx {
namespace {

// One axis of one target: the candidate alignments in their order of trial.
struct Candidate {
  int moving_edge;  // the edge of the window being aligned (its position before snapping)
  int target_edge;
  bool moves_low_edge;  // true: the window's left/top takes the target edge; false: its right/bottom
};

// Tries the candidates in order against the best distance so far; the first that is strictly
// closer is taken, giving the new position of the low edge (left/top).
bool TrySnap(const Candidate* candidates, int count, int size, int& best, int& new_low) {
  for (int i = 0; i < count; ++i) {
    const Candidate& c = candidates[i];
    const int distance = std::abs(c.moving_edge - c.target_edge);
    if (distance >= best) continue;
    best = distance;
    new_low = c.moves_low_edge ? c.target_edge : c.target_edge - size;
    return true;
  }
  return false;
}

bool OverlapsVertically(const Rect& p, const Rect& t) {
  return t.top < p.bottom + kSnapDistance && p.top - kSnapDistance < t.bottom;
}

bool OverlapsHorizontally(const Rect& p, const Rect& t) {
  return t.left < p.right + kSnapDistance && p.left - kSnapDistance < t.right;
}

}  // namespace

Rect MoveSnap(const Rect& proposed, Point pointer, const SnapTargets& targets, DragState& state) {
  const int w = proposed.Width();
  const int h = proposed.Height();
  Rect p = proposed;
  // Follow the pointer: after a snap the window is put back where the pointer would have it.
  if (state.snapped_x) {
    p.left = pointer.x - state.grab_offset_x;
    p.right = p.left + w;
  } else {
    state.grab_offset_x = pointer.x - p.left;
  }
  if (state.snapped_y) {
    p.top = pointer.y - state.grab_offset_y;
    p.bottom = p.top + h;
  } else {
    state.grab_offset_y = pointer.y - p.top;
  }

  int best_x = kSnapDistance;
  int best_y = kSnapDistance;
  int left = p.left;
  int top = p.top;
  state.snapped_x = state.snapped_y = false;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Rect& t = targets[i];
    const bool window = i > 0;  // the work area offers only the inner alignments
    if (OverlapsVertically(p, t)) {
      const Candidate all[] = {
          {p.left, t.left, true}, {p.left, t.right, true}, {p.right, t.left, false}, {p.right, t.right, false}};
      const Candidate inner[] = {{p.left, t.left, true}, {p.right, t.right, false}};
      if (window ? TrySnap(all, 4, w, best_x, left) : TrySnap(inner, 2, w, best_x, left)) {
        state.snapped_x = true;
      }
    }
    if (OverlapsHorizontally(p, t)) {
      const Candidate all[] = {
          {p.top, t.top, true}, {p.top, t.bottom, true}, {p.bottom, t.top, false}, {p.bottom, t.bottom, false}};
      const Candidate inner[] = {{p.top, t.top, true}, {p.bottom, t.bottom, false}};
      if (window ? TrySnap(all, 4, h, best_y, top) : TrySnap(inner, 2, h, best_y, top)) {
        state.snapped_y = true;
      }
    }
  }
  return RectAt(left, top, w, h);
}

Rect SizeSnap(const Rect& proposed, int edge, const SnapTargets& targets) {
  const bool left_moves = edge == 1 || edge == 4 || edge == 7;
  const bool top_moves = edge == 3 || edge == 4 || edge == 5;
  Rect r = proposed;
  int best_x = kSnapDistance;
  int best_y = kSnapDistance;
  const int moving_x = left_moves ? proposed.left : proposed.right;
  const int moving_y = top_moves ? proposed.top : proposed.bottom;
  for (const Rect& t : targets) {
    if (OverlapsVertically(proposed, t)) {
      for (int target : {t.left, t.right}) {
        const int d = std::abs(moving_x - target);
        if (d < best_x) {
          best_x = d;
          (left_moves ? r.left : r.right) = target;
          break;
        }
      }
    }
    if (OverlapsHorizontally(proposed, t)) {
      for (int target : {t.top, t.bottom}) {
        const int d = std::abs(moving_y - target);
        if (d < best_y) {
          best_y = d;
          (top_moves ? r.top : r.bottom) = target;
          break;
        }
      }
    }
  }
  return r;
}

bool IsDockedTo(const Rect& m, const Rect& w) {
  return m.top == w.bottom || w.top == m.bottom - 1 || w.right == m.left || m.right == w.left;
}

Rect FollowMain(const Rect& main_before, const Rect& main_after, const Rect& window) {
  return RectAt(main_after.left + (window.left - main_before.left), main_after.top + (window.top - main_before.top),
                window.Width(), window.Height());
}

}  // namespace kx
