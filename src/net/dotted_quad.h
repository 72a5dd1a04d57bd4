#pragma once
// IPv4 address text as the system's inet_addr and inet_ntoa read and write it.

#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

// The address in network byte order, or kInaddrNone (all ones) when the text is not an address.
// Accepts what inet_addr accepts: one to four parts ("a.b.c.d", "a.b.c" with a 16-bit last part,
// "a.b" with a 24-bit last part, "a" as 32 bits), each decimal, octal (leading 0) or hex (0x).
std::uint32_t InetAddr(std::string_view text);

// Dotted-quad text of an address in network byte order.
std::string InetNtoa(std::uint32_t address);

}  // namespace kx
