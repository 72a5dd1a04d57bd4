#pragma once
// The controls that have no window of their own: labels, images, shapes and lines, painted by
// their container (the form or a frame) into its off-screen picture.

#include "ui/forms/controls.h"
#include "ui/forms/win32/win32_control_win.h"

namespace kx {

class LabelControl final : public Win32Control {
 public:
  LabelControl(Win32FormView& view, Label& label) : Win32Control(view, label), label_(label) {}
  void Paint(HDC dc) override;

 private:
  Label& label_;
};

class ImageControl final : public Win32Control {
 public:
  ImageControl(Win32FormView& view, Image& image) : Win32Control(view, image), image_(image) {}
  void Paint(HDC dc) override;

 private:
  Image& image_;
};

class ShapeControl final : public Win32Control {
 public:
  ShapeControl(Win32FormView& view, Shape& shape) : Win32Control(view, shape), shape_(shape) {}
  void Paint(HDC dc) override;

 private:
  Shape& shape_;
};

class LineControl final : public Win32Control {
 public:
  LineControl(Win32FormView& view, Line& line) : Win32Control(view, line), line_(line) {}
  void Paint(HDC dc) override;

 private:
  Line& line_;
};

}  // namespace kx
