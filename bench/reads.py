#!/usr/bin/env python3
"""Reads of a big club: builds the demo club 1x, 10x and 100x larger
(`quarvo-server --demo-size N`) and prints, per read, median and p95 ms over 30
requests each on fresh connections; then how long a small request waits while
the largest read runs beside it, once and four times at once.

Usage: bench/reads.py [sizes=1,10,100] [requests=30]
Uses loopback ports and both cores: run it under the e2e lock.
"""
import http.client
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from benchlib import free_port

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.environ.get("QUARVO_SERVER", os.path.join(HERE, "..", "build", "server", "quarvo-server"))
DIRECTOR = {"matricula": 2024000001, "email": "diretor@demo.quarvo.test",
            "ano_nascimento": "12/03/1985", "senha": "quarvo123"}
AGUIAS = urllib.parse.quote("Águias")

READS = [
    ("GET /frequency/unidade/Águias", f"/frequency/unidade/{AGUIAS}"),
    ("GET /frequency/unidade/Águias?limite=20", f"/frequency/unidade/{AGUIAS}?limite=20"),
    ("GET /frequency/unidade/todas", "/frequency/unidade/todas"),
    ("GET /frequency/unidade/todas?limite=20", "/frequency/unidade/todas?limite=20"),
    ("GET /tasks", "/tasks"),
    ("GET /tasks?limite=20", "/tasks?limite=20"),
    ("GET /tests", "/tests"),
    ("GET /tests?limite=20", "/tests?limite=20"),
    ("GET /usuarios/clube", "/usuarios/clube"),
    ("GET /usuarios/clube?limite=50", "/usuarios/clube?limite=50"),
    ("GET /frequency/2024000006", "/frequency/2024000006"),
    ("GET /frequency/2024000006?limite=20", "/frequency/2024000006?limite=20"),
    ("GET /frequency/membros/Águias", f"/frequency/membros/{AGUIAS}"),
    ("GET /auth/me", "/auth/me"),
]


def call(port, method, path, token=None, body=None):
    """One request on a fresh connection: (status, body bytes, ms)."""
    headers = {"Connection": "close"}
    if token:
        headers["Authorization"] = "Bearer " + token
    data = None
    if body is not None:
        data = json.dumps(body).encode()
        headers["Content-Type"] = "application/json"
    start = time.perf_counter()
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    conn.request(method, path, body=data, headers=headers)
    res = conn.getresponse()
    payload = res.read()
    conn.close()
    return res.status, payload, (time.perf_counter() - start) * 1000


def figures(samples):
    ordered = sorted(samples)
    p95 = ordered[min(len(ordered) - 1, int(round(0.95 * (len(ordered) - 1))))]
    return statistics.median(ordered), p95


class Server:
    def __init__(self, size):
        self.dir = tempfile.TemporaryDirectory(prefix="quarvo-reads.")
        self.port, self.chat = free_port(), free_port()
        self.log = open(os.path.join(self.dir.name, "server.log"), "w+")
        start = time.perf_counter()
        self.proc = subprocess.Popen(
            [SERVER, "--demo-size", str(size), "--db", os.path.join(self.dir.name, "db.sqlite3"),
             "--port", str(self.port), "--chat-port", str(self.chat)],
            stdout=self.log, stderr=subprocess.STDOUT)
        while True:
            self.log.seek(0)
            if "listening on" in self.log.read():
                break
            if self.proc.poll() is not None:
                self.log.seek(0)
                sys.exit("server exited:\n" + self.log.read())
            time.sleep(0.05)
        self.seed_seconds = time.perf_counter() - start
        # The write-ahead log holds what was written until it is folded into the file.
        self.db_bytes = sum(os.path.getsize(os.path.join(self.dir.name, "db.sqlite3" + side))
                            for side in ("", "-wal") if os.path.exists(os.path.join(self.dir.name, "db.sqlite3" + side)))

    def close(self):
        self.proc.terminate()
        self.proc.wait()
        self.log.close()
        self.dir.cleanup()


def login(port):
    status, body, _ = call(port, "POST", "/auth/login", body=DIRECTOR)
    if status != 200:
        sys.exit(f"sign-in failed: {status} {body[:200]!r}")
    return json.loads(body)["access_token"]


