#pragma once
// A tool window's HTML view as the place an activity log renders into.

#include "log/page_view.h"
#include "ui/forms/controls.h"

namespace kx {

class LogView final : public PageView {
 public:
  explicit LogView(HtmlView& view) : view_(view) {}
  void ShowPage(const std::string& page) override { view_.SetPage(page); }

 private:
  HtmlView& view_;
};

}  // namespace kx
