// frmDNS as a customer types into it: the focus moving along the octet boxes, the paste of a
// whole address, the limits applied to a box that is left, and OK with its two messages.

#include "ui/connection/dns_dialog.h"

#include <gtest/gtest.h>

#include "support/window_harness.h"
#include "ui/forms/keys.h"

namespace kx::test {
namespace {

constexpr char kPaste = 0x16;  // Ctrl+V in a script of keys

// One dialog on its own services; a table of key cases makes one of these a case.
struct DnsDialogSetup {
  WindowHarness h;
  DnsDialog dialog{h.context};

  Form& F() { return dialog.GetForm(); }
  TextBox& Box(int row, int column) { return dialog.Box(row, column); }
  // Keys as the customer presses them, each to whatever has the focus then: digits and "." typed,
  // Backspace and Ctrl+V pressed.
  void Keys(const std::string& keys) {
    for (const char key : keys) {
      Control* focused = F().Focused();
      ASSERT_NE(focused, nullptr);
      if (key == '\b') {
        h.ui.PressKey(*focused, kKeyBack);
      } else if (key == kPaste) {
        h.ui.PressKey(*focused, 'V', kCtrlKey);
      } else {
        h.ui.Type(*focused, std::string(1, key));
      }
    }
  }
  std::string Texts() {
    std::string texts;
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 4; ++column)
        texts += (column > 0 ? "," : row > 0 ? " | " : "") + Box(row, column).Text();
    }
    return texts;
  }
  std::string FocusName() { return F().Focused() == nullptr ? "none" : F().Focused()->DisplayName(); }
  // The dialog shown modally, answered by `script`.
  std::optional<DnsServerPair> Ask(std::function<void()> script) {
    h.backend.AnswerModal("frmDNS", [script](Form&) { script(); });
    return dialog.Ask(nullptr);
  }
  // The box named as in "txtDNS2(3)".
  TextBox& Named(const std::string& name) {
    const auto open = name.find('(');
    return F().Get<TextBox>(name.substr(0, open), name[open + 1] - '0');
  }
};

struct DnsDialogFixture : ::testing::Test, DnsDialogSetup {};

TEST_F(DnsDialogFixture, TheLookOfTheDialog) {
  F().Show();
  for (int i = 0; i < 60 && F().GetTimer("tmExpand").Enabled(); ++i) h.ui.Wait(std::chrono::milliseconds(20));
  EXPECT_EQ(F().Caption(), "Larkspur Specify DNS");
  EXPECT_EQ(F().Bounds(), RectAt((1024 - 485) / 2, (768 - 129) / 2, 481, 121));
  EXPECT_FALSE(F().ShowInTaskbar());
  EXPECT_EQ(F().Get<Label>("lbl", 0).Text(), "Specify DNS");
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(Box(row, column).MaxLength(), 3);
      EXPECT_EQ(Box(row, column).Align(), Alignment::kCentre);
      EXPECT_TRUE(Box(row, column).GetFont().bold);
      EXPECT_EQ(Box(row, column).Bounds(), RectAt(52 * (column + 1), row == 0 ? 52 : 76, 33, 17));
    }
  }
  EXPECT_TRUE(F().Get<PushButton>("cmdOK").IsDefault());
  EXPECT_TRUE(F().Get<PushButton>("cmdCancel").IsCancel());
  EXPECT_EQ(F().Get<Label>("lblButtons", 0).ToolTip(),
            "Attempts Connecting to your ISP's server to test your internet connection.");
}