def measure_size(size, n):
    server = Server(size)
    try:
        port = server.port
        token = login(port)
        rows = {}
        for label, path in READS:
            times, size_bytes = [], 0
            for _ in range(n):
                status, body, ms = call(port, "GET", path, token)
                if status != 200:
                    sys.exit(f"{label}: {status} {body[:200]!r}")
                times.append(ms)
                size_bytes = len(body)
            rows[label] = (*figures(times), size_bytes)

        _, body, _ = call(port, "GET", f"/frequency/membros/{AGUIAS}", token)
        roll = [m["matricula"] for m in json.loads(body)["membros"]]
        times = []
        for _ in range(n):
            status, body, ms = call(port, "POST", "/frequency/register", token, {
                "data": "2024-05-04", "unidade": "Águias", "tipo": "culto",
                "horario_inicio": "19:00", "horario_fim": "21:00",
                "presentes": roll[: len(roll) // 2], "faltosos": roll[len(roll) // 2:]})
            if status != 201:
                sys.exit(f"register: {status} {body[:200]!r}")
            times.append(ms)
        rows[f"POST /frequency/register ({len(roll)} members)"] = (*figures(times), 0)

        # The whole history right after a write: the kept answer no longer holds, so
        # this is the cost of building it (the reads above, repeated without writes
        # between them, are served the kept one after the first).
        times, size_bytes = [], 0
        for _ in range(n):
            status, body, _ = call(port, "POST", "/frequency/register", token, {
                "data": "2024-05-05", "unidade": "Águias", "tipo": "culto",
                "presentes": roll[:1], "faltosos": []})
            if status != 201:
                sys.exit(f"register: {status} {body[:200]!r}")
            status, body, ms = call(port, "GET", "/frequency/unidade/todas", token)
            if status != 200:
                sys.exit(f"todas after a write: {status} {body[:200]!r}")
            times.append(ms)
            size_bytes = len(body)
        rows["GET /frequency/unidade/todas right after a write"] = (*figures(times), size_bytes)

        # A small request sent while the largest read runs beside it, once and four
        # times at once (as many as the signed-in handlers had places on two cores).
        def beside(readers):
            stop = threading.Event()

            def slow_reads():
                while not stop.is_set():
                    call(port, "GET", "/frequency/unidade/todas", token)

            workers = [threading.Thread(target=slow_reads) for _ in range(readers)]
            for w in workers:
                w.start()
            time.sleep(0.5)
            times = [call(port, "GET", "/auth/me", token)[2] for _ in range(n)]
            stop.set()
            for w in workers:
                w.join()
            return times

        alone = [call(port, "GET", "/auth/me", token)[2] for _ in range(n)]
        besides = {readers: beside(readers) for readers in (1, 4)}
        return server.seed_seconds, server.db_bytes, rows, figures(alone), besides
    finally:
        server.close()


def main():
    sizes = [int(s) for s in (sys.argv[1] if len(sys.argv) > 1 else "1,10,100").split(",")]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    results = {size: measure_size(size, n) for size in sizes}

    print(f"{n} requests each on fresh connections, as the demo director; median / p95 ms")
    print("| Read | " + " | ".join(f"{s}x" for s in sizes) + " |")
    print("|---|" + "---|" * len(sizes))
    for label in results[sizes[0]][2]:
        cells = []
        for s in sizes:
            med, p95, nbytes = results[s][2][label]
            cells.append(f"{med:.1f} / {p95:.1f}" + (f" ({nbytes / 1024:.0f} KB)" if nbytes >= 10240 else ""))
        print(f"| {label} | " + " | ".join(cells) + " |")
    print()
    for s in sizes:
        seed, db_bytes, _, alone, besides = results[s]
        print(f"{s}x: seeded in {seed:.1f} s, database {db_bytes / 1e6:.1f} MB; GET /auth/me alone "
              f"{alone[0]:.1f} / {alone[1]:.1f} ms")
        for readers, times in besides.items():
            med, p95 = figures(times)
            print(f"    beside {readers} running GET /frequency/unidade/todas: "
                  f"{med:.1f} / {p95:.1f} ms (max {max(times):.1f} ms)")

if __name__ == "__main__":
    main()
