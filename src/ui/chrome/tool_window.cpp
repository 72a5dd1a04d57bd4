/*
 * Runs the shared part of every chrome'd window's form events and leaves the rest to the derived
 * window's virtual hooks. Each handler applies the chrome's rule first: caption, sizing,
 * placement, docking, hover, drag, close and the opening animation. The hook runs after it, except
 * in MoveOnlyPress; Click and Tick pass on only what the chrome does not claim. Unload and the
 * destructor both release the docking and clear the context's current-window pointer.
 */
#include "ui/chrome/tool_window.h"

#include "ui/chrome/placement.h"

namespace kx {

void EndIfLastWindow(WindowContext& context) {
  // The kx:: qualifier picks the overload that takes the loaded count, the files and the INI path;
  // only its true answer ends the application.
  if (kx::EndIfLastWindow(context.app.LoadedCount(), context.files, context.values.ini_path)) context.app.End();
}

ToolWindow::ToolWindow(WindowContext& context, std::string form_name, std::string design_caption,
                       ChromeDescription description)
    : context_(context),
      form_(context.app, std::move(form_name)),
      design_caption_(std::move(design_caption)),
      chrome_(form_, std::move(description)) {
  form_.SetEvents(this);
  form_.SetOwner(context_.launcher);
  // Until Load resizes and places the form, it stands at the screen's top-left at its target size.
  const Size design = chrome_.Description().target;
  form_.SetBounds(RectAt(0, 0, design.width, design.height));
}

ToolWindow::~ToolWindow() {
  // The pointer is cleared only while it still names this form, so a newer tool window's entry
  // survives.
  if (context_.current_tool_window == &form_) context_.current_tool_window = nullptr;
  context_.docking.UnregisterDocking(form_);
}

void ToolWindow::Load() {
  const ChromeDescription& description = chrome_.Description();
  form_.SetCaption(context_.values.heading_prefix + " " + design_caption_);
  if (description.placement == Placement::kCentred) {
    const ScreenInfo screen = context_.app.Screen();
    const Size design = description.centred_design;
    // A non-zero centred design is in twips and is converted per axis: 7275 x 1935 at 15 twips per
    // pixel centres a 485 x 129 pixel window. With width 0 the pixel target is used.
    CentreOnScreen(form_, design.width > 0 ? Size{TwipsToPixels(design.width, screen.twips_per_pixel_x),
                                                  TwipsToPixels(design.height, screen.twips_per_pixel_y)}
                                           : description.target);
  }
  // Centring uses the design size; the form then takes its load size, which the opening animation
  // grows from.
  form_.Resize(description.load_size.width, description.load_size.height);
  chrome_.SetUpButtons();
  // Placement under the launcher comes after sizing and is skipped when no launcher exists.
  if (description.placement == Placement::kUnderLauncher && context_.launcher != nullptr) {
    FirstPlacementUnderLauncher(form_, *context_.launcher);
  }
  if (description.docking) context_.docking.RegisterDocking(form_, false);
  // The region is applied before the animation starts, so the first frame already has its corners.
  chrome_.ApplyRegion();
  chrome_.StartExpand();
  OnLoad();
}

void ToolWindow::Activate() {
  // The placement runs again on every activation, not only at load.
  if (chrome_.Description().placement == Placement::kUnderLauncher) PlaceUnderLauncher(context_);
  OnActivate();
}

bool ToolWindow::QueryUnload() {
  return OnQueryUnload();
}

void ToolWindow::Unload() {
  OnUnload();
  chrome_.StopExpand();
  context_.docking.UnregisterDocking(form_);
  if (context_.current_tool_window == &form_) context_.current_tool_window = nullptr;
  // Windows whose description is not a main window never end the application here.
  if (chrome_.Description().main_window) EndIfLastWindow(context_);
}

void ToolWindow::MouseMove(Control* over, int buttons, Point at) {
  chrome_.PointerOver(over);
  OnMouseMove(over, buttons, at);
}

void ToolWindow::MoveOnlyPress(Control* over, int button) {
  chrome_.Press(over, button);
}

void ToolWindow::MouseDown(Control* over, int button, Point at) {
  // Press returns only once a drag is over, so OnMouseDown sees the window already dropped.
  chrome_.Press(over, button);
  OnMouseDown(over, button, at);
}

void ToolWindow::Click(Control& control) {
  // The chrome claims both close pictures, so neither reaches OnClick.
  if (!chrome_.Click(control)) OnClick(control);
}

void ToolWindow::Tick(Timer& timer) {
  if (chrome_.IsExpandTimer(timer)) {
    chrome_.ExpandTick();
  } else {
    OnTick(timer);
  }
}

}  // namespace kx
