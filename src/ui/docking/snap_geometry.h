#pragma once
// The geometry of magnetic docking, apart from any window system: where a dragged window snaps,
// and which windows travel with the main window. Screen pixels; right and bottom exclusive.

#include <vector>

#include "ui/forms/geometry.h"

namespace kx {

inline constexpr int kSnapDistance = 10;

// Carried from one move step to the next within a drag.
struct DragState {
  int grab_offset_x = 0;  // pointer minus the window's left while it follows the pointer
  int grab_offset_y = 0;
  bool snapped_x = false;  // the last step snapped on that axis
  bool snapped_y = false;
};

// Element 0 is the work area (inner alignments only); the rest are the application's other
// visible windows, in the order of its window list.
using SnapTargets = std::vector<Rect>;

// One move step: the window follows the pointer by the grab offset (undoing the previous step's
// snap), then each axis snaps to the nearest target edge closer than the snap distance; ties go
// to the earlier target.
Rect MoveSnap(const Rect& proposed, Point pointer, const SnapTargets& targets, DragState& state);

// One sizing step: the moving edges (by the system's edge code 1..8) snap to target edges.
Rect SizeSnap(const Rect& proposed, int edge, const SnapTargets& targets);

// Whether `window` is docked against the main window's rectangle: above it, below it overlapping
// one pixel (where tool windows are placed), or beside it.
bool IsDockedTo(const Rect& main, const Rect& window);

// Where a docked window goes when the main window moves from `main_before` to `main_after`.
Rect FollowMain(const Rect& main_before, const Rect& main_after, const Rect& window);

}  // namespace kx
