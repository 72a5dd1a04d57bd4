/*
 * Sends one ICMP echo through the IP helper library, whose functions are looked up by name at run
 * time, and turns the first reply record into an EchoReply. When the library or a handle is
 * missing, the reply carries only a general failure status.
 */
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <icmpapi.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/win32/system_library_win.h"
#include "platform/win32/system_platform_win.h"
#include "platform/win32/unique_handle_win.h"

namespace kx {
namespace {

template <class Function>
Function* Icmp(const char* name) {
  return win32::SystemFunction<Function>("iphlpapi.dll", name);
}

struct IcmpHandleCloser {
  // Both null and INVALID_HANDLE_VALUE count as no handle, so neither is ever closed.
  static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) {
    if (auto close = Icmp<decltype(IcmpCloseHandle)>("IcmpCloseHandle")) close(h);
  }
};

}  // namespace

EchoReply Win32IcmpEcho::SendEcho(std::uint32_t address, const std::string& request_data, std::uint32_t timeout_ms) {
  EchoReply reply;
  const auto create = Icmp<decltype(IcmpCreateFile)>("IcmpCreateFile");
  const auto send = Icmp<decltype(IcmpSendEcho)>("IcmpSendEcho");
  win32::UniqueHandle<HANDLE, IcmpHandleCloser> icmp(create != nullptr ? create() : nullptr);
  if (!icmp || send == nullptr) {
    reply.status = 11050;  // IP_GENERAL_FAILURE
    return reply;
  }
  // Room for one reply record, the echoed data and the error information the service may add.
  std::vector<unsigned char> buffer(sizeof(ICMP_ECHO_REPLY) + request_data.size() + 8 + 250, 0);
  // This is a writable copy, because the send call takes a non-const data pointer.
  std::string data = request_data;
  const DWORD replies = send(icmp.get(), address, data.data(), static_cast<WORD>(data.size()), nullptr, buffer.data(),
                             static_cast<DWORD>(buffer.size()), timeout_ms);
  const auto* record = reinterpret_cast<const ICMP_ECHO_REPLY*>(buffer.data());
  reply.address = record->Address;
  reply.status = record->Status;
  reply.round_trip_ms = record->RoundTripTime;
  reply.data_size = record->DataSize;
  // Only the low 32 bits of the pointer are kept.
  reply.data_pointer = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record->Data));
  // A zero status with no replies means the call wrote no record, so the thread's last error
  // supplies the reason.
  if (replies == 0 && reply.status == 0) {
    // Nothing written: the reason is the last error (a timeout is 11010, IP_REQ_TIMED_OUT).
    reply.status = GetLastError();
  }
  const auto* begin = static_cast<const unsigned char*>(record->Data);
  // The echoed bytes are copied only when the record's data pointer falls inside the buffer, and
  // never past its end: a DataSize of 32 with 20 bytes left yields 20 bytes.
  if (replies > 0 && begin >= buffer.data() && begin < buffer.data() + buffer.size()) {
    const std::size_t size =
        std::min<std::size_t>(record->DataSize, static_cast<std::size_t>(buffer.data() + buffer.size() - begin));
    reply.data.assign(reinterpret_cast<const char*>(begin), size);
  }
  return reply;
}

}  // namespace kx
