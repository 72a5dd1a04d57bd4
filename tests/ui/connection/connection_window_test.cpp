// The Connection Tools window itself: its buttons by system, hover, the rule of one timed action
// at a time, hiding and showing, and the log that goes to the help desk (copy and save).

#include <gtest/gtest.h>

#include "connection_fixture.h"
#include "log/log_page.h"
#include "ui/chrome/window_table.h"
#include "ui/forms/keys.h"

namespace kx::test {
namespace {

using A = ConnectionAction;

TEST(ConnectionWindow, ButtonsBySystem) {
  struct Case {
    const char* scenario;
    std::vector<bool> labels;    // lblButtons(0..6) shown
    std::vector<bool> pictures;  // imgButton(2k) shown, k = 0..6
    const char* label5;
  };
  const Case cases[] = {
      {"win98", {1, 1, 1, 0, 0, 0, 1}, {1, 1, 1, 0, 0, 0, 0}, "Reinstall TCP/IP"},
      {"winme", {1, 1, 1, 0, 0, 0, 1}, {1, 1, 1, 0, 0, 0, 0}, "Reinstall TCP/IP"},
      {"win2000", {1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 0}, "Reset TCP/IP"},
      {"xp", {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, "Reinstall TCP/IP"},
      // Later NT systems have no name of their own here: no diagnostics picture.
      {"win10", {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 0}, "Reinstall TCP/IP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    ConnectionSetup s;
    s.Open(c.scenario);
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(s.F().Get<Label>("lblButtons", k).Visible(), c.labels[k]) << "label " << k;
      EXPECT_EQ(s.Picture(2 * k).Visible(), c.pictures[k]) << "picture " << 2 * k;
      EXPECT_FALSE(s.Picture(2 * k + 1).Visible()) << "picture " << 2 * k + 1;
    }
    EXPECT_EQ(s.ButtonLabel(A::kResetTcpIp).Text(), c.label5);
  }
}

TEST_F(ConnectionFixture, CaptionTooltipsAndAFreshLog) {
  Open("xp");
  EXPECT_EQ(F().Caption(), "Larkspur Connection Tools");
  EXPECT_EQ(F().Bounds().Size(), (Size{451, 381}));
  EXPECT_EQ(F().Get<Label>("lbl", 0).Text(), "Connection Tools");
  EXPECT_EQ(ButtonLabel(A::kFlushDns).ToolTip(),
            "Clears your DNS cache.  Can be useful to resolve DNS related problems.");
  EXPECT_EQ(Picture(8).ToolTip(), ButtonLabel(A::kFlushDns).ToolTip());
  EXPECT_EQ(ButtonLabel(A::kResetTcpIp).ToolTip(),
            "Reinstalls TCP/IP on windows.  Only use this if asked to by your ISP's Technician.");
  EXPECT_EQ(Picture(10).ToolTip(), "");  // pairs 5 and 6 have none
  EXPECT_EQ(ButtonLabel(A::kNetDiagnostics).ToolTip(), "");
  EXPECT_EQ(Picture(ConnectionToolsChrome().close_image + 1).ToolTip(), "Close");
  for (const char* timer : {"tmCTest", "tmRR", "tmDNS", "tmDHCP", "tmRTCP"}) {
    EXPECT_EQ(F().GetTimer(timer).Interval(), 500);
    EXPECT_FALSE(F().GetTimer(timer).Enabled());
  }
  // The welcome text and an empty table.
  EXPECT_EQ(View().Page(), std::string(kConnectionToolsHead) + std::string(kPageTail));

  ConnectionSetup w2000;
  w2000.Open("win2000");
  EXPECT_EQ(w2000.ButtonLabel(A::kResetTcpIp).ToolTip(), "");
}

TEST_F(ConnectionFixture, HoverLeavesOutWhatTheSystemLacksAndTheButtonsOfARunningAction) {
  Open("win98");
  // The diagnostics label stands without its picture: pointing at it lights nothing.
  h.ui.Hover(ButtonLabel(A::kNetDiagnostics));
  EXPECT_FALSE(Picture(13).Visible());
  EXPECT_FALSE(Picture(12).Visible());
  h.ui.MovePointer(F(), {60, 350});
  EXPECT_FALSE(Picture(12).Visible());  // nor does the background bring it back

  h.ui.Hover(Picture(0));
  EXPECT_TRUE(Picture(1).Visible());
  Click(A::kConnectionTest);
  // The clicked button goes out with the pointer, but no button of an action lights up meanwhile.
  h.ui.MovePointer(F(), {60, 350});
  EXPECT_FALSE(Picture(1).Visible());
  h.ui.Hover(Picture(2));
  EXPECT_FALSE(Picture(3).Visible());
  EXPECT_EQ(ButtonLabel(A::kReleaseRenew).ForeColour(), kButtonLabelResting);
  Finish();
  h.ui.Hover(Picture(2));
  EXPECT_TRUE(Picture(3).Visible());
  // Straight from one button to the next: only the one under the pointer stays lit.
  h.ui.Hover(Picture(0));
  EXPECT_TRUE(Picture(1).Visible());
  EXPECT_FALSE(Picture(3).Visible());
  EXPECT_TRUE(Picture(2).Visible());
  EXPECT_EQ(ButtonLabel(A::kReleaseRenew).ForeColour(), kButtonLabelResting);
}

TEST_F(ConnectionFixture, OneTimedActionAtATimeAndClicksMeanwhileAreDropped) {
  Open("xp");
  Click(A::kConnectionTest);
  h.ui.Wait(std::chrono::milliseconds(1500));
  const auto rows = Rows();
  const auto commands = Commands();
  // Labels and either picture of a pair, timed or not: nothing happens, nothing is logged.
  Click(A::kReleaseRenew);
  h.ui.Click(Picture(3));
  Click(A::kFlushDns);
  Click(A::kSetDhcp);
  Click(A::kNetDiagnostics);
  W().FlushDns();
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(Commands(), commands);
  EXPECT_TRUE(F().GetTimer("tmCTest").Enabled());
  EXPECT_FALSE(F().GetTimer("tmRR").Enabled());
  EXPECT_TRUE(h.boxes.shown.empty());

  Finish();
  EXPECT_EQ(Rows().back(), "Connection Test Completed");
  EXPECT_FALSE(F().GetTimer("tmCTest").Enabled());
  // Once it is over, the same click works.
  h.ui.Click(Picture(3));
  EXPECT_EQ(Rows().back(), "DHCP Release and Renew Started");
  EXPECT_TRUE(W().Busy());
  EXPECT_TRUE(F().GetTimer("tmRR").Enabled());
}

TEST_F(ConnectionFixture, ClosingAndReopeningShowsTheSameLog) {
  Open("xp");
  RunAction(A::kFlushDns);
  const std::string page = View().Page();
  h.ui.Hover(Picture(ConnectionToolsChrome().close_image));
  h.ui.Click(Picture(ConnectionToolsChrome().close_image + 1));
  EXPECT_FALSE(F().Visible());
  EXPECT_TRUE(F().Loaded());
  h.ui.Click(launcher->GetForm().Get<Image>("imgButton", 0));
  EXPECT_TRUE(F().Visible());
  EXPECT_EQ(View().Page(), page);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"", "Flushing DNS - Success"}));
}

