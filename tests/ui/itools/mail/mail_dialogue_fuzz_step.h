#pragma once
// Arbitrary server text through both mail tools' line handlers, at every step, between ticks and
// presses: the fuzz step of the mail dialogues.

#include <string>
#include <string_view>

namespace kx::test {

// The input is a script of CR LF separated lines. "!T" presses Start Test, "!C" Login (or Cancel
// Login, or Delete), "!A" Select All, "!B" Back, "!t" and "!c" tick the test's and the cleaner's
// timer, "!w" lets a second pass, "!~" hands the lines to the other tool, "!|" does nothing; the
// text between two of these arrives at once, is cut into lines by the window's buffer (a line
// may be finished by a later arrival) and goes to the tool that holds the socket. Empty when both
// tools stayed within their steps, else what went wrong; anything worse shows as a crash or a
// sanitizer report.
std::string FuzzMailDialogue(std::string_view bytes);

}  // namespace kx::test
