#include "ui/chrome/tool_window.h"

#include "ui/chrome/placement.h"

namespace kx {

void EndIfLastWindow(WindowContext& context) {
  if (kx::EndIfLastWindow(context.app.LoadedCount(), context.files, context.values.ini_path)) context.app.End();
}

ToolWindow::ToolWindow(WindowContext& context, std::string form_name, std::string design_caption, ChromeDescription spec)
    : context_(context),
      form_(context.app, std::move(form_name)),
      design_caption_(std::move(design_caption)),
      chrome_(form_, std::move(spec)) {
  form_.SetEvents(this);
  form_.SetOwner(context_.launcher);
  const Size design = chrome_.Spec().target;
  form_.SetBounds(RectAt(0, 0, design.width, design.height));
}

ToolWindow::~ToolWindow() {
  if (context_.current_tool_window == &form_) context_.current_tool_window = nullptr;
  context_.docking.UnregisterDocking(form_);
}

void ToolWindow::AddClosePair(int first, Point at, const std::string& picture) {
  for (int i = 0; i < 2; ++i) {
    auto& image = form_.Add<Image>("imgButton", first + i);
    image.Move(at.x, at.y, 24, 24);
    image.SetPicture(i == 0 ? picture : picture + ".hover");
    image.SetToolTip("Close");
    image.SetVisible(i == 0);
  }
}

void ToolWindow::Load() {
  const ChromeDescription& spec = chrome_.Spec();
  form_.SetCaption(context_.values.heading_prefix + " " + design_caption_);
  if (spec.placement == Placement::kCentred) CentreOnScreen(form_, spec.target);
  form_.Resize(spec.load_size.width, spec.load_size.height);
  chrome_.SetUpButtons();
  if (spec.placement == Placement::kUnderLauncher && context_.launcher != nullptr) {
    FirstPlacementUnderLauncher(form_, *context_.launcher);
  }
  if (spec.docking) context_.docking.RegisterDocking(form_, false);
  chrome_.ApplyRegion();
  chrome_.StartExpand();
}

void ToolWindow::Activate() {
  if (chrome_.Spec().placement == Placement::kUnderLauncher) PlaceUnderLauncher(context_);
}

void ToolWindow::Unload() {
  chrome_.StopExpand();
  context_.docking.UnregisterDocking(form_);
  if (context_.current_tool_window == &form_) context_.current_tool_window = nullptr;
  EndIfLastWindow(context_);
}

void ToolWindow::MouseMove(Control* over, int, Point) {
  chrome_.PointerOver(over);
}

void ToolWindow::MouseDown(Control* over, int button, Point) {
  chrome_.Press(over, button);
}

void ToolWindow::Click(Control& control) {
  chrome_.Click(control);
}

void ToolWindow::Tick(Timer& timer) {
  if (chrome_.IsExpandTimer(timer)) chrome_.ExpandTick();
}

}  // namespace kx