TEST_F(ConnectionFixture, UnloadStopsTheRunningActionAndGivesTheRowsBack) {
  Open("xp");
  Click(A::kConnectionTest);
  h.ui.Wait(std::chrono::milliseconds(1000));
  ConnectionToolsWindow& window = W();
  window.GetForm().Unload();
  for (const char* timer : {"tmCTest", "tmRR", "tmDNS", "tmDHCP", "tmRTCP"}) {
    EXPECT_FALSE(window.GetForm().GetTimer(timer).Enabled()) << timer;
  }
  EXPECT_FALSE(window.Busy());
  EXPECT_EQ(window.Log().Log().RowCount(), 0u);
  EXPECT_FALSE(h.docking.IsRegistered(window.GetForm()));
  const auto commands = Commands().size();
  h.ui.Wait(std::chrono::milliseconds(3000));
  EXPECT_EQ(Commands().size(), commands);
}

// ---- The log goes to the help desk ----

TEST_F(ConnectionFixture, CopyLogPutsTheRowsOnTheClipboardAsPlainText) {
  Open("xp");
  RunAction(A::kFlushDns);
  RunAction(A::kSetDhcp);
  const std::string expected =
      "\r\n9:00:00 AM\tFlushing DNS - Success\r\n"
      "\r\n9:00:00 AM\tSetting DHCP Started\r\n"
      "9:00:01 AM\tSetting DHCP for \"Local Area Connection\" - Success\r\n"
      "9:00:02 AM\tSetting \"Local Area Connection\" to use DHCP for DNS - Success\r\n"
      "9:00:02 AM\tSetting DHCP for \"Wireless Network Connection\" - Success\r\n"
      "9:00:03 AM\tSetting \"Wireless Network Connection\" to use DHCP for DNS - Success\r\n"
      "9:00:03 AM\tSetting DHCP Completed\r\n";
  ASSERT_TRUE(h.ui.ChooseMenuItem(View(), "Copy log"));
  EXPECT_EQ(h.clipboard.text, expected);

  // The keys do it too: Ctrl+A shows the whole log selected, Ctrl+C (or Ctrl+Insert) copies it.
  h.clipboard.text.reset();
  h.ui.PressKey(View(), 'A', kCtrlKey);
  EXPECT_TRUE(View().AllSelected());
  h.ui.PressKey(View(), 'C', kCtrlKey);
  EXPECT_EQ(h.clipboard.text, expected);
  h.clipboard.text.reset();
  h.ui.PressKey(View(), kKeyInsert, kCtrlKey);
  EXPECT_EQ(h.clipboard.text, expected);
  h.clipboard.text.reset();
  h.ui.PressKey(View(), 'C', kCtrlKey | kAltKey);  // AltGr with C: not the copy key
  EXPECT_FALSE(h.clipboard.text.has_value());
  // A new row ends the selection.
  RunAction(A::kFlushDns);
  EXPECT_FALSE(View().AllSelected());

  h.clipboard.accept_writes = false;
  ASSERT_TRUE(h.ui.ChooseMenuItem(View(), "Copy log"));
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, "Unable to copy the log: the clipboard is in use by another program.");
  EXPECT_EQ(h.boxes.shown[0].flags, kMbOk | kMbIconError | kMbSetForeground);
}

