"""The far side of the virtual PC's network card: real servers on a tap device, in a namespace with no way out."""

import ctypes
import functools
import http.server
import os
import socket
import subprocess
import threading
import time

TAP = "tap0"
NETWORK = f"tap,ifname={TAP},script=no,downscript=no"
ROUTER, SERVER, PUBLIC_RESOLVER = "10.9.0.1", "203.0.113.9", "192.0.2.53"
CLONE_NEWUSER, CLONE_NEWNET = 0x10000000, 0x40000000
os.environ["PATH"] += ":/usr/sbin:/sbin"


def enter_own_network():
    """Call it before any thread is started. The resolver and the server lie behind the router."""
    user, group = os.getuid(), os.getgid()
    if ctypes.CDLL(None, use_errno=True).unshare(CLONE_NEWNET | (CLONE_NEWUSER if user else 0)) != 0:
        raise OSError(ctypes.get_errno(), "cannot make a network namespace")
    if user:
        for file, line in (("setgroups", "deny"), ("uid_map", f"0 {user} 1"), ("gid_map", f"0 {group} 1")):
            with open(f"/proc/self/{file}", "w") as mapping:
                mapping.write(line)
    for command in (f"tuntap add {TAP} mode tap", f"address add {ROUTER}/24 dev {TAP}", f"link set {TAP} up",
                    "link set lo up", f"address add {SERVER}/32 dev lo", f"address add {PUBLIC_RESOLVER}/32 dev lo"):
        subprocess.run(["ip", *command.split()], check=True)


class Daemon:
    """A server that runs for the length of a `with` block, with its output in `log`."""

    def __init__(self, log, command, ready=""):
        self.log, self._command, self._ready = log, command, ready

    def __enter__(self):
        with self.log.open("w") as output:
            self._process = subprocess.Popen(self._command, stdin=subprocess.DEVNULL, stdout=output, stderr=output)
        while self._ready not in self.log.read_text():
            assert self._process.poll() is None, self.log.read_text()
            time.sleep(0.1)
        return self

    def __exit__(self, *_):
        self._process.terminate()
        self._process.wait()


def dnsmasq(folder, resolves=True):
    options = ["--no-daemon", "--conf-file=/dev/null", "--no-resolv", "--no-hosts", "--no-ping", "--leasefile-ro",
               "--log-queries", f"--interface={TAP}", "--dhcp-range=10.9.0.50,10.9.0.60",
               f"--address=/updates.example/{SERVER}"]
    return Daemon(folder / "dnsmasq.log", ["dnsmasq", *options, *([] if resolves else ["--port=0"])], "DHCP, IP range")


def silent_resolver():
    """Takes queries and answers none. Without it the kernel would report that the port is closed."""
    listener = socket.socket(type=socket.SOCK_DGRAM)
    listener.bind((PUBLIC_RESOLVER, 53))
    return listener


def pppoe_server(folder):
    """It completes discovery. The PPP daemon that it would then start is not part of the test."""
    return Daemon(folder / "pppoe.log", ["pppoe-server", "-F", "-I", TAP, "-S", "BIOS", "-C", "Test", "-q", "/bin/true"])


def capture(folder, capture_filter, *fields):
    """The log gets a line of tab-separated fields for each frame."""
    columns = [argument for field in fields for argument in ("-e", field)]
    command = ["tshark", "-l", "-n", "-i", TAP, "-f", capture_filter, "-T", "fields", *columns]
    return Daemon(folder / "frames.log", command, "Capture started")


class WebServer(http.server.ThreadingHTTPServer):
    """Serves a folder on port 80, and keeps the client, the path and the headers of each request."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_request(self, *_):
            self.server.requests.append((self.client_address[0], self.path, self.headers.items()))

    def __init__(self, folder):
        self.folder, self.requests = folder, []
        super().__init__((SERVER, 80), functools.partial(self.Handler, directory=folder))
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def put(self, path, content):
        file = self.folder / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)

    def handle_error(self, *_):
        """The firmware ends its connections with a reset."""
