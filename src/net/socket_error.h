#pragma once
// An error the socket layer raises to its caller: a number (a Windows Sockets number, 6 for an
// overflowing port, or 40006), its description text and the source that raised it
// ("CSocket.SendData" and the like).

#include <stdexcept>
#include <string>

namespace kx {

inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorWrongProtocolOrState = 40006;
inline constexpr char kOverflowText[] = "Overflow";
inline constexpr char kWrongProtocolOrStateText[] =
    "Wrong protocol or connection state for the requested transaction or request.";

class SocketError : public std::runtime_error {
 public:
  SocketError(int number, std::string description, std::string source)
      : std::runtime_error(description),
        number_(number),
        description_(std::move(description)),
        source_(std::move(source)) {}

  int Number() const noexcept { return number_; }
  const std::string& Description() const noexcept { return description_; }
  const std::string& Source() const noexcept { return source_; }

  // The same error, raised on by an outer operation under its own name.
  SocketError WithSource(std::string source) const { return {number_, description_, std::move(source)}; }

 private:
  int number_;
  std::string description_;
  std::string source_;
};

}  // namespace kx
