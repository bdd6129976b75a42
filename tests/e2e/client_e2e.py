#!/usr/bin/env python3
"""End-to-end checks of the real client against the stand-in server.

Each case runs `mirvon` in a working folder of its own against
`mirvon-standin` on a free loopback port, then ends the client with SIGTERM
and expects exit status 0 and no sanitizer report.

    client_e2e.py CASE --client PATH --standin PATH --deploy DIR
"""
import sys
import time

from e2e_harness import PING, Failure, free_port, main, read, wait_until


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


if __name__ == "__main__":
    sys.exit(main(CASES))
