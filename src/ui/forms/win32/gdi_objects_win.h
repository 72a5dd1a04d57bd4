#pragma once
// RAII for GDI objects: fonts, brushes, bitmaps and regions are deleted with their owner.

#include <windows.h>

#include <utility>

namespace kx {

template <class Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle h) : h_(h) {}
  ~GdiObject() { Reset(); }
  GdiObject(GdiObject&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = std::exchange(other.h_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle Get() const { return h_; }
  // Hands the object over (to the system, as SetWindowRgn takes its region).
  Handle Release() { return std::exchange(h_, nullptr); }
  void Reset() {
    if (h_ != nullptr) DeleteObject(h_);
    h_ = nullptr;
  }

 private:
  Handle h_ = nullptr;
};

// A memory device context with a bitmap selected into it, for painting off screen.
class OffscreenCanvas {
 public:
  OffscreenCanvas(HDC screen, int width, int height)
      : dc_(CreateCompatibleDC(screen)),
        bitmap_(CreateCompatibleBitmap(screen, width > 0 ? width : 1, height > 0 ? height : 1)) {
    old_ = SelectObject(dc_, bitmap_.Get());
  }
  ~OffscreenCanvas() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  GdiObject<HBITMAP> bitmap_;
  HGDIOBJ old_;
};

}  // namespace kx
