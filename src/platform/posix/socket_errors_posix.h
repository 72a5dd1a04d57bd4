#pragma once
// The Windows Sockets error numbers that the socket shim and the poll() loop report on POSIX, and
// the calling thread's last one (the counterpart of WSAGetLastError).

namespace kx::posix {

int WsaErrorFromErrno(int errno_value);
// A resolver's h_errno / getaddrinfo outcome as the Windows Sockets host-lookup numbers.
int WsaErrorFromHostError(int h_errno_value);

void SetLastSocketError(int wsa_error);
int LastSocketError();

}  // namespace kx::posix
