#!/usr/bin/env python3
"""Writes a JDL trial-balance workbook (.xls, BIFF8) from a table of (sheet, entry, name, amount).

Entry k of a sheet is worksheet row 9 + k (k < 59) or 9 + (k - 59) of the right half; the BS
sheet has names in column 4/13 and amounts in 8/17, the PL sheet in 5/14 and 9/18 (columns
counted from 1). An amount that is a plain number is written as a number, any other as text.
"""
import sys

import xlwt

SHEETS = {"B": ("BS合計残高試算表（グラフなし）", 4, 8, 13, 17),
          "P": ("PL合計残高試算表（グラフなし）", 5, 9, 14, 18)}


def cell(sheet, entry):
    _, name_left, amount_left, name_right, amount_right = SHEETS[sheet]
    if entry < 59:
        return 9 + entry, name_left, amount_left
    return 9 + entry - 59, name_right, amount_right


def main(table, target):
    book = xlwt.Workbook(encoding="utf-8")
    sheets = {key: book.add_sheet(SHEETS[key][0]) for key in SHEETS}
    with open(table, encoding="utf-8") as rows:
        for line in rows:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            sheet, entry, name, amount = line.split("\t")
            row, name_column, amount_column = cell(sheet, int(entry))
            if name:
                sheets[sheet].write(row - 1, name_column - 1, name)
            if amount:
                try:
                    sheets[sheet].write(row - 1, amount_column - 1, float(amount))
                except ValueError:
                    sheets[sheet].write(row - 1, amount_column - 1, amount)
    book.save(target)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
