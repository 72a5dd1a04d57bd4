#!/usr/bin/python3
"""Real mail servers for the tests and the demo: Dovecot (POP3 with USER/PASS and APOP) and Postfix
(SMTP, AUTH through Dovecot's SASL), on 127.0.0.1, in a folder of their own.

  mailservers.py start --dir DIR [--owner PID] [--user NAME:PASSWORD ...] [--pop3-port N]
                       [--smtp-port N] [--smtp-plain-port N] [--any-free-port] [--lifetime SECONDS]
      Starts both servers under a supervisor and prints what a client needs, one "key=value" a line
      (pop3_port, smtp_port, smtp_plain_port, mail_dir). Ports not given are picked free. A port
      that is already in use is refused (Postfix listens with SO_REUSEPORT, so a stale server on the
      same port would silently take a share of the connections), unless --any-free-port allows a
      free one instead. The supervisor stops both servers and removes DIR when the owner process
      ends, when "stop" asks, or when the lifetime is over, whichever comes first.
  mailservers.py stop --dir DIR
  mailservers.py fill --dir DIR --user NAME (--demo | --message FILE ... | --count N [--size BYTES])
      Replaces the user's mailbox with the given messages, the demo mailbox, or N plain messages.

SMTP ports: smtp_port offers "AUTH LOGIN PLAIN"; smtp_plain_port offers "AUTH PLAIN" only. Mail for
any user at kestrix.test or larkspur.example is delivered into that user's mailbox, the one the
POP3 server serves. Nothing is ever relayed elsewhere: every other destination bounces locally.
"""

import argparse
import errno
import fcntl
import os
import pwd
import grp
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

DOMAINS = ("kestrix.test", "larkspur.example")
DOVECOT = "/usr/sbin/dovecot"
POSTFIX_MASTER = "/usr/lib/postfix/sbin/master"
PORT_LOCKS = os.path.join(tempfile.gettempdir(), "kx-mail-ports")
START_TIMEOUT = 20.0


class StartError(Exception):
    pass


# --- ports --------------------------------------------------------------------------------------


def port_in_use(port):
    """Something listens on 127.0.0.1:port, or the port cannot be bound by a new listener."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    probe.settimeout(1.0)
    try:
        if probe.connect_ex(("127.0.0.1", port)) == 0:
            return True
    finally:
        probe.close()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    try:
        listener.bind(("127.0.0.1", port))
        return False
    except OSError:
        return True
    finally:
        listener.close()


def lock_port(port):
    """Holds a lock on the port for this instance's life, so that two instances started at the same
    moment never settle on one port. Returns the open lock file, or None when another holds it."""
    os.makedirs(PORT_LOCKS, mode=0o1777, exist_ok=True)
    handle = open(os.path.join(PORT_LOCKS, "%d.lock" % port), "a")
    try:
        fcntl.flock(handle, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        handle.close()
        return None
    return handle


def claim_port(wanted, any_free, held):
    if wanted:
        lock = lock_port(wanted)
        if lock is not None and not port_in_use(wanted):
            held.append(lock)
            return wanted
        if lock is not None:
            lock.close()
        if not any_free:
            raise StartError("port %d on 127.0.0.1 is in use" % wanted)
    for _ in range(50):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
        s.close()
        lock = lock_port(port)
        if lock is None:
            continue
        if port_in_use(port):
            lock.close()
            continue
        held.append(lock)
        return port
    raise StartError("no free port on 127.0.0.1")


# --- configuration ------------------------------------------------------------------------------


def mail_owner():
    """The owner of the mailboxes: Dovecot refuses uid 0 for mail access."""
    if os.getuid() != 0:
        raise StartError("the mail servers need root (Postfix's master and Dovecot's privilege separation)")
    user = pwd.getpwnam("nobody")
    return user.pw_uid, user.pw_gid


def write(path, text, mode=0o644, owner=None):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, mode)
    if owner is not None:
        os.chown(path, *owner)
    # Postfix waits until a configuration file it reads is a second old.
    past = time.time() - 5
    os.utime(path, (past, past))


def dovecot_config(d, pop3_port, uid, gid, token):
    return f"""# Written by mailservers.py for one test instance.
