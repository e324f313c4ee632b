#!/usr/bin/env python3
"""Content test of the specialties catalogue shipped with the application.

    check_catalog.py [FILE]        every rule, on the merged catalogue
                                   (default: assets/catalog.json of the repo)
    check_catalog.py --parts DIR   the rules one writer can keep alone, on each
                                   <area>.json of a parts directory

The screen trusts the file completely (it has no fallback for a wrong key, a
missing badge or a search that finds the wrong records), so every promise the
file makes to the screen is asserted here. Each rule is a plain function that
returns a list of problems; the unittest cases below run them from tables.
"""
import json
import re
import sys
import unittest
from collections import Counter
from pathlib import Path

KEYS = ["area", "nome", "sigla", "nivel", "ano", "conteudo", "imagem"]

# area -> (sigla letters, records in the file, badge numbers 1..n)
AREAS = {
    "adra": ("AD", 9, 9),
    "artes-e-habilidades-manuais": ("HM", 88, 88),
    "atividades-agricolas-e-afins": ("AA", 15, 15),
    "atividades-missionarias-e-comunitarias": ("AM", 50, 52),
    "atividades-profissionais": ("AP", 64, 64),
    "atividades-recreativas": ("AR", 110, 111),
    "ciencia-e-saude": ("CS", 35, 35),
    "estudo-da-natureza": ("EN", 95, 95),
    "habilidades-domesticas": ("HD", 12, 12),
    "mestrado-de-especialidades": ("ME", 15, 15),
}
MASTER_AREA = "mestrado-de-especialidades"
TOTAL = 493
LEVELS = {"1": 140, "2": 246, "3": 82, "-": 25}
YEARS_UNKNOWN = 40
YEAR_MIN, YEAR_MAX = 1928, 2020

TELLING_ROWS = [
    {"area": "adra", "nome": "Alívio da fome", "sigla": "AD 001", "nivel": "1",
     "ano": "2005", "imagem": "ad001.png"},
    {"area": "estudo-da-natureza", "nome": "Arbustos", "sigla": "EN 019", "nivel": "1",
     "ano": "1945", "imagem": "en019.png"},
    {"area": MASTER_AREA, "sigla": "ME 015", "nivel": "-", "ano": "1976", "imagem": None},
]

# query -> which records it must list
SEARCHES = [
    ("SAÚDE", "two records whose names hold 'saúde'",
     lambda r: "saúde" in r["nome"].lower()),
    ("saude", "the 35 ciencia-e-saude records",
     lambda r: r["area"] == "ciencia-e-saude"),
    ("AD 00", "the 9 adra records", lambda r: r["area"] == "adra"),
    ("adra", "the 9 adra records and MESTRADO EM ADRA",
     lambda r: r["area"] == "adra" or r["nome"] == "MESTRADO EM ADRA"),
]
SEARCH_COUNTS = {"SAÚDE": 2, "saude": 35, "AD 00": 9, "adra": 10}

SIGLA_RE = re.compile(r"^([A-Z]{2}) (\d{3})$")
YEAR_RE = re.compile(r"^\d{4}$")
HANDLER_RE = re.compile(r"<[^>]*\son[a-z]+\s*=", re.IGNORECASE)
STYLE_RE = re.compile(r"\sstyle\s*=\s*([\"'])(.*?)\1", re.IGNORECASE)
ALLOWED_STYLE = "list-style-type: lower-alpha"


def search(records, query):
    """The screen's search: substring of the joined, lower-cased fields, no
    accent folding and no trimming (str.lower matches pt-BR for these letters)."""
    q = query.lower()
    return [r for r in records
            if q in (r["nome"] + " " + r["area"] + " " + r["sigla"]).lower()]


def badge_name(sigla):
    return sigla.replace(" ", "").lower() + ".png"


def name_search_problems(rec):
    """Names that would make the search examples list a record they must not."""
    name = rec["nome"].lower()
    out = []
    if "saude" in name:
        out.append("name holds 'saude' without the accent")
    if "ad 00" in name:
        out.append("name holds 'ad 00'")
    if "adra" in name and rec["area"] != "adra" and rec["nome"] != "MESTRADO EM ADRA":
        out.append("name holds 'adra' outside the adra area")
    return out


