"""Shared harness of the end-to-end drivers: a working folder for each case
(a copy of the deployment made of links, so cases can run side by side), the
stand-in server on a loopback port, the real client, and the command line

    DRIVER CASE --client PATH --standin PATH --deploy DIR [--shim PATH]
"""
import argparse
import os
import re
import select
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

PING = re.compile(r"^<- CL_PING (\d+)$", re.M)
PING_FRAME = re.compile(rb"\x024\x1f(\d+)\x03")
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak)Sanitizer|runtime error:")


class Failure(Exception):
    pass


def wait_until(condition, limit, step=0.05):
    """Polls condition() for up to `limit` seconds; returns its last value."""
    end = time.monotonic() + limit
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


def read(path):
    try:
        with open(path, "r", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class SilentListener:
    """A loopback listener that accepts every connection and never sends:
    `connections` holds, per connection, when it came and what arrived."""

    def __init__(self):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(8)
        self.port = self.socket.getsockname()[1]
        self.connections = []  # [accepted at, bytes received]
        self.lock = threading.Lock()
        self.stopping = False
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        peers = []
        while not self.stopping:
            readable, _, _ = select.select([self.socket] + [p for p, _ in peers], [], [], 0.05)
            for ready in readable:
                if ready is self.socket:
                    peer, _ = self.socket.accept()
                    with self.lock:
                        self.connections.append([time.monotonic(), b""])
                        peers.append((peer, len(self.connections) - 1))
                    continue
                index = next(i for p, i in peers if p is ready)
                data = ready.recv(4096)
                if not data:
                    peers = [(p, i) for p, i in peers if p is not ready]
                    ready.close()
                    continue
                with self.lock:
                    self.connections[index][1] += data
        for peer, _ in peers:
            peer.close()

    def snapshot(self):
        with self.lock:
            return [(at, data) for at, data in self.connections]

    def close(self):
        self.stopping = True
        self.thread.join()
        self.socket.close()


class Run:
    def __init__(self, args):
        self.args = args
        self.folder = tempfile.mkdtemp(prefix="mirvon-e2e-")
        for name in os.listdir(args.deploy):
            if name != "client.log":
                os.symlink(os.path.join(args.deploy, name), os.path.join(self.folder, name))
        self.servers = []
        self.client = None

    # The stand-in server; port 0 picks a free one, read back from its log.
    # With `script`, it sends those lines to each client as it connects.
    # `extra` adds to its command line (accounts, data, an after-login script).
    def start_server(self, port=0, script=None, extra=()):
        log = os.path.join(self.folder, "standin-%d.log" % len(self.servers))
        command = [self.args.standin, "--port", str(port), "--log", log] + list(extra)
        if script is not None:
            path = os.path.join(self.folder, "script-%d.txt" % len(self.servers))
            with open(path, "w") as f:
                f.write("\n".join(script) + "\n")
            command += ["--script", path]
        server = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.servers.append(server)
        listening = wait_until(lambda: re.search(r"listening on 127\.0\.0\.1:(\d+)", read(log)), 5)
        if not listening:
            raise Failure("the stand-in server did not start")
        return int(listening.group(1)), log

    def stop_server(self, server):
        server.terminate()
        server.wait(5)

    # `server_ip` False leaves the address to the host directory; `env` adds
    # to the environment.
    def start_client(self, port, extra=(), env=None, server_ip=True):
        self.client_err = os.path.join(self.folder, "client.stderr")
        command = [self.args.client, "-server-port", str(port)]
        if server_ip:
            command += ["-server-ip", "127.0.0.1"]
        environment = dict(os.environ, **(env or {}))
        with open(self.client_err, "w") as err:
            self.client = subprocess.Popen(command + list(extra), cwd=self.folder,
                                           stdout=subprocess.DEVNULL, stderr=err, env=environment)
        self.client_started = time.monotonic()

    # A file of the working folder in place of the deployment's link.
    def replace_file(self, name, text):
        path = os.path.join(self.folder, name)
        os.remove(path)
        with open(path, "w") as f:
            f.write(text)

    # Voluntary context switches of the client's main thread: about one per
    # pass of the main loop, none while it is stuck in a call.
    def main_thread_switches(self):
        status = read("/proc/%d/task/%d/status" % (self.client.pid, self.client.pid))
        match = re.search(r"^voluntary_ctxt_switches:\s+(\d+)", status, re.M)
        if not match:
            raise Failure("no status of the client's main thread")
        return int(match.group(1))

    def client_log(self):
        return read(os.path.join(self.folder, "client.log"))

    def expect_running(self):
        if self.client.poll() is not None:
            raise Failure("the client ended by itself with status %d\n%s"
                          % (self.client.returncode, read(self.client_err)))

    # SIGTERM must end the client through its normal shut-down.
    def terminate_client(self, limit=8):
        self.expect_running()
        self.client.send_signal(signal.SIGTERM)
        try:
            status = self.client.wait(limit)
        except subprocess.TimeoutExpired:
            self.client.kill()
            raise Failure("the client did not end within %d s of SIGTERM" % limit)
        errors = read(self.client_err)
        if status != 0:
            raise Failure("the client ended with status %d after SIGTERM\n%s" % (status, errors))
        if SANITIZER_REPORT.search(errors):
            raise Failure("sanitizer report at exit:\n" + errors)

    def close(self):
        if self.client and self.client.poll() is None:
            self.client.kill()
            self.client.wait()
        for server in self.servers:
            if server.poll() is None:
                server.kill()
                server.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def main(cases, prepare=None):
    """Runs the case named on the command line; `prepare(args)` may set up
    the environment first. Returns the exit status."""
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(cases))
    parser.add_argument("--client", required=True)
    parser.add_argument("--standin", required=True)
    parser.add_argument("--deploy", required=True)
    parser.add_argument("--shim", help="library preloaded by the cases that slow reads down")
    args = parser.parse_args()
    os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    if prepare:
        prepare(args)

    run = Run(args)
    try:
        cases[args.case](run)
    except Failure as failure:
        print("FAILED %s: %s" % (args.case, failure))
        return 1
    finally:
        run.close()
    print("passed %s" % args.case)
    return 0
