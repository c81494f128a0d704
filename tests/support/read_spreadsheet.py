#!/usr/bin/env python3
"""Opens a CSV file with LibreOffice Calc as a user would open the score export (";" between
fields, UTF-8, otherwise LibreOffice's own defaults, formulas evaluated), saves it as a flat
OpenDocument spreadsheet and prints every row as JSON: for each cell its shown text, its
value type and whether the cell holds a formula. Usage: read_spreadsheet.py file.csv"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"

# Field separator ";" (59), text delimiter '"' (34), UTF-8 (76), from the first line.
CSV_FILTER = "CSV:59,34,76,1"


def convert(csv_path, work):
    source = os.path.join(work, "export.csv")
    shutil.copyfile(csv_path, source)
    profile = "file://" + os.path.join(work, "profile")
    subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=" + profile,
                    "--infilter=" + CSV_FILTER, "--convert-to", "fods", "--outdir", work, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return os.path.join(work, "export.fods")


def shown(element):
    """The text of a paragraph, with the elements that stand for tabs, runs of spaces and
    line breaks turned back into those characters."""
    text = element.text or ""
    for child in element:
        if child.tag == "{%s}tab" % TEXT:
            text += "\t"
        elif child.tag == "{%s}s" % TEXT:
            text += " " * int(child.get("{%s}c" % TEXT, "1"))
        elif child.tag == "{%s}line-break" % TEXT:
            text += "\n"
        else:
            text += shown(child)
        text += child.tail or ""
    return text


def cells(row):
    result = []
    for cell in row.findall("{%s}table-cell" % TABLE):
        text = "\n".join(shown(p) for p in cell.findall("{%s}p" % TEXT))
        entry = {"text": text, "type": cell.get("{%s}value-type" % OFFICE) or "",
                 "formula": cell.get("{%s}formula" % TABLE) is not None}
        repeated = int(cell.get("{%s}number-columns-repeated" % TABLE, "1"))
        # An empty rest of the row is written as one cell repeated up to the sheet's end.
        result.extend([entry] * min(repeated, 64))
    while result and result[-1] == {"text": "", "type": "", "formula": False}:
        result.pop()
    return result


def main():
    with tempfile.TemporaryDirectory() as work:
        sheet = ET.parse(convert(sys.argv[1], work))
    rows = [cells(row) for row in sheet.iter("{%s}table-row" % TABLE)]
    while rows and not rows[-1]:
        rows.pop()
    json.dump(rows, sys.stdout, ensure_ascii=True)


main()
