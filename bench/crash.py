#!/usr/bin/env python3
"""kill -9 drill: roll-call writes are sent on several kept-alive connections,
the server is killed with SIGKILL in the middle of them, restarted, and so on
six times. Then every write the server had acknowledged (201) is looked for in
the database, and SQLite checks the file. Prints requests/s, p50/p99, errors,
lost writes and the integrity check.

Usage: bench/crash.py [rounds=6] [seconds_per_round=4] [writers=8]
Uses loopback ports and both cores: run it under the e2e lock."""
import http.client
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

from benchlib import free_port

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SERVER = os.environ.get("QUARVO_SERVER", os.path.join(ROOT, "build", "server", "quarvo-server"))
ROUNDS = int(sys.argv[1]) if len(sys.argv) > 1 else 6
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 4.0
WRITERS = int(sys.argv[3]) if len(sys.argv) > 3 else 8


def start(db, api, chat, log):
    proc = subprocess.Popen([SERVER, "--demo", "--db", db, "--port", str(api), "--chat-port", str(chat)],
                            stdout=log, stderr=subprocess.STDOUT)
    for _ in range(300):
        if proc.poll() is not None:
            raise SystemExit("server exited at start")
        try:
            c = http.client.HTTPConnection("127.0.0.1", api, timeout=2)
            c.request("GET", "/auth/me")
            c.getresponse().read()
            return proc
        except OSError:
            time.sleep(0.1)
    raise SystemExit("server did not start")


def login(api):
    c = http.client.HTTPConnection("127.0.0.1", api, timeout=10)
    body = {"matricula": 2024000005, "email": "conselheiro@demo.quarvo.test",
            "ano_nascimento": "14/02/1998", "senha": "quarvo123"}
    c.request("POST", "/auth/login", json.dumps(body), {"Content-Type": "application/json"})
    return json.loads(c.getresponse().read())["access_token"]


def writer(api, token, rnd, wid, stop, acked, latencies, errors, lock):
    conn = http.client.HTTPConnection("127.0.0.1", api, timeout=5)
    n = 0
    while not stop.is_set():
        n += 1
        label = f"drill r{rnd} w{wid} n{n}"
        body = json.dumps({"data": "2024-05-04", "unidade": "Águias", "tipo": label,
                           "presentes": [2024000006], "faltosos": []})
        t0 = time.perf_counter()
        try:
            conn.request("POST", "/frequency/register", body.encode(),
                         {"Content-Type": "application/json", "Authorization": "Bearer " + token})
            r = conn.getresponse()
            r.read()
        except (OSError, http.client.HTTPException):
            # The kill: whatever was in flight was never acknowledged.
            return
        dt = time.perf_counter() - t0
        with lock:
            if r.status == 201:
                acked.append(label)
                latencies.append(dt)
            else:
                errors.append(r.status)


def main():
    work = tempfile.mkdtemp(prefix="quarvo-crash.")
    db = os.path.join(work, "db.sqlite3")
    api, chat = free_port(), free_port()
    acked, latencies, errors = [], [], []
    lock = threading.Lock()
    writing = 0.0
    with open(os.path.join(work, "server.log"), "ab") as log:
        for rnd in range(1, ROUNDS + 1):
            proc = start(db, api, chat, log)
            token = login(api)
            stop = threading.Event()
            threads = [threading.Thread(target=writer,
                                        args=(api, token, rnd, w, stop, acked, latencies, errors, lock))
                       for w in range(WRITERS)]
            t0 = time.perf_counter()
            for t in threads:
                t.start()
            time.sleep(SECONDS * random.uniform(0.75, 1.25))
            os.kill(proc.pid, signal.SIGKILL)  # mid-write, no warning
            proc.wait()
            writing += time.perf_counter() - t0
            stop.set()
            for t in threads:
                t.join()
            print(f"round {rnd}: killed with {len(acked)} writes acknowledged so far", flush=True)

    con = sqlite3.connect(db)
    stored = {row[0] for row in con.execute("SELECT tipo FROM frequencias WHERE tipo LIKE 'drill %'")}
    integrity = con.execute("PRAGMA integrity_check").fetchone()[0]
    con.close()
    lost = [a for a in acked if a not in stored]
    latencies.sort()

    def pct(p):
        return latencies[min(len(latencies) - 1, int(len(latencies) * p / 100))] * 1000 if latencies else 0.0

    print(f"rounds: {ROUNDS} kill -9, {WRITERS} writers")
    print(f"requests/s: {len(acked) / writing:.1f} (acknowledged writes)")
    print(f"p50: {pct(50):.2f} ms")
    print(f"p99: {pct(99):.2f} ms")
    print(f"errors: {len(errors)}" + (f" (statuses {sorted(set(errors))})" if errors else ""))
    print(f"acknowledged writes: {len(acked)}")
    print(f"lost writes: {len(lost)}")
    print(f"integrity_check: {integrity}")
    subprocess.run(["rm", "-rf", work], check=False)
    return 0 if not lost and integrity == "ok" else 1


if __name__ == "__main__":
    sys.exit(main())
