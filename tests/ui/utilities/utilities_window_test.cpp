// The Utilities window on the headless backend: side buttons and panels, the speed test, and ping
// series over a scripted echo service.

#include "ui/utilities/utilities_window.h"

#include <gtest/gtest.h>

#include "ui/chrome/tool_window_fixture.h"
#include "ui/chrome/window_table.h"
#include "ui/utilities/ping_rules.h"
#include "ui/utilities/speed_test.h"

namespace kx::test {
namespace {

// Drives the Utilities window through a fixture that builds it, shows it and grows it to full
// size. Side buttons are pressed by hovering the resting picture and clicking the lit one. A ping
// series starts by filling the host and count boxes and clicking the start label. Echo replies are
// queued in order on a scripted ICMP service, and an echo with no queued reply times out. The
// tests then read the result boxes and labels, the requests sent, the host look-ups and the
// message boxes shown.
constexpr std::uint32_t kLoopback = 0x0100007F;

// Builds a successful reply from the loopback address, carrying the window's nine-byte echo data
// and the given round trip.
EchoReply Answer(std::uint32_t ms) {
  EchoReply reply;
  reply.address = kLoopback;
  reply.round_trip_ms = ms;
  reply.data_size = 9;
  reply.data = kEchoData;
  return reply;
}

struct UtilitiesFixture : ToolWindowFixture {
  std::unique_ptr<UtilitiesWindow> window;

  // Grow brings the window to its full size before any test looks at bounds or panels.
  void SetUp() override {
    ToolWindowFixture::SetUp();
    window = std::make_unique<UtilitiesWindow>(context);
    F().Show();
    Grow(F());
  }
  Form& F() { return window->GetForm(); }
  Image& Picture(int i) { return F().Get<Image>("imgButton", i); }
  TextBox& Box(const char* name) { return F().Get<TextBox>(name); }
  std::string Text(const char* name) { return F().Get<Label>(name).Text(); }
  // The lit picture of side button k, as the pointer finds it.
  void Press(int k) {
    // Side buttons are pictures in pairs: 2k is the resting one, which the hover swaps for the lit
    // 2k+1 that takes the click.
    h.ui.Hover(Picture(2 * k));
    h.ui.Click(Picture(2 * k + 1));
  }
  void Ping(const char* host, const char* count) {
    Press(UtilitiesWindow::kPingPair);
    Box("Text1").SetText(host);
    Box("Text2").SetText(count);
    // The fourth lblPing label, index 3, starts the series.
    h.ui.Click(F().Get<Label>("lblPing", 3));
  }
  // Counts every request the service has received since the fixture began, so callers take
  // differences.
  std::size_t Echoes() { return h.icmp.Requests().size(); }
};

TEST_F(UtilitiesFixture, LoadsWithTheQuickFixPanelAndNoClosePictureUntilThePointerMoves) {
  EXPECT_EQ(F().Caption(), "Acme Form1");
  EXPECT_EQ(F().Get<Label>("lbl", 0).Text(), "Utilities");
  EXPECT_EQ(F().Bounds().Width(), 451);
  EXPECT_EQ(F().Height(), 381);
  EXPECT_EQ(window->ShownPanel(), UtilitiesWindow::kQuickFixPair);
  EXPECT_EQ(F().Get<Frame>("frmMacro", 0).Bounds(), RectAt(112, 40, 321, 329));
  EXPECT_EQ(F().Get<Frame>("frmMacro", 0).BackColour(), 0x00E0C5C5u);
  // The close picture stays hidden after loading and appears only once the pointer moves over the
  // window.
  const int close = UtilitiesChrome().close_image;
  EXPECT_FALSE(Picture(close).Visible());
  EXPECT_FALSE(Picture(close + 1).Visible());
  h.ui.MovePointer(F(), {20, 300});  // the side column below the buttons
  EXPECT_TRUE(Picture(close).Visible());
  EXPECT_TRUE(docking.IsRegistered(F()));
  // The ping boxes start filled with the default host and a count of 5.
  EXPECT_EQ(Box("Text1").Text(), kDefaultPingHost);
  EXPECT_EQ(Box("Text2").Text(), "5");
}

TEST_F(UtilitiesFixture, SideButtonsCarryTheirTooltips) {
  const std::tuple<int, const char*, const char*> buttons[] = {
      {0, "Perform 3 Tasks with one click",
       "Attempts Connecting to your ISP's server to test your internet connection."},
      {1, "Built in Ping Tool", "Releases and Renews IP addresses for DHCP Enabled network adapters."},
      {2, "Test Your connection speed",
       "Allows you to specify what DNS servers your system will use.  Your ISP will provide this information."},
  };
  // The lit picture carries the short tip; the resting picture and the caption label share the
  // long one.
  for (const auto& [k, lit, resting] : buttons) {
    EXPECT_EQ(Picture(2 * k + 1).ToolTip(), lit);
    EXPECT_EQ(Picture(2 * k).ToolTip(), resting);
    EXPECT_EQ(F().Get<Label>("lblButtons", k).ToolTip(), resting);
  }
}

TEST_F(UtilitiesFixture, APanelComesForwardAndTheQuickFixLabelsGo) {
  // Made visible by hand to stand for labels left showing by an earlier quick fix; bringing
  // another panel forward must hide it.
  F().Get<Label>("lblMacro1").SetVisible(true);  // left by an earlier quick fix
  // A click on a caption counts as one on its lit picture.
  h.ui.Click(F().Get<Label>("lblButtons", UtilitiesWindow::kPingPair));
  EXPECT_EQ(window->ShownPanel(), UtilitiesWindow::kPingPair);
  EXPECT_FALSE(F().Get<Frame>("frmMacro", 0).Visible());
  // The panel brought forward takes the Quick Fix frame's place at left 112.
  EXPECT_EQ(F().Get<Frame>("frmMacro", 1).Bounds().left, 112);
  EXPECT_FALSE(F().Get<Label>("lblMacro1").Visible());
}

TEST_F(UtilitiesFixture, EachSpeedTestClickOpensThePageAgainMaximized) {
  Press(UtilitiesWindow::kSpeedTestPair);
  Press(UtilitiesWindow::kSpeedTestPair);
  EXPECT_EQ(window->ShownPanel(), UtilitiesWindow::kSpeedTestPair);
  const std::pair<std::string, WindowShow> opened{kSpeedTestPage, WindowShow::kMaximized};
  // Each press opens the page again, maximized, even when its panel already shows.
  EXPECT_EQ(h.shell.opened, (std::vector{opened, opened}));
}

TEST_F(UtilitiesFixture, FiveAnsweredEchoes) {
  // Five replies are queued, one for each echo of the series.
  for (int i = 0; i < 5; ++i) h.icmp.Answer(kLoopback, Answer(20));
  Ping("127.0.0.1", "5");
  EXPECT_EQ(Box("txtSpeed").Text(), "20 ms\r\n20 ms\r\n20 ms\r\n20 ms\r\n20 ms\r\n");
  EXPECT_EQ(Text("Label9"), "20 ms");
  EXPECT_EQ(Text("lblLost"), "0%");
  EXPECT_EQ(Text("lblRec"), "100%");
  EXPECT_EQ(Text("Label4"), "Success");
  EXPECT_EQ(F().Get<Shape>("Shape1").FillColour(), kLampSuccess);
  // After a series the count box is reset to 1.
  EXPECT_EQ(Box("Text2").Text(), "1");
  const auto requests = h.icmp.Requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].address, kLoopback);
  EXPECT_EQ(requests[0].data, "Echo This");
  // Each echo carries the nine-byte data and a 2000 ms timeout.
  EXPECT_EQ(requests[0].timeout_ms, 2000u);
  EXPECT_FALSE(window->Ping().Running());
}