base_dir = {d}/run/dovecot
state_dir = {d}/state/dovecot
log_path = {d}/dovecot.log
info_log_path = {d}/dovecot.log
protocols = pop3
listen = 127.0.0.1
ssl = no
disable_plaintext_auth = no
login_greeting = Kestrix test POP3 {token} ready.
default_internal_user = dovecot
default_login_user = dovenull
first_valid_uid = {uid}
last_valid_uid = {uid}
first_valid_gid = {gid}
last_valid_gid = {gid}
# APOP needs the plain passwords; the order here is the order of Postfix's AUTH line.
auth_mechanisms = login plain apop
# A failed login would otherwise delay every later login from 127.0.0.1 for seconds.
auth_failure_delay = 0
passdb {{
  driver = passwd-file
  args = scheme=PLAIN {d}/users
}}
userdb {{
  driver = passwd-file
  args = {d}/users
}}
mail_location = maildir:{d}/mail/%n
pop3_uidl_format = %08Xu%08Xv
service pop3-login {{
  inet_listener pop3 {{
    address = 127.0.0.1
    port = {pop3_port}
  }}
  inet_listener pop3s {{
    port = 0
  }}
}}
service anvil {{
  unix_listener anvil-auth-penalty {{
    mode = 0
  }}
}}
service auth {{
  unix_listener {d}/run/auth-client {{
    mode = 0660
    user = postfix
    group = postfix
  }}
}}
"""


def postfix_main(d, uid, gid, token):
    domains = " ".join(DOMAINS)
    return f"""# Written by mailservers.py for one test instance.
compatibility_level = 3.6
queue_directory = {d}/queue
data_directory = {d}/data
maillog_file = {d}/postfix.log
maillog_file_prefixes = {d}
mail_owner = postfix
setgid_group = postdrop
myhostname = mail.kestrix.test
mydomain = kestrix.test
myorigin = kestrix.test
mydestination =
mynetworks = 127.0.0.0/8
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
smtpd_banner = $myhostname ESMTP Kestrix test SMTP {token}
smtpd_peername_lookup = no
biff = no
alias_maps =
alias_database =
# Nothing leaves: mail for anywhere but the test domains bounces here.
default_transport = error:no mail leaves the test servers
relay_transport = error:no mail leaves the test servers
local_transport = error:no local delivery on the test servers
relayhost =
virtual_mailbox_domains = {domains}
virtual_mailbox_base = {d}/mail
virtual_mailbox_maps = texthash:{d}/mailboxes
virtual_uid_maps = static:{uid}
virtual_gid_maps = static:{gid}
virtual_minimum_uid = {uid}
# What the client sent is what arrives: no rewriting of its header addresses.
local_header_rewrite_clients =
smtpd_sasl_auth_enable = yes
smtpd_sasl_type = dovecot
smtpd_sasl_path = {d}/run/auth-client
smtpd_sasl_security_options = noanonymous
smtpd_tls_security_level = none
smtpd_relay_restrictions = permit_sasl_authenticated, reject_unauth_destination
smtpd_recipient_restrictions =
notify_classes =
"""


def postfix_master_cf(smtp_port, plain_port):
    return f"""# service type private unpriv chroot wakeup maxproc command
