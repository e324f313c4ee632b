#!/usr/bin/env python3
"""Joins the per-area catalogue files written by the content writers into the
single catalogue the application ships.

    merge_parts.py PARTS_DIR OUT_FILE

Every `*.json` in PARTS_DIR is one JSON array of records. The result is sorted
by area and then by sigla, which is the order the specialties screen lists.
Record keys keep the order they have in the parts, so a writer's mistake in
key order is not hidden here but reported by check_catalog.py.
"""
import json
import sys
from pathlib import Path


def load_parts(parts_dir: Path) -> list:
    records = []
    files = sorted(parts_dir.glob("*.json"))
    if not files:
        raise SystemExit(f"no *.json part files in {parts_dir}")
    for path in files:
        try:
            part = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, UnicodeDecodeError, json.JSONDecodeError) as err:
            raise SystemExit(f"{path}: {err}")
        if not isinstance(part, list):
            raise SystemExit(f"{path}: the top level must be a JSON array")
        for i, rec in enumerate(part):
            if not isinstance(rec, dict) or not isinstance(rec.get("area"), str) \
                    or not isinstance(rec.get("sigla"), str):
                raise SystemExit(f"{path}: record {i} lacks a text area or sigla")
        records.extend(part)
    return records


def merge(records: list) -> list:
    return sorted(records, key=lambda r: (r["area"], r["sigla"]))


def dump(records: list) -> str:
    # One record per line keeps diffs of the shipped file readable.
    lines = [json.dumps(r, ensure_ascii=False, separators=(", ", ": ")) for r in records]
    return "[\n" + ",\n".join(lines) + "\n]\n"


def main(argv: list) -> int:
    if len(argv) != 3:
        print("usage: merge_parts.py PARTS_DIR OUT_FILE", file=sys.stderr)
        return 2
    records = merge(load_parts(Path(argv[1])))
    out = Path(argv[2])
    out.parent.mkdir(parents=True, exist_ok=True)
    tmp = out.with_name(out.name + ".tmp")
    tmp.write_text(dump(records), encoding="utf-8")
    tmp.replace(out)  # never leave a half-written catalogue behind
    print(f"{len(records)} records written to {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
