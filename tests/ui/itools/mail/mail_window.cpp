/*
 * Drives the Internet and Email Tools window through the window harness as a user would. The
 * constructor sets the ini path, heading and computer name, shows a launcher form, builds the
 * window with the program's two mail tools wrapped so each created tool is remembered, then waits
 * for the opening animation. Press, Enter and Mark send input through the harness, RunUntil
 * advances the virtual loop, and Rows and Column read back the tools' HTML logs and the message
 * list.
 */
#include "ui/itools/mail/mail_window.h"

#include "ui/forms/headless/loop_steps.h"

namespace kx::test {
namespace {

// Drops every character from '<' through the next '>', so a row made only of tags and spaces comes
// back empty and Rows skips it.
std::string WordsOf(const std::string& row) {
  std::string text;
  bool in_tag = false;
  for (char c : row) {
    if (c == '<') in_tag = true;
    if (!in_tag) text += c;
    if (c == '>') in_tag = false;
  }
  // Each search starts again from the front, which is enough because every replacement removes the
  // match it found.
  for (auto at = text.find("&nbsp;"); at != std::string::npos; at = text.find("&nbsp;")) text.replace(at, 6, " ");
  // The time comes first ("9:00:05 AM").
  const auto m = text.find("M ");
  // The m < 12 bound keeps an "M " later in the message from cutting it; in "9:00:05 AM Connected"
  // "M " sits at 9, so erasing through 11 leaves "Connected".
  if (m != std::string::npos && m < 12) text.erase(0, m + 2);
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  // All spaces or empty gives npos for first, and an empty string is returned.
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

MailWindow::MailWindow(WindowHarness& harness) : h(harness), launcher_(harness.app, "frmKestrix") {
  h.values.ini_path = kTestIni;
  h.values.heading_prefix = "Larkspur";
  h.computer_name.name = "BOX";
  launcher_.SetBounds(RectAt(271, 80, 481, 121));
  launcher_.Show();
  // The window is built from h.context, so the launcher pointer must be in place before the next
  // line.
  h.context.launcher = &launcher_;
  window_ = std::make_unique<IToolsWindow>(h.context);
  // The program's own tools, kept at hand.
  for (const MailSlot slot : {MailSlot::kAccountTest, MailSlot::kMailboxCleaner}) {
    // The wrapper stores the created tool's raw pointer in tools_, index 0 for the account test
    // and 1 for the cleaner. Tool(slot) needs the window to have created that slot's tool first.
    window_->SetMailTool(slot, [this, slot](const MailToolContext& context) {
      auto tool = ProgramMailTool(slot)(context);
      tools_[slot == MailSlot::kAccountTest ? 0 : 1] = tool.get();
      return tool;
    });
  }
  F().Show();
  // At most 500 waits of 20 ms, about 10 seconds, for the expand timer to stop.
  for (int ticks = 0; F().GetTimer("tmExpand").Enabled() && ticks < 500; ++ticks) {
    h.ui.Wait(std::chrono::milliseconds(20));
  }
}

MailWindow::~MailWindow() {
  // launcher_ is destroyed with this object, so the context must not keep pointing at it.
  h.context.launcher = nullptr;
}

void MailWindow::Configure(const std::string& destination, const std::string& message) {
  h.files.WriteAll(kTestIni,
                   "[Internet and Email Tools]\r\n"
                   "DefaultEmailSuffix=@kestrix.test\r\n"
                   "EmailTestFromFriendlyName=Kestrix Mail Test\r\n"
                   "EmailTestDestination=" +
                       destination +
                       "\r\n"
                       "EmailTestDestinationFriendlyName=Help Desk\r\n"
                       "EmailTestMessageSubject=Kestrix mail test\r\n"
                       "EmailTestMessage=" +
                       message + "\r\n");
}

void MailWindow::OpenAccountTest() {
  Press(itools::kEmailTools);
  Press(itools::kEmailAccountTest);
}

void MailWindow::OpenCleaner() {
  Press(itools::kEmailTools);
  Press(itools::kMailboxCleaner);
}

void MailWindow::Press(int k) {
  h.ui.Click(Button(k));
}

void MailWindow::PressBack() {
  h.ui.Click(F().Get<PushButton>("cmdEmailBack"));
}

// The field is cleared first so the typed text replaces what was there rather than adding to it.
void MailWindow::Enter(int field, const std::string& text) {
  Field(field).SetText("");
  h.ui.Type(Field(field), text);
}

void MailWindow::Mark(std::size_t row, bool marked) {
  F().InputItemCheck(List(), static_cast<int>(row), marked);
}

bool MailWindow::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds step,
                          std::chrono::milliseconds limit) {
  // The deadline is taken before settling, so settling time counts against limit. Time is checked
  // only after done() fails, so a condition met on the last step still returns true.
  const std::int64_t end = h.Loop().NowMs() + limit.count();
  SettleLoop(h.Loop());
  while (!done()) {
    if (h.Loop().NowMs() > end) return false;
    AdvanceLoop(h.Loop(), step);
  }
  return true;
}

std::vector<std::string> MailWindow::Rows(MailSlot slot) const {
  std::vector<std::string> rows;
  const std::string page = window_->Log(slot).PageText();
  // Each search resumes just past the "<TR>" found. With no "</TR>" after it, end is npos and
  // substr takes the rest of the page.
  for (auto at = page.find("<TR>"); at != std::string::npos; at = page.find("<TR>", at + 4)) {
    const auto end = page.find("</TR>", at);
    std::string words = WordsOf(page.substr(at + 4, end - at - 4));
    if (!words.empty()) rows.push_back(words);
  }
  return rows;
}

std::vector<std::string> MailWindow::Column(int column) const {
  std::vector<std::string> texts;
  // column must be within every row's texts; the index is not checked.
  for (const auto& row : List().Rows()) texts.push_back(row.texts[static_cast<std::size_t>(column)]);
  return texts;
}

}  // namespace kx::test