TEST(DnsDialog, KeyRules) {
  // Each step: the box the customer clicks into, then the keys pressed from there.
  using Steps = std::vector<std::pair<std::string, std::string>>;
  const std::string paste(1, kPaste);
  struct Case {
    const char* what;
    std::string clipboard;
    Steps steps;
    std::string texts;
    std::string focus;
  };
  const Case cases[] = {
      {"three digits move on", "", {{"txtDNS1(0)", "192"}}, "192,,, | ,,,", "txtDNS1(1)"},
      {"a digit then '.' moves on", "", {{"txtDNS1(0)", "8."}}, "8,,, | ,,,", "txtDNS1(1)"},
      {"'.' in an empty box does nothing", "", {{"txtDNS1(2)", "."}}, ",,, | ,,,", "txtDNS1(2)"},
      {"letters and blanks are dropped", "", {{"txtDNS1(0)", "a1 b-"}}, "1,,, | ,,,", "txtDNS1(0)"},
      {"a whole address, row by row",
       "",
       {{"txtDNS1(0)", "192.168.1.1.10.0.0.53"}},
       "192,168,1,1 | 10,0,0,53",
       "txtDNS2(3)"},
      {"the end of row 2 moves on to OK", "", {{"txtDNS2(3)", "7."}}, ",,, | ,,,7", "cmdOK"},
      {"a middle box left is kept to 255", "", {{"txtDNS1(1)", "300"}}, ",255,, | ,,,", "txtDNS1(2)"},
      {"a first box left is kept to 254", "", {{"txtDNS2(0)", "255"}}, ",,, | 254,,,", "txtDNS2(1)"},
      {"leading zeros go when the box is left", "", {{"txtDNS1(0)", "007"}}, "7,,, | ,,,", "txtDNS1(1)"},
      {"Backspace in an empty box goes back", "", {{"txtDNS1(0)", "12.3.\b"}}, "12,3,, | ,,,", "txtDNS1(1)"},
      // The box gone back to has its text selected: the next Backspace clears it.
      {"and the next Backspace clears that box", "", {{"txtDNS1(0)", "12.3.\b\b"}}, "12,,, | ,,,", "txtDNS1(1)"},
      {"Backspace in a row's first box stays", "", {{"txtDNS2(0)", "\b"}}, ",,, | ,,,", "txtDNS2(0)"},
      {"a box clicked into has its text selected",
       "",
       {{"txtDNS1(0)", "12."}, {"txtDNS1(0)", "9"}},
       "9,,, | ,,,",
       "txtDNS1(0)"},
      {"a paste fills row 1 and moves to row 2", "10.0.0.1", {{"txtDNS1(0)", paste}}, "10,0,0,1 | ,,,", "txtDNS2(0)"},
      {"a paste into row 2 ends in its last box", "10.0.0.1", {{"txtDNS2(0)", paste}}, ",,, | 10,0,0,1", "txtDNS2(3)"},
      {"three parts leave the fourth box",
       "10.0.0",
       {{"txtDNS1(3)", "9"}, {"txtDNS1(0)", paste}},
       "10,0,0,9 | ,,,",
       "txtDNS2(0)"},
      {"three parts in row 2", "10.0.0", {{"txtDNS2(3)", "9"}, {"txtDNS2(0)", paste}}, ",,, | 10,0,0,9", "txtDNS2(3)"},
      {"a line end around the copy is no part of it",
       "\r\n 10.1.2.3\r\n",
       {{"txtDNS1(0)", paste}},
       "10,1,2,3 | ,,,",
       "txtDNS2(0)"},
      {"no paste after a digit in a middle box", "10.0.0.1", {{"txtDNS1(1)", "4" + paste}}, ",4,, | ,,,", "txtDNS1(1)"},
      {"a key in a row's first box allows a paste again",
       "10.0.0.1",
       {{"txtDNS1(0)", "4\b" + paste}},
       "10,0,0,1 | ,,,",
       "txtDNS2(0)"},
      {"an empty clipboard pastes nothing", "", {{"txtDNS1(0)", paste}}, ",,, | ,,,", "txtDNS2(0)"},
      // A box the paste passes through is left and kept to its limit; the one it ends in is not.
      {"pasted octets are limited only in boxes left",
       "300.1.2.999",
       {{"txtDNS2(0)", paste}},
       ",,, | 254,1,2,999",
       "txtDNS2(3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DnsDialogSetup s;
    s.F().Show();
    if (!c.clipboard.empty()) s.h.clipboard.text = c.clipboard;
    for (const auto& [box, keys] : c.steps) {
      s.h.ui.Click(s.Named(box));
      s.Keys(keys);
    }
    EXPECT_EQ(s.Texts(), c.texts);
    EXPECT_EQ(s.FocusName(), c.focus);
  }
}

TEST_F(DnsDialogFixture, OkTakesTheAddressesWithoutLeadingZeros) {
  h.clipboard.text = "010.000.000.001";
  const auto servers = Ask([this] {
    h.ui.PressKey(Box(0, 0), 'V', kCtrlKey);
    Keys("10.0.0.2");
    h.ui.PressKey(*F().Focused(), kKeyReturn);
  });
  ASSERT_TRUE(servers.has_value());
  EXPECT_EQ(servers->primary, "10.0.0.1");
  EXPECT_EQ(servers->secondary, "10.0.0.2");
  EXPECT_TRUE(h.boxes.shown.empty());
  EXPECT_FALSE(F().Loaded());
}

TEST_F(DnsDialogFixture, OkRefusesEmptyBoxesAndEqualServersAndStays) {
  const auto servers = Ask([this] {
    h.ui.Type(Box(0, 0), "1");
    Keys(".2.3.4");
    h.ui.Click(F().Get<Label>("lblButtons", 0));  // three boxes of row 2 still empty
    EXPECT_TRUE(F().Visible());
    h.ui.Type(Box(1, 0), "1");
    Keys(".2.3.04");  // equal once written without the leading zero
    h.ui.PressKey(*F().Focused(), kKeyReturn);
    EXPECT_TRUE(F().Visible());
    h.ui.PressKey(Box(1, 3), kKeyBack);
    Keys("5");
    h.ui.Click(F().Get<Image>("imgButton", 0));
  });
  ASSERT_EQ(h.boxes.shown.size(), 2u);
  EXPECT_EQ(h.boxes.shown[0].text, "Please enter a value between 0 and 255 for all fields before continuing.");
  EXPECT_EQ(h.boxes.shown[0].flags, kMbOk | kMbIconInformation | kMbSetForeground);
  EXPECT_EQ(h.boxes.shown[1].text, "Sorry, the Primary DNS Server cannot be the same as the Secondary DNS Server");
  EXPECT_EQ(h.boxes.shown[1].flags, kMbOk | kMbIconInformation | kMbSetForeground);
  ASSERT_TRUE(servers.has_value());
  EXPECT_EQ(servers->primary, "1.2.3.4");
  EXPECT_EQ(servers->secondary, "1.2.3.5");
}

TEST_F(DnsDialogFixture, TheClosePictureAndEscapeAbort) {
  EXPECT_FALSE(Ask([this] {
                 h.ui.Type(Box(0, 0), "1");
                 h.ui.Click(F().Get<Image>("imgButton", 3));
               }).has_value());
  DnsDialog again(h.context);
  h.backend.AnswerModal("frmDNS", [this, &again](Form&) {
    h.ui.Type(again.Box(0, 0), "1");
    h.ui.PressKey(again.Box(0, 0), kKeyEscape);
  });
  EXPECT_FALSE(again.Ask(nullptr).has_value());
  EXPECT_FALSE(again.GetForm().Loaded());
  EXPECT_TRUE(h.boxes.shown.empty());
  // A dialog is no main window: closing it never ends the program.
  EXPECT_FALSE(h.app.Ended());
}

}  // namespace
}  // namespace kx::test
