#pragma once
// One table of toolkit behaviour, run against every backend: a small test window with text boxes,
// buttons, a check box and hover pairs (one inside a frame), and the scenarios that drive it.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/forms/form.h"
#include "ui/forms/ui_driver.h"

namespace kx::test {

inline constexpr Colour kRestingLabel = 0x00AE8888;
inline constexpr Colour kLitLabel = 0x00E0C4C4;

class ScenarioWindow final : public FormEvents {
 public:
  explicit ScenarioWindow(Application& app);

  Form form;
  std::vector<std::string> events;  // "Click cmdOk", "Change txtName", "GotFocus txtName", ...

  TextBox& Name() { return form.Get<TextBox>("txtName"); }
  TextBox& Digits() { return form.Get<TextBox>("txtDigits"); }
  Image& Picture(int i) { return form.Get<Image>("imgButton", i); }
  bool Saw(const std::string& event) const;
  int Count(const std::string& event) const;

  void MouseMove(Control* over, int buttons, Point at) override;
  void MouseDown(Control* over, int button, Point at) override;
  void Click(Control& control) override;
  void KeyPress(Control* control, char& key) override;
  void Change(Control& control) override;
  void GotFocus(Control& control) override;
  void LostFocus(Control& control) override;

 private:
  void ShowResting();
};

struct Scenario {
  std::string name;
  std::function<void(UiDriver&, ScenarioWindow&)> act;
  std::function<void(ScenarioWindow&)> check;  // gtest expectations
};

inline void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.name;
}

const std::vector<Scenario>& ToolkitScenarios();

}  // namespace kx::test
