#!/usr/bin/env python3
"""End-to-end checks of the real client against the stand-in server.

Each case runs `mirvon` in a working folder of its own (a copy of the
deployment made of links, so cases can run side by side) against
`mirvon-standin` on a free loopback port, then ends the client with SIGTERM
and expects exit status 0 and no sanitizer report.

    client_e2e.py CASE --client PATH --standin PATH --deploy DIR
"""
import argparse
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

PING = re.compile(r"^<- CL_PING (\d+)$", re.M)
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
    def start_server(self, port=0):
        log = os.path.join(self.folder, "standin-%d.log" % len(self.servers))
        server = subprocess.Popen([self.args.standin, "--port", str(port), "--log", log],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.servers.append(server)
        listening = wait_until(lambda: re.search(r"listening on 127\.0\.0\.1:(\d+)", read(log)), 5)
        if not listening:
            raise Failure("the stand-in server did not start")
        return int(listening.group(1)), log

    def stop_server(self, server):
        server.terminate()
        server.wait(5)

    def start_client(self, port):
        self.client_err = os.path.join(self.folder, "client.stderr")
        with open(self.client_err, "w") as err:
            self.client = subprocess.Popen(
                [self.args.client, "-server-ip", "127.0.0.1", "-server-port", str(port)],
                cwd=self.folder, stdout=subprocess.DEVNULL, stderr=err)
        self.client_started = time.monotonic()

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


def case_ping(run):
    """The first keep-alive reaches the server within 5 s of the start."""
    port, log = run.start_server()
    run.start_client(port)
    ping = wait_until(lambda: PING.search(read(log)),
                      5 - (time.monotonic() - run.client_started))
    if not ping:
        raise Failure("no CL_PING within 5 s; server log:\n" + read(log))
    run.terminate_client()


def case_reconnect(run):
    """After the server drops the link, a later attempt reaches it again."""
    port, first_log = run.start_server()
    run.start_client(port)
    if not wait_until(lambda: PING.search(read(first_log)), 5):
        raise Failure("the client never reached the first server:\n" + read(first_log))
    run.stop_server(run.servers[0])  # closes the client's connection
    _, second_log = run.start_server(port)
    # Silence is declared after 10 s, and attempts are 3 s apart.
    if not wait_until(lambda: PING.search(read(second_log)), 15):
        raise Failure("the client did not come back; server log:\n" + read(second_log))
    run.terminate_client()


def case_no_server(run):
    """With nobody listening the client tries every 3 s and keeps running."""
    run.start_client(free_port())
    seen = []  # when each new "Connection error" line showed up
    end = run.client_started + 10.5
    while time.monotonic() < end:
        count = run.client_log().count("Connection error: ")
        if count > len(seen):
            seen.extend([time.monotonic()] * (count - len(seen)))
        run.expect_running()
        time.sleep(0.05)
    if len(seen) < 3:
        raise Failure("%d failed attempts in 10 s; client.log:\n%s" % (len(seen), run.client_log()))
    gaps = [b - a for a, b in zip(seen, seen[1:])]
    if any(gap < 2.5 or gap > 4.0 for gap in gaps):
        raise Failure("attempts not 3 s apart: %s" % ", ".join("%.2f" % g for g in gaps))
    run.terminate_client()


def case_sigterm(run):
    """SIGTERM ends the client promptly, also at once after the start."""
    port, log = run.start_server()
    run.start_client(port)
    time.sleep(0.5)  # still starting up
    run.terminate_client(limit=6)
    run.start_client(port)
    if not wait_until(lambda: PING.search(read(log)), 5):
        raise Failure("the client never reached the server:\n" + read(log))
    started = time.monotonic()
    run.terminate_client(limit=6)
    if time.monotonic() - started > 2:
        raise Failure("the client took %.1f s to end" % (time.monotonic() - started))


CASES = {"ping": case_ping, "reconnect": case_reconnect, "no-server": case_no_server,
         "sigterm": case_sigterm}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--client", required=True)
    parser.add_argument("--standin", required=True)
    parser.add_argument("--deploy", required=True)
    args = parser.parse_args()
    os.environ.setdefault("SDL_VIDEODRIVER", "offscreen")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")

    run = Run(args)
    try:
        CASES[args.case](run)
    except Failure as failure:
        print("FAILED %s: %s" % (args.case, failure))
        return 1
    finally:
        run.close()
    print("passed %s" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
