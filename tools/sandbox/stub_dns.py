#!/usr/bin/env python3
"""A stub DNS server for the test sandbox: answers the project's test names with loopback
addresses and NXDOMAIN for everything else, so no look-up ever leaves the machine.

Usage: stub_dns.py HOSTS_FILE [--port 53]
HOSTS_FILE lines: "NAME ADDRESS"; NAME may start with "*." to cover every name below it."""

import socket
import struct
import sys


def load_hosts(path):
    exact, wildcard = {}, []
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, address = line.split()[:2]
            name = name.lower().rstrip(".")
            if name.startswith("*."):
                wildcard.append((name[1:], address))
            else:
                exact[name] = address
    return exact, wildcard


def lookup(name, exact, wildcard):
    name = name.lower().rstrip(".")
    if name in exact:
        return exact[name]
    for suffix, address in wildcard:
        if name.endswith(suffix):
            return address
    return None


def parse_question(packet):
    labels, at = [], 12
    while True:
        length = packet[at]
        if length == 0:
            at += 1
            break
        if length & 0xC0:
            raise ValueError("compressed question")
        labels.append(packet[at + 1:at + 1 + length].decode("ascii", "replace"))
        at += 1 + length
    qtype, qclass = struct.unpack("!HH", packet[at:at + 4])
    return ".".join(labels), qtype, qclass, packet[12:at + 4]


def answer(packet, exact, wildcard):
    ident, flags = struct.unpack("!HH", packet[:4])
    name, qtype, qclass, question = parse_question(packet)
    address = lookup(name, exact, wildcard)
    rd = flags & 0x0100
    if address is None:
        return struct.pack("!HHHHHH", ident, 0x8180 | rd | 3, 1, 0, 0, 0) + question
    records = b""
    count = 0
    if qtype in (1, 255) and qclass == 1:  # A (or ANY)
        records = struct.pack("!HHHLH", 0xC00C, 1, 1, 60, 4) + socket.inet_aton(address)
        count = 1
    # Known names have no IPv6 address: an empty answer, not an error.
    return struct.pack("!HHHHHH", ident, 0x8180 | rd, 1, count, 0, 0) + question + records


def main():
    hosts = sys.argv[1]
    port = int(sys.argv[sys.argv.index("--port") + 1]) if "--port" in sys.argv else 53
    exact, wildcard = load_hosts(hosts)
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    server.bind(("127.0.0.1", port))
    print("ready", flush=True)
    while True:
        packet, peer = server.recvfrom(4096)
        try:
            server.sendto(answer(packet, exact, wildcard), peer)
        except (ValueError, IndexError, struct.error):
            continue


if __name__ == "__main__":
    main()
