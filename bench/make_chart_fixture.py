#!/usr/bin/env python3
"""Writes a large chart file as the system's earlier versions wrote it.

  make_chart_fixture.py OUT [BOXES LINES MEMOS]

The chart (by default 10,000 boxes, 5,000 lines and 2,000 memos) holds the
references the editor keeps: every line joins two boxes, which list it, and
every linked memo is listed by its box. It is pickled
by CPython at protocol 2 with stand-in classes named as the chart classes in
__main__. As in the running program, attribute names, kind tags, colour
names and the font family are shared objects, while every typed text and
its vertical form is an object of its own.
"""

import pickle
import random
import sys


class Kinbox:
    pass


class Setsuzoku:
    pass


class MemoText:
    pass


FAMILY = "IPA明朝"
SURNAMES = ["山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村"]
GIVEN = ["太郎", "花子", "一郎", "美咲", "健二", "由美", "翔太", "さくら"]
RELATIONS = ["被相続人", "長男", "長女", "二男", "配偶者", "孫"]
PLACES = ["東京都千代田区一丁目", "大阪府大阪市北区", "愛知県名古屋市中区三番地"]


def fresh(text):
    """A text object of its own, as typed into a dialog."""
    return "".join(list(text))


def vertical(text):
    return "\n".join(text)


def fields(obj, items):
    for key, value in items:
        setattr(obj, key, value)
    return obj


def font(size, bold, italic):
    return (FAMILY, size) + (("bold",) if bold else ()) + (("italic",) if italic else ())


def make_box(rng, absid, column, row):
    left, top = 50 + 140 * column, 50 + 230 * row
    name = rng.choice(SURNAMES) + "\n" + rng.choice(GIVEN)
    relation = rng.choice(RELATIONS)
    birth = "昭和%d年%d月%d日" % (rng.randint(1, 60), rng.randint(1, 12), rng.randint(1, 28))
    die = "" if rng.random() < 0.5 else "令和%d年%d月%d日" % (rng.randint(1, 5), 1, 1)
    addr = rng.choice(PLACES)
    bold = rng.random() < 0.1
    obj = Kinbox.__new__(Kinbox)
    fields(obj, [
        ("type", "box"), ("absid", absid),
        ("kukei", [float(left), float(top), float(left + 80), float(top + 150)]),
        ("skukei", []), ("lineids", []),
        ("memoids", []), ("edit_cancel", False),
        ("zoku", fresh(relation)), ("name", fresh(name)), ("birth", fresh(birth)),
        ("die", fresh(die)), ("addr", fresh(addr)),
        ("tate_zoku", vertical(relation)),
        ("tate_name", [vertical(part) for part in name.split("\n")]),
        ("tate_birth", vertical(birth)), ("tate_die", vertical(die)),
        ("tate_addr", [vertical(addr[i:i + 8]) for i in range(0, len(addr), 8)]),
        ("size_zoku", 10), ("zoku_bold", 0), ("zoku_italic", 0),
        ("size_name", 12), ("name_bold", int(bold)), ("name_italic", 0),
        ("size_birth", 10), ("birth_bold", 0), ("birth_italic", 0),
        ("size_die", 10), ("die_bold", 0), ("die_italic", 0),
        ("size_addr", 8), ("addr_bold", 0), ("addr_italic", 0),
        ("dashptn", []), ("outlinewidth", 1),
        ("zoku_color", "black"), ("name_color", "black"), ("birth_color", "black"),
        ("die_color", "black"), ("addr_color", "black"), ("outline_color", "black"),
        ("bg_color", "#E4E4E4"), ("diagline", 0 if die == "" else 3), ("diagwidth", 1),
        ("diagptrn", []), ("diagcolor", "black"),
        ("zokufont", font(10, False, False)), ("namefont", font(12, bold, False)),
        ("birthfont", font(10, False, False)), ("diefont", font(10, False, False)),
        ("addrfont", font(8, False, False)), ("kuid", 3 * absid),
    ])
    return obj


def make_line(rng, absid, ends):
    x0, y0 = rng.randint(0, 20000), rng.randint(0, 20000)
    coords = [float(x0), float(y0), float(x0 + 60), float(y0)]
    if rng.random() < 0.5:
        coords += [float(x0 + 60), float(y0 + 80), float(x0 + 140), float(y0 + 80)]
    return fields(Setsuzoku.__new__(Setsuzoku), [
        ("type", "line"), ("absid", absid), ("twoof", "fuhu" if rng.random() < 0.4 else "oyako"),
        ("frtoids", list(ends)), ("lineids", []), ("linecoords", coords), ("drag_flg", False),
        ("dash_ptrn", []), ("line_width", 1), ("line_color", "black"), ("lineid", 3 * absid),
    ])


def make_memo(rng, absid, boxid):
    text = fresh("備考その%d\n補足" % absid)
    items = [
        ("type", "memo"), ("coords", [float(rng.randint(0, 20000)), float(rng.randint(0, 20000))]),
        ("empty", False), ("displayed", True), ("drag_flg", False), ("absid", absid),
        ("is_tate", rng.random() < 0.5), ("memo", text),
        ("tatememo", [vertical(part) for part in text.split("\n")]),
        ("memo_size", 10), ("memo_bold", 0), ("memo_italic", 0),
        ("memofont", font(10, False, False)), ("memo_color", "black"), ("boxid", boxid),
    ]
    memo = fields(MemoText.__new__(MemoText), items)
    if rng.random() < 0.5:
        snapshot = pickle.dumps(fields(MemoText.__new__(MemoText), items), protocol=2)
        fields(memo, [("keep", snapshot), ("x", 100.0), ("y", 200.0)])
    return memo


def make_chart(boxes, lines, memos):
    rng = random.Random(1)
    registry = []
    absid = 1
    for i in range(boxes):
        registry.append([make_box(rng, absid, i % 100, i // 100), 3 * absid, absid])
        absid += 1
    # Every line joins two boxes, which list it; a linked memo is listed by
    # its box, as the editor keeps them.
    for _ in range(lines if boxes > 1 else 0):
        first = rng.randint(1, boxes)
        second = rng.randint(1, boxes - 1)
        ends = (first, second if second < first else second + 1)
        registry.append([make_line(rng, absid, ends), 3 * absid, absid])
        for end in ends:
            registry[end - 1][0].lineids.append(absid)
        absid += 1
    for i in range(memos):
        boxid = rng.randint(1, boxes) if i % 4 == 0 and boxes else None
        registry.append([make_memo(rng, absid, boxid), 0, absid])
        if boxid:
            registry[boxid - 1][0].memoids.append(absid)
        absid += 1
    styles = [[10, 0, 0], [12, 0, 0], [10, 0, 0], [10, 0, 0], [8, 0, 0], [[], 1],
              ["black"] * 6 + ["#E4E4E4"], [0, 1, [], "black"]]
    return {"kinboxlist": registry, "absidnow": absid, "dispfontname": FAMILY,
            "xmax": 14100, "ymax": 23100, "boxstyles": styles}


def main():
    out = sys.argv[1]
    counts = [int(n) for n in sys.argv[2:5]] or [10000, 5000, 2000]
    with open(out, "wb") as f:
        pickle.dump(make_chart(*counts), f, protocol=2)


if __name__ == "__main__":
    main()
