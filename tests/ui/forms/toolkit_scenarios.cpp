/*
 * Builds the window that every backend's toolkit scenarios run against, and defines those
 * scenarios. ScenarioWindow lays out its controls and takes the form's events: clicks, changes,
 * focus moves and mouse presses are logged as strings in events for the checks to count or order,
 * KeyPress filters keys, and MouseMove swaps hover pictures. Each Scenario pairs an act step that
 * drives the window through a UiDriver with a check step of gtest expectations.
 */
#include "ui/forms/toolkit_scenarios.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "ui/forms/keys.h"

namespace kx::test {

ScenarioWindow::ScenarioWindow(Application& app) : form(app, "frmScenario") {
  form.SetEvents(this);
  form.SetCaption("Scenario");
  form.SetBounds(RectAt(100, 100, 400, 260));
  form.SetBackColour(Rgb(230, 230, 240));

  auto& name = form.Add<TextBox>("txtName");
  name.Move(10, 10, 120, 22);
  // TypingStopsAtMaxLength and TypingReplacesTheSelection rely on this limit of 5.
  name.SetMaxLength(5);
  auto& digits = form.Add<TextBox>("txtDigits");
  digits.Move(10, 40, 120, 22);
  auto& check = form.Add<CheckBox>("chkOption");
  check.Move(10, 70, 120, 20);
  check.SetCaption("Option");
  auto& ok = form.Add<PushButton>("cmdOk");
  ok.Move(10, 100, 80, 26);
  ok.SetCaption("OK");
  // Enter presses the default button and Escape the cancel one, as the Enter and Escape scenarios
  // check.
  ok.SetDefault(true);
  auto& cancel = form.Add<PushButton>("cmdCancel");
  cancel.Move(100, 100, 80, 26);
  cancel.SetCaption("Cancel");
  cancel.SetCancel(true);

  // A hover pair on the form with its caption label, and one inside a frame.
  for (int i = 0; i < 2; ++i) {
    // Even indexes are resting pictures and odd ones their hover partners: 0 and 1 on the form, 2
    // and 3 in the frame, each pair at one position, so the hover picture lies over its resting
    // one.
    auto& img = form.Add<Image>("imgButton", i);
    img.Move(200, 10, 60, 40);
    img.SetPicture(i == 0 ? "test.resting" : "test.hover");
  }
  auto& label = form.Add<Label>("lblButtons", 0);
  label.Move(200, 55, 80, 16);
  label.SetText("Button");
  label.SetForeColour(kRestingLabel);
  auto& frame = form.Add<Frame>("frPanel");
  frame.Move(200, 120, 150, 80);
  frame.SetBorder(false);
  for (int i = 2; i < 4; ++i) {
    auto& img = form.Add<Image>("imgButton", i);
    img.SetContainer(&frame);
    img.Move(10, 10, 40, 40);
    img.SetPicture(i == 2 ? "test.resting" : "test.hover");
  }
  // Starts with only the even pictures visible and the label in its resting colour.
  ShowResting();
}

bool ScenarioWindow::Saw(const std::string& event) const {
  return Count(event) > 0;
}

int ScenarioWindow::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void ScenarioWindow::ShowResting() {
  // i % 2 == 0 shows 0 and 2 and hides 1 and 3.
  for (int i = 0; i < 4; ++i) Picture(i).SetVisible(i % 2 == 0);
  form.Get<Label>("lblButtons", 0).SetForeColour(kRestingLabel);
}

void ScenarioWindow::MouseMove(Control* over, int, Point) {
  // Hovering a resting picture swaps it for the next index, and only pair 0 also lights the label.
  // The form background or the frame restores the resting pictures. Any other control, the hover
  // pictures included, leaves everything as it is, so the lit picture stays while the pointer
  // stays on it.
  if (over != nullptr && over->Name() == "imgButton" && over->Index() % 2 == 0) {
    over->SetVisible(false);
    Picture(over->Index() + 1).SetVisible(true);
    if (over->Index() == 0) form.Get<Label>("lblButtons", 0).SetForeColour(kLitLabel);
  } else if (over == nullptr || over->Kind() == ControlKind::kFrame) {
    ShowResting();
  }
}

void ScenarioWindow::MouseDown(Control* over, int button, Point) {
  // Logs the control under the pointer, or form when there is none, with the button number;
  // RightButtonPressIsNoClick expects 2 for the right button.
  events.push_back("MouseDown " + (over != nullptr ? over->DisplayName() : std::string("form")) + " " +
                   std::to_string(button));
}

void ScenarioWindow::Click(Control& control) {
  events.push_back("Click " + control.DisplayName());
}

void ScenarioWindow::KeyPress(Control* control, char& key) {
  // The digits box takes digits and Backspace only.
  if (control != nullptr && control->Is("txtDigits") && key != '\b' && (key < '0' || key > '9')) key = 0;
}

void ScenarioWindow::Change(Control& control) {
  events.push_back("Change " + control.DisplayName());
}
void ScenarioWindow::GotFocus(Control& control) {
  events.push_back("GotFocus " + control.DisplayName());
}
void ScenarioWindow::LostFocus(Control& control) {
  events.push_back("LostFocus " + control.DisplayName());
}

const std::vector<Scenario>& ToolkitScenarios() {
  // Built once on the first call and returned by reference, so every backend runs the same list.
  static const std::vector<Scenario> scenarios = {
      {"TypingStopsAtMaxLength", [](UiDriver& ui, ScenarioWindow& w) { ui.Type(w.Name(), "abcdefg"); },
       [](ScenarioWindow& w) {
         EXPECT_EQ(w.Name().Text(), "abcde");
         // Each of the five accepted characters raises Change once, and the two refused ones raise
         // none.
         EXPECT_EQ(w.Count("Change txtName"), 5);
       }},
      {"KeyPressDropsKeys", [](UiDriver& ui, ScenarioWindow& w) { ui.Type(w.Digits(), "a1-b2 3"); },
       [](ScenarioWindow& w) {
         EXPECT_EQ(w.Digits().Text(), "123");
         // From a1-b2 3, only 1, 2 and 3 pass KeyPress, hence three Changes.
         EXPECT_EQ(w.Count("Change txtDigits"), 3);
       }},
      {"BackspaceDeletesBeforeTheCaret",
       [](UiDriver& ui, ScenarioWindow& w) {
         ui.Type(w.Digits(), "456");
         ui.PressKey(w.Digits(), kKeyBack);
       },
       [](ScenarioWindow& w) { EXPECT_EQ(w.Digits().Text(), "45"); }},
      {"TypingReplacesTheSelection",
       [](UiDriver& ui, ScenarioWindow& w) {
         ui.Type(w.Name(), "abcde");
         w.Name().SelectAll();
         ui.Type(w.Name(), "x");
       },
       [](ScenarioWindow& w) {
         // A full box takes a key in place of its selected text.
         EXPECT_EQ(w.Name().Text(), "x");
         EXPECT_EQ(w.Name().SelLength(), 0);
         // Five Changes come from abcde and one from the x replacing the selection; SelectAll
         // raises none.
         EXPECT_EQ(w.Count("Change txtName"), 6);
       }},
      {"BackspaceDeletesTheSelection",
       [](UiDriver& ui, ScenarioWindow& w) {
         ui.Type(w.Digits(), "4567");
         w.Digits().SetSelection(1, 2);
         ui.PressKey(w.Digits(), kKeyBack);
         // With 56 of 4567 selected, Backspace leaves 47 with the caret after 4, so 8 lands
         // between them: 487.
         ui.Type(w.Digits(), "8");
       },
       [](ScenarioWindow& w) { EXPECT_EQ(w.Digits().Text(), "487"); }},
      {"FocusMovesWithLostAndGotFocus",
       [](UiDriver& ui, ScenarioWindow& w) {
         ui.Focus(w.Name());
         ui.Click(w.form.Get<CheckBox>("chkOption"));
       },
       [](ScenarioWindow& w) {
         const auto lost = std::find(w.events.begin(), w.events.end(), "LostFocus txtName");
         const auto got = std::find(w.events.begin(), w.events.end(), "GotFocus chkOption");
         ASSERT_NE(lost, w.events.end());
         ASSERT_NE(got, w.events.end());
         // The positions in events are compared: focus must leave the name box before the check
         // box gets it.
         EXPECT_LT(lost, got);
         EXPECT_TRUE(w.form.Get<CheckBox>("chkOption").Checked());
         EXPECT_TRUE(w.Saw("Click chkOption"));
       }},
      {"TabMovesToTheNextControl", [](UiDriver& ui, ScenarioWindow& w) { ui.PressKey(w.Name(), kKeyTab); },
       [](ScenarioWindow& w) {
         EXPECT_TRUE(w.Digits().HasFocus());
         EXPECT_TRUE(w.Saw("GotFocus txtDigits"));
       }},
      {"EnterPressesTheDefaultButton",
       [](UiDriver& ui, ScenarioWindow& w) {
         ui.Type(w.Name(), "ab");
         ui.PressKey(w.Name(), kKeyReturn);
       },
       [](ScenarioWindow& w) {
         EXPECT_EQ(w.Count("Click cmdOk"), 1);
         // Enter clicks OK and adds no character to the text.
         EXPECT_EQ(w.Name().Text(), "ab");
       }},
      {"EscapePressesTheCancelButton", [](UiDriver& ui, ScenarioWindow& w) { ui.PressKey(w.Digits(), kKeyEscape); },
       [](ScenarioWindow& w) {
         EXPECT_EQ(w.Count("Click cmdCancel"), 1);
         EXPECT_FALSE(w.Saw("Click cmdOk"));
       }},
      {"HoverShowsTheLitPictureAndLabel", [](UiDriver& ui, ScenarioWindow& w) { ui.Hover(w.Picture(0)); },
       [](ScenarioWindow& w) {
         EXPECT_FALSE(w.Picture(0).Visible());
         EXPECT_TRUE(w.Picture(1).Visible());
         EXPECT_EQ(w.form.Get<Label>("lblButtons", 0).ForeColour(), kLitLabel);
       }},
      {"BackgroundRestoresTheRestingPictures",
       [](UiDriver& ui, ScenarioWindow& w) {
         ui.Hover(w.Picture(0));
         // This point near the form's lower right lies off every control, so it counts as
         // background and restores the resting pictures.
         ui.MovePointer(w.form, {380, 240});
       },
       [](ScenarioWindow& w) {
         EXPECT_TRUE(w.Picture(0).Visible());
         EXPECT_FALSE(w.Picture(1).Visible());
         EXPECT_EQ(w.form.Get<Label>("lblButtons", 0).ForeColour(), kRestingLabel);
       }},
      {"HoverInsideAFrame", [](UiDriver& ui, ScenarioWindow& w) { ui.Hover(w.Picture(2)); },
       [](ScenarioWindow& w) {
         EXPECT_FALSE(w.Picture(2).Visible());
         EXPECT_TRUE(w.Picture(3).Visible());
       }},
      {"ClickLandsOnTheHoverPicture", [](UiDriver& ui, ScenarioWindow& w) { ui.Click(w.Picture(0)); },
       [](ScenarioWindow& w) {
         // Once the pointer is over picture 0, picture 1 is the one shown there, so the click goes
         // to it.
         EXPECT_TRUE(w.Saw("Click imgButton(1)"));
         EXPECT_FALSE(w.Saw("Click imgButton(0)"));
       }},
      {"RightButtonPressIsNoClick",
       [](UiDriver& ui, ScenarioWindow& w) { ui.PressMouse(w.form, CentreOf(w.Picture(0)), kRightButton); },
       [](ScenarioWindow& w) {
         // The press reaches MouseDown on the shown hover picture, but a right button raises no
         // Click.
         EXPECT_TRUE(w.Saw("MouseDown imgButton(1) 2"));
         EXPECT_FALSE(w.Saw("Click imgButton(1)"));
       }},
      {"TextSetByCodeRaisesChangeOnce",
       [](UiDriver& ui, ScenarioWindow& w) {
         w.Name().SetText("xyz");
         w.Name().SetText("xyz");
         // Setting the same text twice raises Change only for the first call, which alters the
         // text; Settle lets any pending events arrive before the check.
         ui.Settle();
       },
       [](ScenarioWindow& w) {
         EXPECT_EQ(w.Count("Change txtName"), 1);
         EXPECT_EQ(w.Name().Text(), "xyz");
       }},
  };
  return scenarios;
}

}  // namespace kx::test