TEST_F(UtilitiesFixture, AnEchoWithoutAReplyIsLostAndTheSeriesIsRecordedLastFirst) {
  for (const std::uint32_t ms : {10u, 20u, 30u}) h.icmp.Answer(kLoopback, Answer(ms));
  Ping("127.0.0.1", "4");  // the fourth echo gets no reply
  // Echoes are logged newest first, so the unanswered fourth comes out on top as Ping Timeout.
  // Three of four replied, so 25% is lost. The 20 ms average counts only the replies, and one
  // reply is enough for Success.
  EXPECT_EQ(Box("txtSpeed").Text(), "Ping Timeout\r\n30 ms\r\n20 ms\r\n10 ms\r\n");
  EXPECT_EQ(Text("lblLost"), "25%");
  EXPECT_EQ(Text("lblRec"), "75%");
  EXPECT_EQ(Text("Label9"), "20 ms");
  EXPECT_EQ(Text("Label4"), "Success");
  // The status record holds the last echo's outcome: the timeout code, address 0, and the 2000 ms
  // timeout as the round trip.
  EXPECT_EQ(window->Ping().StatusRecord().rfind("11010   [ ip req timed out ]\r\n0\r\n2000 ms\r\n", 0), 0u);

  // A new series starts from nothing; the average keeps its text when nothing came back.
  Ping("127.0.0.1", "1");
  // txtSpeed is cleared for the new series. Label9 keeps the earlier 20 ms because no reply came
  // to average, and the lamp turns to Failed.
  EXPECT_EQ(Box("txtSpeed").Text(), "Ping Timeout\r\n");
  EXPECT_EQ(Text("lblLost"), "100%");
  EXPECT_EQ(Text("lblRec"), "0%");
  EXPECT_EQ(Text("Label9"), "20 ms");
  EXPECT_EQ(Text("Label4"), "Failed");
  EXPECT_EQ(F().Get<Shape>("Shape1").FillColour(), kLampFailed);
}

