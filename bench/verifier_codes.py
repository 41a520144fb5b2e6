#!/usr/bin/env python3
"""The peer of the check's code look-ups: the codes of every code column of a province file
looked up among the language file's codes, without case, one set of folded codes a table.
Prints the time of the look-ups alone (after both files are read and split) in ms."""
import sys
import time

# Column (0 = the first cell after the id) -> the language records that hold its codes.
COLONNES = {2: "RELIGION_", 3: "CULTURE_", 6: "CLIMAT_", 12: "TERRAIN_", 15: "SERG_",
            18: "PRODUCTION_", 20: "COT_", 21: "DC_", 25: "DC_", 26: "TOL_", 48: "AIRE_",
            49: "REGION_", 50: "CONTINENT_"}
AUCUNE = {2: {"0"}, 3: {"none"}, 18: {"nothing"}, 48: {"-"}, 49: {"-"}, 50: {"-"}}


def main():
    langue, provinces = sys.argv[1], sys.argv[2]
    cles = [l.split('","')[0].strip('"') for l in
            open(langue, encoding="cp1252", newline="").read().splitlines() if '","' in l]
    lignes = open(provinces, encoding="cp1252", newline="").read().splitlines()
    debut = time.perf_counter()
    codes = {}
    for prefixe in set(COLONNES.values()) | {"TOT_"}:
        codes[prefixe] = {c[len(prefixe):].casefold() for c in cles
                          if c.upper().startswith(prefixe)}
    absents = 0
    for ligne in lignes:
        champs = ligne.split(";")
        if not champs[0].isdigit() or not 1 <= int(champs[0]) <= 2018:
            continue
        cellules = champs[1:]
        for c, prefixe in COLONNES.items():
            v = cellules[c] if c < len(cellules) else ""
            # The game's "none": culture and goods without case, the others as they stand.
            if (v.casefold() if c in (3, 18) else v) in AUCUNE.get(c, ()):
                continue
            if not v or v.casefold() not in codes[prefixe]:
                absents += 1
        espagne = cellules[13] if len(cellules) > 13 else ""
        portugal = cellules[14] if len(cellules) > 14 else ""
        tot = "ESPAGNE" if espagne == "1" else "PORTUGAL" if portugal == "1" else "0"
        if tot.casefold() not in codes["TOT_"]:
            absents += 1
    fin = time.perf_counter()
    print(f"{(fin - debut) * 1000:.3f} ms, {absents} codes absent")


main()
