#!/usr/bin/env python3
"""End-to-end checks of the real client against the stand-in server.

Each case runs `mirvon` in a working folder of its own against
`mirvon-standin` on a free loopback port, then ends the client with SIGTERM
and expects exit status 0 and no sanitizer report.

    client_e2e.py CASE --client PATH --standin PATH --deploy DIR
"""
import os
import sys
import time

from e2e_harness import (PING, PING_FRAME, Failure, SilentListener, free_port, main, read,
                         wait_until)


def case_ping(run):
    """The first keep-alive reaches the server within 5 s of the start."""
    port, log = run.start_server()
    run.start_client(port)
    ping = wait_until(lambda: PING.search(read(log)),
                      5 - (time.monotonic() - run.client_started))
    if not ping:
        raise Failure("no CL_PING within 5 s; server log:\n" + read(log))
    run.terminate_client()


def expect_one_connection(log, seconds=15):
    """The server keeps the client on the link it has for `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        text = read(log)
        if text.count("client connected") != 1 or "client disconnected" in text:
            raise Failure("the link was not kept:\n" + text)
        time.sleep(0.2)


def case_reconnect(run):
    """After the server drops the link, the client sees the close at once,
    reaches the server again by the 3 s rule and keeps that link."""
    port, first_log = run.start_server()
    run.start_client(port)
    if not wait_until(lambda: PING.search(read(first_log)), 5):
        raise Failure("the client never reached the first server:\n" + read(first_log))
    run.stop_server(run.servers[0])  # closes the client's connection
    stopped = time.monotonic()
    _, second_log = run.start_server(port)
    # Well before the 10 s of silence that would otherwise tell.
    if not wait_until(lambda: PING.search(read(second_log)), 5):
        raise Failure("the client did not come back within 5 s; server log:\n" + read(second_log))
    if time.monotonic() - stopped > 4.5:
        raise Failure("the client took %.1f s to come back" % (time.monotonic() - stopped))
    expect_one_connection(second_log)
    run.terminate_client()


def case_late_server(run):
    """A server that comes 12 s after the client: its first link is kept."""
    port = free_port()
    run.start_client(port)
    time.sleep(12)
    run.expect_running()
    _, log = run.start_server(port)
    if not wait_until(lambda: "client connected" in read(log), 5):
        raise Failure("the client never reached the server:\n" + read(log))
    expect_one_connection(log)
    run.terminate_client()


def case_silent_server(run):
    """A server that never sends, and every read 20 ms slow: the client keeps
    pinging, gives the link up after 10 s of silence, connects again and
    still ends on SIGTERM."""
    if not run.args.shim:
        raise Failure("no --shim given")
    listener = SilentListener()
    try:
        run.start_client(listener.port, env={
            "LD_PRELOAD": run.args.shim,
            # The shim is loaded before the sanitizer runtime.
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"})

        def pings(data):
            return [int(ticks) for ticks in PING_FRAME.findall(data)]

        def kept_alive():
            # The frame's own keep-alive, 5 s after the connect thread's.
            ticks = listener.snapshot() and pings(listener.snapshot()[0][1])
            return ticks and ticks[-1] - ticks[0] > 4000
        if not wait_until(kept_alive, 14):
            raise Failure("no keep-alive 5 s into a silent link: %r" % listener.snapshot())
        if not wait_until(lambda: len(listener.snapshot()) >= 2, 8):
            raise Failure("no new connection after 10 s of silence: %r" % listener.snapshot())
        first, second = listener.snapshot()[:2]
        if not 9.5 <= second[0] - first[0] <= 12:
            raise Failure("the second connection came %.1f s after the first" % (second[0] - first[0]))
        if not wait_until(lambda: pings(listener.snapshot()[1][1]), 2):
            raise Failure("no keep-alive on the second connection")
        run.terminate_client(limit=5)
    finally:
        listener.close()


def case_host_directory(run):
    """A host directory that never answers holds neither the frames nor the
    exit: the address is fetched on the connect thread."""
    directory = SilentListener()
    try:
        config = read(os.path.join(run.args.deploy, "client-config.xml"))
        if 'hostDirectory=""' not in config:
            raise Failure("the sample configuration has no empty host directory")
        run.replace_file("client-config.xml", config.replace(
            'hostDirectory=""', 'hostDirectory="http://127.0.0.1:%d/address"' % directory.port))
        run.start_client(free_port(), server_ip=False)
        if not wait_until(lambda: any(b"GET /address" in data for _, data in directory.snapshot()), 8):
            raise Failure("the address was never fetched: %r" % directory.snapshot())
        time.sleep(0.5)
        before = run.main_thread_switches()
        time.sleep(2)
        switches = (run.main_thread_switches() - before) / 2.0
        # Each pass rests once, so a loop stuck in the fetch would hardly
        # switch. No upper bound: the drawing driver's own waits (many per
        # pass for the login screen) also count; the rest of a pass is
        # checked in the unit tests.
        if switches < 30:
            raise Failure("%.0f main-thread switches a second during the fetch" % switches)
        started = time.monotonic()
        run.terminate_client(limit=5)
        if time.monotonic() - started > 3:
            raise Failure("the client took %.1f s to end during a fetch" % (time.monotonic() - started))
    finally:
        directory.close()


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


def case_malformed_options(run):
    """A malformed options.xml is read, not repaired: a whole run leaves it
    byte for byte as it was."""
    appdata = os.path.join(run.folder, "appdata")
    os.makedirs(os.path.join(appdata, "Mirvon"))
    path = os.path.join(appdata, "Mirvon", "options.xml")
    text = b'<root><video fullScreen="1"/><audio enableSFX="0"/><ui uniform\x00\xff'
    with open(path, "wb") as f:
        f.write(text)
    port, log = run.start_server()
    run.start_client(port, env={"LOCALAPPDATA": appdata})
    if not wait_until(lambda: PING.search(read(log)), 5):
        raise Failure("the client never reached the server:\n" + read(log))
    time.sleep(0.5)
    run.terminate_client()
    with open(path, "rb") as f:
        if f.read() != text:
            raise Failure("options.xml changed")
    if sorted(os.listdir(os.path.join(appdata, "Mirvon"))) != ["options.xml"]:
        raise Failure("files left beside options.xml: %s" % os.listdir(os.path.join(appdata, "Mirvon")))


EMPTY_PASSWORD_HASH = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"


def case_auto_login(run):
    """-username and -auto-login log in once connected with the empty
    password's hash and the version, and the client takes the server's
    welcome and initial data; the login is saved without the hash in the
    clear, and a second start with no name sends the saved hash."""
    appdata = os.path.join(run.folder, "appdata")
    session = os.path.join(appdata, "Mirvon", "session.txt")
    expected = "<- CL_LOGIN Tester %s %s" % (EMPTY_PASSWORD_HASH, os.environ["MIRVON_VERSION"])
    port, log = run.start_server(extra=["--account", "Tester:", "--data", os.path.join(run.args.deploy, "Data")])
    for extra in (["-username", "Tester", "-auto-login"], ["-auto-login"]):
        before = read(log).count(expected)
        run.start_client(port, extra=extra, env={"LOCALAPPDATA": appdata})
        if not wait_until(lambda: read(log).count(expected) == before + 1, 10):
            raise Failure("no %r after %s; server log:\n%s" % (expected, extra, read(log)))
        time.sleep(0.5)  # a second login would show by now
        if read(log).count("<- CL_LOGIN") != before + 1:
            raise Failure("more than one login:\n" + read(log))
        # The welcome and the initial data: the client says it has them.
        if not wait_until(lambda: read(log).count("<- CL_INITIAL_DATA_RECEIVED") == before + 1, 10):
            raise Failure("no CL_INITIAL_DATA_RECEIVED after %s; server log:\n%s" % (extra, read(log)))
        run.terminate_client()
        if EMPTY_PASSWORD_HASH in run.client_log():
            raise Failure("the hash reached client.log")
        if os.stat(session).st_mode & 0o777 != 0o600:
            raise Failure("session.txt is not 0600")
        if EMPTY_PASSWORD_HASH in read(session) or 'name="Tester"' not in read(session):
            raise Failure("session.txt holds the hash in the clear or not the name:\n" + read(session))


CASES = {"auto-login": case_auto_login, "ping": case_ping, "reconnect": case_reconnect, "late-server": case_late_server,
         "no-server": case_no_server, "sigterm": case_sigterm, "silent-server": case_silent_server,
         "host-directory": case_host_directory, "malformed-options": case_malformed_options}


if __name__ == "__main__":
    sys.exit(main(CASES))
