#pragma once
// Character references of the pages (&nbsp; &quot; &amp; &lt; &gt; and numeric ones such as
// &#x22;), decoded to single-byte text. A no-break space becomes byte 0xA0.

#include <string>
#include <string_view>

namespace kx::html {

// Appends the decoded text to out. An "&" that starts no known reference stays as it is.
void AppendDecoded(std::string_view text, std::string& out);

}  // namespace kx::html