def content_problems(html):
    out = []
    if not html.strip():
        return ["conteudo is empty"]
    if not html.lstrip().startswith("<"):
        out.append("conteudo does not start with markup")
    low = html.lower()
    if "<script" in low:
        out.append("conteudo holds <script")
    if "<style" in low:
        out.append("conteudo holds <style")
    if HANDLER_RE.search(html):
        out.append("conteudo holds an on...= handler attribute")
    if "href" in low:
        out.append("conteudo holds href")
    for _, style in STYLE_RE.findall(html):
        if style.strip().rstrip(";").strip() != ALLOWED_STYLE:
            out.append(f"conteudo has style {style!r}")
    return out


def has_shape(rec):
    """Seven keys in order with text values (imagem may be null): what the
    file-wide rules need in order to read a record at all."""
    return isinstance(rec, dict) and list(rec.keys()) == KEYS and \
        all(isinstance(rec[k], str) for k in KEYS[:-1]) and \
        (rec["imagem"] is None or isinstance(rec["imagem"], str))


def record_problems(rec):
    """Rules that hold for one record on its own."""
    if not isinstance(rec, dict):
        return ["record is not an object"]
    if list(rec.keys()) != KEYS:
        return [f"keys are {list(rec.keys())}, expected {KEYS}"]
    out = []
    for key in KEYS[:-1]:
        if not isinstance(rec[key], str):
            out.append(f"{key} is not text")
    if out:
        return out
    area, sigla = rec["area"], rec["sigla"]
    if area not in AREAS:
        out.append(f"unknown area {area!r}")
    m = SIGLA_RE.match(sigla)
    if not m:
        out.append(f"sigla {sigla!r} is not two capitals, a space and three digits")
    elif area in AREAS:
        letters, _, badges = AREAS[area]
        if m.group(1) != letters:
            out.append(f"sigla letters {m.group(1)} do not belong to area {area}")
        if not 1 <= int(m.group(2)) <= badges:
            out.append(f"sigla number {m.group(2)} has no badge (1..{badges})")
    if not rec["nome"].strip():
        out.append("nome is empty")
    if rec["nivel"] not in LEVELS:
        out.append(f"nivel {rec['nivel']!r} is not 1, 2, 3 or -")
    ano = rec["ano"]
    if ano != "-" and not (YEAR_RE.match(ano) and YEAR_MIN <= int(ano) <= YEAR_MAX):
        out.append(f"ano {ano!r} is neither - nor a year {YEAR_MIN}..{YEAR_MAX}")
    if area == MASTER_AREA:
        if rec["imagem"] is not None:
            out.append("a master award has an imagem")
        if rec["nivel"] != "-":
            out.append("a master award has a nivel")
        if not rec["nome"].startswith("MESTRADO EM ") or rec["nome"] != rec["nome"].upper():
            out.append("a master award is not named 'MESTRADO EM ...' in capitals")
    elif rec["imagem"] != badge_name(sigla):
        out.append(f"imagem {rec['imagem']!r}, expected {badge_name(sigla)!r}")
    out += name_search_problems(rec)
    out += content_problems(rec["conteudo"])
    return out


def structure_problems(records):
    """Rules over a list of records that a single area file can already keep."""
    out = []
    keys = [(r.get("area", ""), r.get("sigla", "")) for r in records]
    for i in range(1, len(keys)):
        if keys[i - 1] >= keys[i]:
            out.append(f"record {i} ({keys[i][1]}) is not after {keys[i - 1][1]}"
                       " in area-then-sigla order")
    for field in ("sigla", "nome", "conteudo"):
        counts = Counter(r.get(field) for r in records)
        for value, n in counts.items():
            if n > 1:
                shown = value if field != "conteudo" else str(value)[:60] + "..."
                out.append(f"{field} {shown!r} appears {n} times")
    return out


def count_problems(records):
    """The totals the merged file promises."""
    out = []
    if len(records) != TOTAL:
        out.append(f"{len(records)} records, expected {TOTAL}")
    per_area = Counter(r["area"] for r in records)
    for area, (_, n, _) in AREAS.items():
        if per_area[area] != n:
            out.append(f"area {area}: {per_area[area]} records, expected {n}")
    levels = Counter(r["nivel"] for r in records)
    for level, n in LEVELS.items():
        if levels[level] != n:
            out.append(f"nivel {level!r}: {levels[level]} records, expected {n}")
    unknown_years = sum(r["ano"] == "-" for r in records)
    if unknown_years != YEARS_UNKNOWN:
        out.append(f"ano '-': {unknown_years} records, expected {YEARS_UNKNOWN}")
    return out