TEST_F(ConnectionFixture, SaveLogAsWritesThePageOrPlainTextByTheName) {
  Open("xp");
  RunAction(A::kFlushDns);
  h.file_dialogs.choices = {SaveChoice{"C:\\Users\\Ann\\Desktop\\log.htm", 0},
                            SaveChoice{"C:\\Users\\Ann\\Desktop\\log.TXT", 1}, std::nullopt};
  ASSERT_TRUE(h.ui.ChooseMenuItem(View(), "Save log as..."));
  ASSERT_TRUE(h.ui.ChooseMenuItem(View(), "Save log as..."));
  ASSERT_TRUE(h.ui.ChooseMenuItem(View(), "Save log as..."));  // cancelled: nothing written
  ASSERT_EQ(h.file_dialogs.requests.size(), 3u);
  const SaveRequest& asked = h.file_dialogs.requests[0];
  EXPECT_EQ(asked.file_name, "Connection Tools log.htm");
  ASSERT_EQ(asked.types.size(), 2u);
  EXPECT_EQ(asked.types[0].extension, "htm");
  EXPECT_EQ(asked.types[1].extension, "txt");
  EXPECT_EQ(h.files.ReadAll("C:\\Users\\Ann\\Desktop\\log.htm"), View().Page());
  EXPECT_EQ(h.files.ReadAll("C:\\Users\\Ann\\Desktop\\log.txt"), "\r\n9:00:00 AM\tFlushing DNS - Success\r\n");
  EXPECT_EQ(h.files.files.size(), 3u);  // and the INI file
  EXPECT_TRUE(h.boxes.shown.empty());

  h.files.fail_writes = true;
  h.file_dialogs.choices = {SaveChoice{"A:\\log.htm", 0}};
  ASSERT_TRUE(h.ui.ChooseMenuItem(View(), "Save log as..."));
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, "Unable to save the log to A:\\log.htm.");
}

}  // namespace
}  // namespace kx::test