TEST_F(UtilitiesFixture, TheCountBox) {
  struct Case {
    const char* typed;
    const char* box;
    const char* info;
    bool info_shown;
  };
  // Above 100 the box is clamped to 100 and the label says so. From 10 up a warning about the time
  // shows. Below 10 the label text is emptied.
  const Case cases[] = {
      {"250", "100", "100 is the Max", true},
      {"12", "12", "Pinging 12 times will take a while", true},
      {"5", "5", "", true},  // below 10 the line is emptied and keeps its visibility
  };
  Press(UtilitiesWindow::kPingPair);
  // Entering the box selects its text: what is typed replaces it.
  h.ui.Type(Box("Text2"), "3");
  EXPECT_EQ(Box("Text2").Text(), "3");
  for (const Case& c : cases) {
    Box("Text2").SetText("");
    h.ui.Type(Box("Text2"), c.typed);
    EXPECT_EQ(Box("Text2").Text(), c.box) << c.typed;
    EXPECT_EQ(Text("Label5"), c.info) << c.typed;
    EXPECT_EQ(F().Get<Label>("Label5").Visible(), c.info_shown) << c.typed;
  }
}

TEST_F(UtilitiesFixture, TheCountSetsHowManyEchoesASeriesSends) {
  // A series sends the count as a whole number of at least one. So 2.5 sends 3; zero, negative and
  // non-numeric text send 1; 250 is capped at 100. The warning label is hidden again once a series
  // runs.
  const std::pair<const char*, std::size_t> cases[] = {{"3", 3},  {"2.5", 3}, {"1", 1},   {"0", 1},
                                                       {"-3", 1}, {"abc", 1}, {"12", 12}, {"250", 100}};
  for (const auto& [count, echoes] : cases) {
    const std::size_t before = Echoes();
    Ping("127.0.0.1", count);
    EXPECT_EQ(Echoes() - before, echoes) << count;
    EXPECT_FALSE(F().Get<Label>("Label5").Visible()) << count;
  }
}

TEST_F(UtilitiesFixture, AHostNameIsLookedUpOnceAndReplacedByItsAddress) {
  // The look-up answers with four raw bytes, which the window writes back into the host box as
  // dotted text before it sends.
  h.host_addresses.hosts["www.larkspur.example"] = {std::string("\x7f\x00\x00\x01", 4)};
  Ping("www.larkspur.example", "2");
  EXPECT_EQ(Box("Text1").Text(), "127.0.0.1");
  // Only the first echo triggers a look-up; the second goes to the address already in the box.
  EXPECT_EQ(h.host_addresses.looked_up, std::vector<std::string>{"www.larkspur.example"});
  EXPECT_EQ(Echoes(), 2u);
  EXPECT_EQ(h.icmp.Requests()[1].address, kLoopback);
}

TEST_F(UtilitiesFixture, HostsThatAreNoAddress) {
  // A name that does not resolve: the message, an empty box, and no echo to any address.
  Ping("nowhere.invalid", "3");
  ASSERT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(h.boxes.shown[0].text, "Can't resolve hst");
  EXPECT_EQ(h.boxes.shown[0].title, "9001");
  EXPECT_EQ(h.boxes.shown[0].flags, kMbOk);
  EXPECT_EQ(Box("Text1").Text(), "");
  EXPECT_EQ(Echoes(), 0u);
  EXPECT_EQ(Box("txtSpeed").Text(), "Ping Timeout\r\nPing Timeout\r\nPing Timeout\r\n");
  EXPECT_NE(window->Ping().StatusRecord().find("11018   [ ip bad destination ]"), std::string::npos);
  EXPECT_EQ(Text("Label4"), "Failed");

  // Digits first: no look-up; an address only with exactly three dots.
  Ping("12abc", "1");
  Ping("10.0.0.1", "1");
  EXPECT_EQ(h.host_addresses.looked_up, std::vector<std::string>{"nowhere.invalid"});
  ASSERT_EQ(Echoes(), 1u);
  EXPECT_EQ(h.icmp.Requests()[0].address, 0x0100000Au);
}

TEST_F(UtilitiesFixture, StartPingDuringASeriesIsIgnored) {
  // While the resolve-failure box is up, both the start label and Command1 are clicked. Neither
  // starts another series, so one box shows and only two results are logged.
  h.boxes.while_shown = [this](const ShownMessage&) {
    h.ui.Click(F().Get<Label>("lblPing", 3));
    h.ui.Click(F().Get<PushButton>("Command1"));
  };
  Ping("nowhere.invalid", "2");
  EXPECT_EQ(h.boxes.shown.size(), 1u);
  EXPECT_EQ(Box("txtSpeed").Text(), "Ping Timeout\r\nPing Timeout\r\n");
}

TEST_F(UtilitiesFixture, TheWorkingButtonAddsASeriesWithoutClearing) {
  for (int i = 0; i < 3; ++i) h.icmp.Answer(kLoopback, Answer(10));
  Ping("127.0.0.1", "2");
  // Alt+P runs another series from the current boxes and appends to txtSpeed and the reply times
  // instead of clearing them. The count was reset to 1, so 2 + 1 gives 3 results.
  h.ui.PressKey(Box("Text1"), 'P', kAltKey);  // its access key
  EXPECT_EQ(Box("txtSpeed").Text(), "10 ms\r\n10 ms\r\n10 ms\r\n");
  EXPECT_EQ(window->Ping().ReplyTimes().size(), 3u);
}

}  // namespace
}  // namespace kx::test