def master_problems(records):
    masters = [r for r in records if r["area"] == MASTER_AREA]
    out = []
    adra = [r for r in masters if r["nome"] == "MESTRADO EM ADRA"]
    if len(adra) != 1:
        out.append(f"{len(adra)} masters named MESTRADO EM ADRA, expected 1")
    for r in masters:
        if not re.search(r"especialidades?", r["conteudo"], re.IGNORECASE):
            out.append(f"{r['sigla']} does not say how many specialties it needs")
    return out


def telling_row_problems(records):
    by_sigla = {r["sigla"]: r for r in records}
    out = []
    for row in TELLING_ROWS:
        rec = by_sigla.get(row["sigla"])
        if rec is None:
            out.append(f"{row['sigla']} is missing")
            continue
        for key, value in row.items():
            if rec[key] != value:
                out.append(f"{row['sigla']}: {key} is {rec[key]!r}, expected {value!r}")
    me15 = by_sigla.get("ME 015")
    if me15 is not None:
        html = me15["conteudo"]
        if html.count("<li") != 1:
            out.append("ME 015: requirements are not one list item")
        if not re.search(r"sete|\b7\b", html, re.IGNORECASE) or \
                not re.search(r"habilidades dom[ée]sticas|\bHD\b", html, re.IGNORECASE):
            out.append("ME 015: does not ask for seven Habilidades Domésticas specialties")
    return out


def search_problems(records):
    out = []
    for query, meaning, expected in SEARCHES:
        found = search(records, query)
        want = [r for r in records if expected(r)]
        if found != want or len(found) != SEARCH_COUNTS[query]:
            extra = [r["sigla"] + " " + r["nome"] for r in found if r not in want]
            out.append(f"search {query!r} lists {len(found)}, expected {meaning} "
                       f"({SEARCH_COUNTS[query]}); unexpected: {extra[:10]}")
    return out


def load(path):
    return json.loads(Path(path).read_text(encoding="utf-8"))


def all_record_problems(records):
    out = []
    for i, rec in enumerate(records):
        label = rec.get("sigla", f"#{i}") if isinstance(rec, dict) else f"#{i}"
        out += [f"{label}: {p}" for p in record_problems(rec)]
    return out


# What the whole catalogue must satisfy, and the subset one area file can.
FILE_RULES = [
    ("every record", all_record_problems),
    ("order and uniqueness", structure_problems),
    ("counts", count_problems),
    ("master awards", master_problems),
    ("telling rows", telling_row_problems),
    ("search examples", search_problems),
]
def part_problems(path):
    records = load(path)
    if not isinstance(records, list):
        return ["top level is not an array"]
    out = [f"every record: {p}" for p in all_record_problems(records)]
    if all(map(has_shape, records)):
        out += [f"order and uniqueness: {p}" for p in structure_problems(records)]
    areas = {r.get("area") for r in records if isinstance(r, dict)}
    if areas != {Path(path).stem}:
        out.append(f"file {Path(path).name} holds areas {sorted(map(str, areas))}")
    return out


class CatalogContent(unittest.TestCase):
    path = None
    records = None

    @classmethod
    def setUpClass(cls):
        cls.records = load(cls.path)

    def test_rules(self):
        self.assertIsInstance(self.records, list)
        for rule, check in FILE_RULES:
            with self.subTest(rule=rule):
                if rule != "every record" and not all(map(has_shape, self.records)):
                    problems = ["not checked: some records lack the seven keys or text values"]
                else:
                    problems = check(self.records)
                if problems:
                    self.fail(f"{rule}: {len(problems)} problem(s)\n  " + "\n  ".join(problems))


class CatalogParts(unittest.TestCase):
    directory = None

    def test_parts(self):
        files = sorted(Path(self.directory).glob("*.json"))
        self.assertTrue(files, f"no *.json in {self.directory}")
        for path in files:
            with self.subTest(part=path.name):
                problems = part_problems(path)
                if problems:
                    self.fail(f"{path.name}: {len(problems)} problem(s)\n  " + "\n  ".join(problems))


def main(argv):
    args = argv[1:]
    if args[:1] == ["--parts"] and len(args) == 2:
        CatalogParts.directory = args[1]
        case = CatalogParts
    elif len(args) <= 1 and not (args and args[0].startswith("-")):
        default = Path(__file__).resolve().parents[2] / "assets" / "catalog.json"
        CatalogContent.path = args[0] if args else str(default)
        case = CatalogContent
    else:
        print("usage: check_catalog.py [FILE] | --parts DIR", file=sys.stderr)
        return 2
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(case)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
