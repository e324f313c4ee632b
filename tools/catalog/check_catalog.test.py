#!/usr/bin/env python3
"""Shows that the catalogue checker catches the faults it exists for, on
records small enough to read at a glance."""
import copy
import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean when CTest runs this
sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_catalog as cc  # noqa: E402


def rec(area, sigla, nome, nivel="1", ano="1990", conteudo=None, imagem="auto"):
    if imagem == "auto":
        imagem = sigla.replace(" ", "").lower() + ".png"
    return {"area": area, "nome": nome, "sigla": sigla, "nivel": nivel, "ano": ano,
            "conteudo": conteudo or f"<ol><li>Requisito de {nome}.</li></ol>",
            "imagem": imagem}


GOOD = [
    rec("adra", "AD 001", "Alívio da fome", ano="2005"),
    rec("adra", "AD 002", "Resposta a emergências", nivel="2"),
    rec("ciencia-e-saude", "CS 001", "Saúde bucal"),
    rec("mestrado-de-especialidades", "ME 015", "MESTRADO EM HABILIDADES DOMÉSTICAS",
        nivel="-", ano="1976", imagem=None,
        conteudo="<ol><li>Possuir sete especialidades da área de Habilidades Domésticas.</li></ol>"),
]


def mutated(change):
    records = copy.deepcopy(GOOD)
    change(records)
    return records


def swap_keys(records):
    r = records[1]
    records[1] = {k: r[k] for k in ["nome", "area", "sigla", "nivel", "ano", "conteudo", "imagem"]}


def set_field(i, key, value):
    return lambda records: records[i].__setitem__(key, value)


# (fault, how to make it, text the report must hold)
FAULTS = [
    ("wrong key order", swap_keys, "keys are"),
    ("duplicate sigla", set_field(1, "sigla", "AD 001"), "sigla 'AD 001' appears 2 times"),
    ("bad imagem", set_field(0, "imagem", "ad01.png"), "expected 'ad001.png'"),
    ("master with a badge", set_field(3, "imagem", "me015.png"), "master award has an imagem"),
    ("sigla of another area", set_field(2, "sigla", "CA 001"), "sigla letters CA"),
    ("number without a badge", set_field(1, "sigla", "AD 010"), "has no badge"),
    ("year out of range", set_field(1, "ano", "1927"), "ano '1927'"),
    ("unknown level", set_field(1, "nivel", "4"), "nivel '4'"),
    ("records out of order", lambda rs: rs.reverse(), "area-then-sigla order"),
    ("same requirements twice", set_field(1, "conteudo", GOOD[0]["conteudo"]), "appears 2 times"),
    ("name breaking the 'adra' search", set_field(2, "nome", "Quadra de esportes"),
     "'adra' outside"),
    ("name without the accent", set_field(2, "nome", "Saude da familia"), "'saude' without"),
    ("script in requirements", set_field(0, "conteudo", "<ol><li>x<script>1</script></li></ol>"),
     "<script"),
    ("handler attribute", set_field(0, "conteudo", '<ol><li onclick="x()">x</li></ol>'),
     "handler attribute"),
    ("link", set_field(0, "conteudo", '<ol><li><a href="/x">x</a></li></ol>'), "href"),
    ("plain text requirements", set_field(0, "conteudo", "Conhecer x."), "start with markup"),
    ("empty requirements", set_field(0, "conteudo", "  "), "empty"),
    ("other style attribute", set_field(0, "conteudo", '<ol style="color: red"><li>x</li></ol>'),
     "style"),
]


def problems(records):
    return cc.all_record_problems(records) + cc.structure_problems(records)


class CheckerCatchesFaults(unittest.TestCase):
    def test_good_fixture_passes(self):
        self.assertEqual(problems(GOOD), [])

    def test_each_fault_is_reported(self):
        for fault, change, expected in FAULTS:
            with self.subTest(fault=fault):
                found = problems(mutated(change))
                self.assertTrue(any(expected in p for p in found),
                                f"{fault}: no problem mentions {expected!r}; got {found}")

    def test_search_keeps_accents_and_ignores_case(self):
        self.assertEqual([r["sigla"] for r in cc.search(GOOD, "SAÚDE")], ["CS 001"])
        self.assertEqual([r["sigla"] for r in cc.search(GOOD, "saude")], ["CS 001"])
        self.assertEqual([r["sigla"] for r in cc.search(GOOD, "ad 00")], ["AD 001", "AD 002"])
        self.assertEqual(cc.search(GOOD, "AD 001 "), [])  # no trimming: the sigla ends the text

    def test_telling_row_and_counts_are_checked(self):
        found = cc.telling_row_problems(mutated(set_field(0, "ano", "2004")))
        self.assertIn("AD 001: ano is '2004', expected '2005'", found)
        self.assertIn("4 records, expected 493", cc.count_problems(GOOD))
        one_item_too_many = mutated(set_field(3, "conteudo",
                                              "<ol><li>Possuir sete especialidades HD.</li><li>x</li></ol>"))
        self.assertIn("ME 015: requirements are not one list item",
                      cc.telling_row_problems(one_item_too_many))

    def test_part_file_must_hold_its_own_area(self):
        with tempfile.TemporaryDirectory() as d:
            path = Path(d) / "adra.json"
            path.write_text(json.dumps(GOOD, ensure_ascii=False), encoding="utf-8")
            self.assertTrue(any("holds areas" in p for p in cc.part_problems(path)))
            path.write_text(json.dumps(GOOD[:2], ensure_ascii=False), encoding="utf-8")
            self.assertEqual(cc.part_problems(path), [])


class MergeOrdersParts(unittest.TestCase):
    def test_merge_sorts_by_area_then_sigla_and_keeps_keys(self):
        import merge_parts
        with tempfile.TemporaryDirectory() as d:
            Path(d, "ciencia-e-saude.json").write_text(json.dumps(GOOD[2:3]), encoding="utf-8")
            Path(d, "adra.json").write_text(json.dumps([GOOD[1], GOOD[0]]), encoding="utf-8")
            out = Path(d, "out", "catalog.json")
            self.assertEqual(merge_parts.main(["merge_parts.py", d, str(out)]), 0)
            merged = json.loads(out.read_text(encoding="utf-8"))
            self.assertEqual([r["sigla"] for r in merged], ["AD 001", "AD 002", "CS 001"])
            self.assertEqual(list(merged[0].keys()), cc.KEYS)
            self.assertIn("Alívio", out.read_text(encoding="utf-8"))  # real letters, no escapes


if __name__ == "__main__":
    unittest.main()
