#pragma once
// A frame: a window of ours that holds controls, paints its picture or colour, its etched border
// with the caption, and the windowless controls inside it.

#include "ui/forms/controls.h"
#include "ui/forms/win32/win32_control_win.h"

namespace kx {

class FrameControl final : public Win32Control {
 public:
  FrameControl(Win32FormView& view, Frame& frame) : Win32Control(view, frame), frame_(frame) {}
  void Create(HWND parent) override;
  LRESULT Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void PaintBackground(HDC dc, const RECT& client);

  Frame& frame_;
};

}  // namespace kx
