#include "ui/utilities/ping_tool.h"

#include "platform/wait_for.h"
#include "startup/start_sequence.h"
#include "ui/chrome/tool_window_look.h"
#include "ui/utilities/ping_rules.h"

namespace kx {
namespace {

constexpr Font kPanelFont{"Arial", 8.25, false};
constexpr Font kPanelBold{"Arial", 8.25, true};

Label& AddLabel(Form& form, Frame& panel, const char* name, const std::string& text, Rect bounds,
                Font font = kPanelFont) {
  return AddPanelLabel(form, panel, name, kNoIndex, text, bounds, std::move(font));
}

TextBox& AddBox(Form& form, Frame& panel, const char* name, const std::string& text, Rect bounds) {
  auto& box = form.Add<TextBox>(name);
  box.SetContainer(&panel);
  box.SetBounds(bounds);
  box.SetText(text);
  return box;
}

// Restores a flag however the code that set it is left.
struct Flag {
  bool& flag;
  explicit Flag(bool& f) : flag(f) { flag = true; }
  ~Flag() { flag = false; }
};

}  // namespace

PingTool::PingTool(Form& form, Frame& panel, WindowContext& context) : form_(form), context_(context) {
  AddPanelHeading(form, panel, 1, "Quick Ping Tool");
  AddLabel(form, panel, "IP", "IP / Hostname:", RectAt(16, 59, 108, 16), kPanelBold);
  AddBox(form, panel, "Text1", kDefaultPingHost, RectAt(128, 56, 180, 21));

  auto& button = form.Add<Image>("butping", 8);
  button.SetContainer(&panel);
  button.Move(16, 96, 96, 22);
  button.SetPicture(kToolButton);
  button.SetToolTip("Attempts Connecting to your ISP's server to test your internet connection.");
  auto& start = AddPanelLabel(form, panel, "lblPing", 3, "Start Ping", RectAt(16, 99, 96, 16), kPanelBold);
  start.SetAlign(Alignment::kCentre);
  start.SetForeColour(Rgb(255, 255, 255));
  start.SetToolTip("Start Ping");
  AddBox(form, panel, "Text2", "5", RectAt(128, 97, 56, 21));
  AddLabel(form, panel, "Label3", "Times", RectAt(192, 100, 60, 16));
  AddLabel(form, panel, "Label5", "", RectAt(16, 122, 296, 16), kPanelBold).SetVisible(false);

  auto& line = form.Add<Line>("Line1");
  line.SetContainer(&panel);
  line.SetEnds({16, 141}, {280, 141});
  line.SetLineColour(kToolInkColour);
  AddLabel(form, panel, "Label2", "Speed:", RectAt(16, 146, 100, 16), kPanelBold);
  auto& speed = AddBox(form, panel, "txtSpeed", "", RectAt(16, 164, 120, 150));
  speed.SetMultiLine(true);
  auto& lamp = form.Add<Shape>("Shape1");
  lamp.SetContainer(&panel);
  lamp.Move(152, 164, 26, 26);
  lamp.SetStyle(ShapeKind::kOval);
  lamp.SetFillColour(kLampIdle);
  lamp.SetBorderColour(kToolInkColour);
  AddLabel(form, panel, "Label4", "", RectAt(186, 169, 120, 16), {"Arial", 9, true});
  AddLabel(form, panel, "Label8", "Average:", RectAt(152, 204, 62, 16), kPanelBold);
  AddLabel(form, panel, "Label9", "", RectAt(216, 204, 96, 16));
  AddLabel(form, panel, "Label7", "Lost:", RectAt(152, 228, 62, 16), kPanelBold);
  AddLabel(form, panel, "lblLost", "", RectAt(216, 228, 96, 16));
  AddLabel(form, panel, "Label11", "Received:", RectAt(152, 252, 62, 16), kPanelBold);
  AddLabel(form, panel, "lblRec", "", RectAt(216, 252, 96, 16));

  // Another series that adds to the results; outside the visible area, reached by its access key.
  auto& more = form.Add<PushButton>("Command1");
  more.Move(-200, -200, 60, 24);
  more.SetCaption("&Ping");
}

PingTool::~PingTool() {
  CloseSocketService();
}

void PingTool::OpenSocketService() {
  const SocketServiceInfo info = context_.sockets.Api().Startup();
  if (info.error != 0) {
    const auto problem = SocketStartProblem(info);
    context_.app.Boxes().Show(problem->text, std::to_string(info.error), kMbOk);
    return;
  }
  service_open_ = true;
}

void PingTool::CloseSocketService() {
  if (service_open_) context_.sockets.Api().Cleanup();
  service_open_ = false;
}

bool PingTool::Click(Control& control) {
  if (control.Is("lblPing", 3)) {
    if (!running_) StartPing();
    return true;
  }
  if (control.Is("Command1")) {
    if (!running_) RunSeries();
    return true;
  }
  return false;
}

bool PingTool::Change(Control& control) {
  if (!control.Is("Text2")) return false;
  const std::string text = Box("Text2").Text();
  if (text.empty()) return true;
  Label& info = Text("Label5");
  const double count = CountValue(text);
  if (count > kMaxEchoes) {
    Box("Text2").SetText(std::to_string(kMaxEchoes));
    info.SetText("100 is the Max");
  } else if (count >= 10) {
    info.SetText("Pinging " + text + " times will take a while");
    info.SetVisible(true);
  } else {
    info.SetText("");
  }
  return true;
}

bool PingTool::GotFocus(Control& control) {
  if (!control.Is("Text1") && !control.Is("Text2")) return false;
  static_cast<TextBox&>(control).SelectAll();
  return true;
}

void PingTool::StartPing() {
  reply_times_.clear();
  failed_ = 0;
  status_record_.clear();
  Box("txtSpeed").SetText("");
  Text("Label4").SetText("");
  form_.Get<Shape>("Shape1").SetFillColour(kLampIdle);
  ShowStatistics();
  RunSeries();
}

void PingTool::RunSeries() {
  const Flag running(running_);
  EchoStep();
}

void PingTool::EchoStep() {
  TextBox& host = Box("Text1");
  if (HostNeedsLookup(host.Text())) host.SetText(ResolveToAddress(host.Text()));
  TextBox& count = Box("Text2");
  if (CountValue(count.Text()) >= 10) {
    if (CountValue(count.Text()) > kMaxEchoes) count.SetText(std::to_string(kMaxEchoes));
    Text("Label5").SetVisible(true);
  }
  const EchoReply reply = SendEcho(host.Text());
  // The rest of the series goes out before this echo is recorded.
  if (CountValue(count.Text()) > 1) DoRepeat();
  Record(reply);
}

void PingTool::DoRepeat() {
  TextBox& count = Box("Text2");
  count.SetText(CountText(CountValue(count.Text()) - 1));
  EchoStep();
}

void PingTool::Record(const EchoReply& reply) {
  status_record_ += EchoRecord(reply);
  TextBox& speed = Box("txtSpeed");
  if (reply.round_trip_ms >= kEchoTimeoutMs) {
    speed.SetText(speed.Text() + "Ping Timeout\r\n");
    ++failed_;
  } else {
    speed.SetText(speed.Text() + std::to_string(reply.round_trip_ms) + " ms\r\n");
    reply_times_.push_back(reply.round_trip_ms);
  }
  ShowStatistics();
  const bool success = status_record_.find("success") != std::string::npos;
  Text("Label4").SetText(success ? "Success" : "Failed");
  form_.Get<Shape>("Shape1").SetFillColour(success ? kLampSuccess : kLampFailed);
  Text("Label5").SetVisible(false);
}

void PingTool::ShowStatistics() {
  const PingStatistics statistics = DoFindAverage(reply_times_, failed_);
  if (statistics.average) Text("Label9").SetText(*statistics.average);
  Text("lblLost").SetText(statistics.lost);
  Text("lblRec").SetText(statistics.received);
}

std::string PingTool::ResolveToAddress(const std::string& text) {
  if (IsDottedAddress(text)) return text;
  // The empty name is no host: the system would answer this machine's own address.
  if (text.empty()) return "";
  HostAddresses& hosts = context_.host_addresses;
  const auto addresses = WaitFor(context_.app.Loop(), [&hosts, text] { return hosts.AddressesOf(text); });
  if (addresses.empty()) {
    context_.app.Boxes().Show("Can't resolve hst", "9001", kMbOk);
    return "";
  }
  return DottedText(addresses.front());
}

EchoReply PingTool::SendEcho(const std::string& address_text) {
  const std::uint32_t address = DottedToAddress(address_text);
  const bool started = StartSockets();
  EchoReply reply;
  if (address == 0) {
    // No host has address 0; some systems answer it from this machine itself.
    reply.status = kEchoBadDestination;
  } else {
    IcmpEcho& icmp = context_.icmp;
    reply =
        WaitFor(context_.app.Loop(), [&icmp, address] { return icmp.SendEcho(address, kEchoData, kEchoTimeoutMs); });
  }
  // An echo that brought no reply is lost, whatever reply time the system left in the record.
  if (reply.status != kEchoSuccess && reply.round_trip_ms < kEchoTimeoutMs) reply.round_trip_ms = kEchoTimeoutMs;
  if (started) StopSockets();
  return reply;
}

bool PingTool::StartSockets() {
  const SocketServiceInfo info = context_.sockets.Api().Startup();
  const auto problem = SocketStartProblem(info);
  if (problem) context_.app.Boxes().Show(problem->text, kApplicationTitle, problem->flags);
  // A service that started, even one found wanting, is stopped again after the echo.
  if (info.error != 0) return false;
  return true;
}

void PingTool::StopSockets() {
  const int result = context_.sockets.Api().Cleanup();
  if (result != 0) context_.app.Boxes().Show(SocketCleanupMessage(result), kApplicationTitle, kMbIconWarning);
}

}  // namespace kx
