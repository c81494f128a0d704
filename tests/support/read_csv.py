#!/usr/bin/env python3
"""Reads a CSV file as a German spreadsheet would take it (UTF-8 with byte-order mark,
";" between fields) with Python's own csv module, and prints its rows as JSON, so that a
test can compare them without trusting the writer's idea of quoting."""
import csv
import json
import sys

with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f, delimiter=";", quotechar='"', strict=True))
json.dump(rows, sys.stdout, ensure_ascii=True)