127.0.0.1:{smtp_port} inet n - n - - smtpd
127.0.0.1:{plain_port} inet n - n - - smtpd -o smtpd_sasl_mechanism_filter=plain
cleanup unix n - n - 0 cleanup
qmgr unix n - n 300 1 qmgr
rewrite unix - - n - - trivial-rewrite
bounce unix - - n - 0 bounce
defer unix - - n - 0 bounce
trace unix - - n - 0 bounce
verify unix - - n - 1 verify
flush unix n - n 1000? 0 flush
proxymap unix - - n - - proxymap
error unix - - n - - error
retry unix - - n - - error
discard unix - - n - - discard
virtual unix - n n - - virtual
anvil unix - - n - 1 anvil
scache unix - - n - 1 scache
postlog unix-dgram n - n - 1 postlogd
"""


def prepare(d, users, ports, token):
    uid, gid = mail_owner()
    postfix_user = pwd.getpwnam("postfix")
    postdrop = grp.getgrnam("postdrop").gr_gid
    pf = (postfix_user.pw_uid, postfix_user.pw_gid)
    os.chmod(d, 0o755)
    for sub in ("run", "state", "postfix", "data", "queue"):
        os.makedirs(os.path.join(d, sub), exist_ok=True)
    os.chown(os.path.join(d, "data"), *pf)
    os.chmod(os.path.join(d, "data"), 0o700)
    os.makedirs(os.path.join(d, "mail"), exist_ok=True)
    os.chown(os.path.join(d, "mail"), uid, gid)
    queue = os.path.join(d, "queue")
    os.makedirs(os.path.join(queue, "pid"), exist_ok=True)
    for sub in ("active", "bounce", "corrupt", "defer", "deferred", "flush", "hold", "incoming",
                "private", "saved", "trace"):
        path = os.path.join(queue, sub)
        os.makedirs(path, exist_ok=True)
        os.chown(path, *pf)
        os.chmod(path, 0o700)
    for sub, mode in (("maildrop", 0o730), ("public", 0o710)):
        path = os.path.join(queue, sub)
        os.makedirs(path, exist_ok=True)
        os.chown(path, pf[0], postdrop)
        os.chmod(path, mode)
    write(os.path.join(d, "postfix.log"), "", 0o644, pf)

    home = os.path.join(d, "mail")
    lines = []
    boxes = []
    for name, password in users:
        lines.append(f"{name}:{{PLAIN}}{password}:{uid}:{gid}::{home}/{name}::")
        for domain in DOMAINS:
            boxes.append(f"{name}@{domain} {name}/")
        make_maildir(d, name, uid, gid)
    write(os.path.join(d, "users"), "\n".join(lines) + "\n", 0o640)
    os.chown(os.path.join(d, "users"), 0, grp.getgrnam("dovecot").gr_gid)
    write(os.path.join(d, "mailboxes"), "\n".join(boxes) + "\n")
    write(os.path.join(d, "dovecot.conf"), dovecot_config(d, ports["pop3_port"], uid, gid, token))
    write(os.path.join(d, "postfix", "main.cf"), postfix_main(d, uid, gid, token))
    write(os.path.join(d, "postfix", "master.cf"),
          postfix_master_cf(ports["smtp_port"], ports["smtp_plain_port"]))


def make_maildir(d, name, uid, gid):
    box = os.path.join(d, "mail", name)
    if os.path.isdir(box):
        shutil.rmtree(box)
    for sub in ("", "cur", "new", "tmp"):
        path = os.path.join(box, sub)
        os.makedirs(path, exist_ok=True)
        os.chown(path, uid, gid)
        os.chmod(path, 0o700)
    return box


# --- messages -----------------------------------------------------------------------------------


def demo_messages():
    """A few dozen messages of mixed sizes, one with an encoded subject: what a full mailbox looks like."""
    senders = ["Mum <mum@family.example>", "Larkspur Billing <billing@larkspur.example>",
               "Photo Club <club@photos.example>", "Sam Taylor <sam@work.example>",
               "Newsletter <news@shop.example>"]
    subjects = ["Holiday photos", "Your bill for March", "Meeting notes", "Weekly offers",
                "Re: the big files", "Scanned documents", "Party on Saturday", "Invoice 2231"]
    messages = []
    for i in range(36):
        sender = senders[i % len(senders)]
        subject = subjects[i % len(subjects)]
        if i == 7:
            subject = "=?UTF-8?B?R3LDvMOfZSBhdXMgTcO8bmNoZW4=?="  # "Grüße aus München"
        size = [800, 4000, 25000, 300000, 1500000][i % 5]
        messages.append(make_message(sender, "Demo User <demo@larkspur.example>", subject,
                                     "Mon, %d Mar 2026 09:%02d:00 +0000" % (1 + i % 28, i % 60), size, i))
    return messages


def make_message(sender, to, subject, date, size, seed):
    head = (f"From: {sender}\r\nTo: {to}\r\nSubject: {subject}\r\nDate: {date}\r\n"
            f"Message-ID: <demo{seed}@larkspur.example>\r\nMIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=us-ascii\r\n\r\n")
    line = "The quick brown fox jumps over the lazy dog. %04d\r\n" % seed
    body = line * max(1, (size - len(head)) // len(line))
    return (head + body).encode("ascii")


def fill(d, name, messages):
    uid, gid = mail_owner()
    box = make_maildir(d, name, uid, gid)
    stamp = int(time.time())
    for i, data in enumerate(messages):
        data = data.replace(b"\r\n", b"\n")  # a maildir holds messages with plain line ends
        path = os.path.join(box, "new", "%d.M%dP%d.kestrix,S=%d" % (stamp, i, os.getpid(), len(data)))
        with open(path, "wb") as f:
            f.write(data)
        os.chown(path, uid, gid)
        os.chmod(path, 0o600)


# --- supervisor ---------------------------------------------------------------------------------


def wait_for_banner(port, token, deadline):
    while time.time() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1.0) as s:
                s.settimeout(2.0)
                banner = s.recv(512).decode("ascii", "replace")
                if token in banner:
                    return
                raise StartError("port %d answers for another server: %r" % (port, banner.strip()))
        except (ConnectionRefusedError, socket.timeout, ConnectionResetError):
            time.sleep(0.05)
    raise StartError("no answer on port %d" % port)


def process_alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def supervise(d, owner, lifetime, children, locks):
    stop_file = os.path.join(d, "stop")
    deadline = time.time() + lifetime
    try:
        while True:
            if os.path.exists(stop_file) or time.time() > deadline:
                break
            if owner and not process_alive(owner):
                break
            if any(c.poll() is not None for c in children):
                break
            time.sleep(0.2)
    finally:
        for c in children:
            if c.poll() is None:
                c.send_signal(signal.SIGTERM)
        end = time.time() + 5
        for c in children:
            try:
                c.wait(max(0.1, end - time.time()))
            except subprocess.TimeoutExpired:
                c.kill()
                c.wait()
        # Postfix's master stops its daemons when it goes; wait until none holds the folder.
        time.sleep(0.2)
        for lock in locks:
            lock.close()
        shutil.rmtree(d, ignore_errors=True)


def start(args):
    d = os.path.abspath(args.dir)
    os.makedirs(d, exist_ok=True)
    users = [tuple(u.split(":", 1)) for u in args.user] or [("alice", "wonderland")]
    locks = []
    ports = {
        "pop3_port": claim_port(args.pop3_port, args.any_free_port, locks),
        "smtp_port": claim_port(args.smtp_port, args.any_free_port, locks),
        "smtp_plain_port": claim_port(args.smtp_plain_port, args.any_free_port, locks),
    }
    token = "kx%d" % os.getpid()
    prepare(d, users, ports, token)

    ready_r, ready_w = os.pipe()
    pid = os.fork()
    if pid:
        os.close(ready_w)
        for lock in locks:
            lock.close()  # the supervisor holds its own copies
        status = os.read(ready_r, 4096).decode()
        os.close(ready_r)
        if status != "ok":
            sys.stderr.write(status + "\n")
            return 1
        for key, value in ports.items():
            print(f"{key}={value}")
        print(f"mail_dir={d}/mail")
        return 0

    # The supervisor: its own session, so that it outlives the shell or test that started it.
    os.close(ready_r)
    os.setsid()
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    children = []
    try:
        with open(os.path.join(d, "supervisor.pid"), "w") as f:
            f.write(str(os.getpid()))
        env = dict(os.environ, MAIL_CONFIG=os.path.join(d, "postfix"))
        out = open(os.path.join(d, "servers.out"), "ab")
        children.append(subprocess.Popen([DOVECOT, "-F", "-c", os.path.join(d, "dovecot.conf")],
                                         stdout=out, stderr=out, close_fds=True))
        children.append(subprocess.Popen([POSTFIX_MASTER, "-d", "-c", os.path.join(d, "postfix")],
                                         stdout=out, stderr=out, env=env, close_fds=True))
        deadline = time.time() + START_TIMEOUT
        wait_for_banner(ports["pop3_port"], token, deadline)
        wait_for_banner(ports["smtp_port"], token, deadline)
        wait_for_banner(ports["smtp_plain_port"], token, deadline)
        os.write(ready_w, b"ok")
    except Exception as failure:  # noqa: BLE001 - reported to the starter, which prints it
        logs = ""
        for name in ("servers.out", "dovecot.log", "postfix.log"):
            try:
                with open(os.path.join(d, name)) as f:
                    logs += "\n--- %s\n%s" % (name, f.read()[-3000:])
            except OSError:
                pass
        os.write(ready_w, ("mail servers did not start: %s%s" % (failure, logs)).encode()[:4000])
        os.close(ready_w)
        supervise_stop_now(d, children, locks)
        os._exit(1)
    os.close(ready_w)
    supervise(d, args.owner, args.lifetime, children, locks)
    os._exit(0)


def supervise_stop_now(d, children, locks):
    open(os.path.join(d, "stop"), "w").close()
    supervise(d, 0, 0, children, locks)


def stop(args):
    d = os.path.abspath(args.dir)
    pid_file = os.path.join(d, "supervisor.pid")
    try:
        with open(pid_file) as f:
            pid = int(f.read().strip())
    except (OSError, ValueError):
        return 0
    try:
        open(os.path.join(d, "stop"), "w").close()
    except OSError:
        pass
    end = time.time() + 15
    while process_alive(pid) and time.time() < end:
        time.sleep(0.05)
    if process_alive(pid):
        os.kill(pid, signal.SIGKILL)
    return 0


def fill_command(args):
    d = os.path.abspath(args.dir)
    if args.demo:
        messages = demo_messages()
    elif args.count:
        messages = [make_message("Sender %d <s%d@example.org>" % (i, i), "Alice <alice@kestrix.test>",
                                 "message %d" % (i + 1), "Mon, 2 Mar 2026 09:00:00 +0000", args.size, i)
                    for i in range(args.count)]
    else:
        messages = []
        for path in args.message:
            with open(path, "rb") as f:
                messages.append(f.read())
    fill(d, args.user, messages)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("start")
    p.add_argument("--dir", required=True)
    p.add_argument("--owner", type=int, default=0)
    p.add_argument("--user", action="append", default=[])
    p.add_argument("--pop3-port", type=int, default=0)
    p.add_argument("--smtp-port", type=int, default=0)
    p.add_argument("--smtp-plain-port", type=int, default=0)
    p.add_argument("--any-free-port", action="store_true")
    p.add_argument("--lifetime", type=float, default=3600.0)
    p.set_defaults(run=start)
    p = sub.add_parser("stop")
    p.add_argument("--dir", required=True)
    p.set_defaults(run=stop)
    p = sub.add_parser("fill")
    p.add_argument("--dir", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--demo", action="store_true")
    p.add_argument("--message", action="append", default=[])
    p.add_argument("--count", type=int, default=0)
    p.add_argument("--size", type=int, default=2000)
    p.set_defaults(run=fill_command)
    args = parser.parse_args()
    try:
        return args.run(args)
    except StartError as failure:
        sys.stderr.write("mailservers.py: %s\n" % failure)
        return 1


if __name__ == "__main__":
    sys.exit(main())
