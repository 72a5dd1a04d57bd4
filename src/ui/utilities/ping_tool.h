#pragma once
// The Ping Tool panel of the Utilities window: a series of ICMP echoes to the host the user names,
// each reply time listed, the mean, the lost and received shares and a green or red verdict.
//
// A series may take minutes (100 echoes of up to 2 s): each echo and each host look-up runs
// through a wait, so the window keeps painting and shows the count going down, while clicks are
// set aside. The results and their order are those of one call that blocks throughout: every
// echo is sent first, then the replies are recorded from the last one back to the first.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/icmp_echo.h"
#include "ui/chrome/window_context.h"
#include "ui/forms/form.h"

namespace kx {

// Answers pings, and is known to every user.
inline constexpr char kDefaultPingHost[] = "www.google.com";

inline constexpr Colour kLampIdle = 0x00FFC0C0;
inline constexpr Colour kLampSuccess = 0x0000FF00;
inline constexpr Colour kLampFailed = 0x000000FF;

class PingTool {
 public:
  // Adds the tool's controls to `panel`, and its working button `Command1` outside the window's
  // visible area.
  PingTool(Form& form, Frame& panel, WindowContext& context);
  ~PingTool();

  // At the window's load and unload: the socket service is held while the window is loaded.
  void OpenSocketService();
  void CloseSocketService();

  // The window hands on its events; each answers false for a control that is not the tool's.
  bool Click(Control& control);
  bool Change(Control& control);
  bool GotFocus(Control& control);

  bool Running() const { return running_; }
  // The working lists: the received echoes' reply times, the lost count, the status record.
  const std::vector<std::uint32_t>& ReplyTimes() const { return reply_times_; }
  std::size_t Failed() const { return failed_; }
  const std::string& StatusRecord() const { return status_record_; }

 private:
  void StartPing();
  void RunSeries();
  void EchoStep();
  void DoRepeat();
  void Record(const EchoReply& reply);
  void ShowStatistics();
  std::string ResolveToAddress(const std::string& text);
  EchoReply SendEcho(const std::string& address_text);
  bool StartSockets();
  void StopSockets();

  TextBox& Box(const char* name) const { return form_.Get<TextBox>(name); }
  Label& Text(const char* name, int index = kNoIndex) const { return form_.Get<Label>(name, index); }

  Form& form_;
  WindowContext& context_;
  std::vector<std::uint32_t> reply_times_;  // List2
  std::size_t failed_ = 0;                  // lstFailed
  std::string status_record_;               // txtStat
  bool running_ = false;
  bool service_open_ = false;
};

}  // namespace kx
