#!/usr/bin/env python3
"""End-to-end checks of received-message handling: the real client against
the stand-in server, which answers keep-alives and sends a script.

    protocol_e2e.py CASE --client PATH --standin PATH --deploy DIR
"""
import os
import re
import sys
import time

from e2e_harness import PING, Failure, main, read, wait_until

BAD_ENDING = "Bad message ending. code="
# The client in a small window: the frames of a slow build stay quick.
SMALL_WINDOW = ["-window", "-width", "160", "-height", "90"]


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        return int(re.search(r"^VmRSS:\s+(\d+) kB", f.read(), re.M).group(1))


def case_keepalive(run):
    """Answered keep-alives keep the client on its first connection."""
    port, log = run.start_server(script=[])
    run.start_client(port)
    if not wait_until(lambda: PING.search(read(log)), 6):
        raise Failure("no CL_PING; server log:\n" + read(log))
    connected = time.monotonic()
    while time.monotonic() - connected < 15:
        run.expect_running()
        time.sleep(0.2)
    text = read(log)
    if text.count("client connected") != 1 or "client disconnected" in text:
        raise Failure("the client did not stay on one connection:\n" + text)
    ticks = [int(t) for t in PING.findall(text)]
    # The first keep-alive comes with the connection and counts as the
    # frame's; the frame's own follow 5 s apart, each answered.
    gaps = [b - a for a, b in zip(ticks, ticks[1:])]
    if len(ticks) < 3 or any(gap < 5001 or gap > 5600 for gap in gaps):
        raise Failure("keep-alives not 5 s apart: %s\n%s" % (ticks, text))
    if text.count("-> SV_PING_REPLY") != len(ticks):
        raise Failure("not every keep-alive was answered:\n" + text)
    if BAD_ENDING in run.client_log():
        raise Failure("a keep-alive echo was reported:\n" + run.client_log())
    run.terminate_client()


def case_malformed(run):
    """A malformed frame is reported in client.log and the client goes on."""
    port, log = run.start_server(script=[
        r"raw \x02" "80\\x1fx\\x03\\x02" "999\\x1fy\\x03",
        "wait 1000",
        "95 7",
    ])
    run.start_client(port)
    expected = [BAD_ENDING + "80; remaining message = ??80?x?",
                BAD_ENDING + "999; remaining message = ??999?y?",
                BAD_ENDING + "95; remaining message = ??95?7?"]
    if not wait_until(lambda: all(line in run.client_log() for line in expected), 8):
        raise Failure("missing reports; client.log:\n" + run.client_log())
    # Still handling the keep-alive afterwards.
    pings = len(PING.findall(read(log)))
    if not wait_until(lambda: len(PING.findall(read(log))) > pings, 7):
        raise Failure("no keep-alive after the reports:\n" + read(log))
    run.terminate_client()


# The unending frame's size. Keep-alives cannot be answered inside it, so
# the client, draining one chunk a frame, must get through it well within its
# 10-s silence limit also on a busy machine: 192 KiB is about 3 s.
UNENDING_CHUNKS = 48
UNENDING_KIB = UNENDING_CHUNKS * 4000 // 1024


def case_long_frame(run):
    """Frames over the limit are dropped whole, without growing the client."""
    port, log = run.start_server(script=[
        "wait 1500",  # time to measure the client at rest
        r"raw \x02" "79\\x1f" + "x" * 2000 + r"\x03",
        # A frame that never ends: what it would cost to keep it.
        r"raw \x02" "79\\x1f" + "y" * 4000,
    ] + [r"raw " + "z" * 4000] * UNENDING_CHUNKS + [
        r"raw \x03\x02" "999\\x1fe\\x03",
    ])
    run.start_client(port, SMALL_WINDOW)
    if not wait_until(lambda: "client connected" in read(log), 6):
        raise Failure("the client never connected:\n" + read(log))
    time.sleep(1.0)
    before = resident_kib(run.client.pid)
    end_line = BAD_ENDING + "999; remaining message = ??999?e?"
    # One chunk a 16-ms frame: some 3 s, more on a busy machine.
    if not wait_until(lambda: end_line in run.client_log(), 60):
        raise Failure("the traffic was not handled; client.log:\n%s\nserver log:\n%s"
                      % (run.client_log()[:2000], read(log)[:3000]))
    grown = resident_kib(run.client.pid) - before
    lines = run.client_log().splitlines()
    reports = [line for line in lines if line.startswith(BAD_ENDING + "79;")]
    if len(reports) != 2 or any(len(line) != len(BAD_ENDING + "79; remaining message = ?") + 1022
                                for line in reports):
        raise Failure("expected two cut reports of code 79:\n" + "\n".join(l[:80] for l in lines))
    sys.stderr.write("grew by %d KiB over %d KiB of one unending frame\n" % (grown, UNENDING_KIB))
    if grown > UNENDING_KIB * 3 // 4:
        raise Failure("the client grew by %d KiB over %d KiB of one unending frame" % (grown, UNENDING_KIB))
    run.terminate_client()


def case_flood(run):
    """A server sending nothing but malformed frames: at most 20 reports a
    second reach client.log, and the rest are counted there once a second."""
    bursts, per_burst = 600, 30
    frame = r"\x02" "999\x1fx\x03"
    port, log = run.start_server(script=["wait 500"] + ["raw " + frame * per_burst, "wait 10"] * bursts)
    run.start_client(port, SMALL_WINDOW)
    if not wait_until(lambda: "client connected" in read(log), 6):
        raise Failure("the client never connected:\n" + read(log))
    flood_start = time.monotonic()
    summary = re.compile(r"^(\d+) malformed messages not shown\.$", re.M)
    report = BAD_ENDING + "999; remaining message = ??999?x?"

    def accounted():
        text = run.client_log()
        return text.count(report) + sum(int(n) for n in summary.findall(text))
    if not wait_until(lambda: accounted() >= bursts * per_burst, 30):
        raise Failure("%d of %d frames reported or counted" % (accounted(), bursts * per_burst))
    seconds = time.monotonic() - flood_start
    text = run.client_log()
    reports = text.count(report)
    if accounted() != bursts * per_burst:
        raise Failure("%d frames reported or counted, %d sent" % (accounted(), bursts * per_burst))
    if reports > 20 * (seconds + 1):
        raise Failure("%d reports in %.1f s" % (reports, seconds))
    if len(text) > 2000 * (seconds + 1):
        raise Failure("client.log grew to %d bytes in %.1f s" % (len(text), seconds))
    # Keep-alives are still answered.
    pings = len(PING.findall(read(log)))
    if not wait_until(lambda: len(PING.findall(read(log))) > pings, 7):
        raise Failure("no keep-alive after the flood:\n" + read(log)[-2000:])
    run.terminate_client()


CASES = {"keepalive": case_keepalive, "malformed": case_malformed, "long-frame": case_long_frame,
         "flood": case_flood}


def prepare(args):
    if args.case == "long-frame":
        # The resident size should tell what the client keeps: SDL's own
        # renderer (the GL driver's grows with every frame presented), and
        # freed memory handed back at once under the sanitizers.
        os.environ["SDL_RENDER_DRIVER"] = "software"
        if "ASAN_OPTIONS" in os.environ:
            os.environ["ASAN_OPTIONS"] += ":quarantine_size_mb=0"


if __name__ == "__main__":
    sys.exit(main(CASES, prepare))
