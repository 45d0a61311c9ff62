#!/usr/bin/env python3
"""Reference streams from CPython's pickle for the object stream tests.

Chart files of the system's earlier versions were written by CPython's
pickle at protocol 2 with the chart classes in __main__; the stand-in
classes below carry the same names.

  cpython_pickle.py write DIR    writes, for every case, DIR/<case>.pkl
                                 (pickle.dumps(value, protocol=2)) and
                                 DIR/<case>.json (the value as the dump
                                 command shows it), and DIR/cases.txt with a
                                 line "<case> same" when our writer must give
                                 the very same bytes, "<case> equal" when it
                                 need only give an equal value.
  cpython_pickle.py verify DIR   loads every DIR/<case>.ours (our writer's
                                 stream of what our reader read from
                                 <case>.pkl) with pickle.loads and compares
                                 it with the case's value, kinds included.
"""

import json
import math
import os
import pickle
import struct
import sys


class Kinbox:
    pass


class Setsuzoku:
    pass


class MemoText:
    pass


def chart_object(cls, items):
    obj = cls.__new__(cls)
    for key, value in items:
        setattr(obj, key, value)
    return obj


def font(family, size, bold=False, italic=False):
    return (family, size) + (("bold",) if bold else ()) + (("italic",) if italic else ())


def kinbox(absid, kuid, **extra):
    items = [
        ("type", "box"), ("absid", absid), ("kukei", [50.0, 50.0, 130.0, 200.0]),
        ("skukei", []), ("lineids", [absid + 100]), ("memoids", []), ("edit_cancel", False),
        ("zoku", "長男"), ("name", "山田\n太郎"), ("birth", "昭和1年1月1日"), ("die", ""),
        ("addr", "東京都千代田区"), ("tate_zoku", "長\n男"), ("tate_name", ["山\n田", "太\n郎"]),
        ("tate_birth", "昭\n和\n１"), ("tate_die", ""), ("tate_addr", ["東\n京\n都"]),
        ("size_zoku", 10), ("zoku_bold", 0), ("zoku_italic", 0),
        ("size_name", 12), ("name_bold", 1), ("name_italic", 0),
        ("size_birth", 10), ("birth_bold", 0), ("birth_italic", 0),
        ("size_die", 10), ("die_bold", 0), ("die_italic", 0),
        ("size_addr", 8), ("addr_bold", 0), ("addr_italic", 1),
        ("dashptn", [4, 2]), ("outlinewidth", 1),
        ("zoku_color", "black"), ("name_color", "black"), ("birth_color", "black"),
        ("die_color", "black"), ("addr_color", "#102030"), ("outline_color", "black"),
        ("bg_color", "#E4E4E4"), ("diagline", 3), ("diagwidth", 1), ("diagptrn", []),
        ("diagcolor", "red"), ("zokufont", font("IPA明朝", 10)),
        ("namefont", font("IPA明朝", 12, bold=True)), ("birthfont", font("IPA明朝", 10)),
        ("diefont", font("IPA明朝", 10)), ("addrfont", font("IPA明朝", 8, italic=True)),
        ("kuid", kuid),
    ]
    return chart_object(Kinbox, items + list(extra.items()))


def setsuzoku(absid, ends, **extra):
    items = [
        ("type", "line"), ("absid", absid), ("twoof", "fuhu"), ("frtoids", list(ends)),
        ("lineids", []), ("linecoords", [130.0, 125.0, 160.0, 125.0, 160.0, 135.5, 190.0, 135.5]),
        ("drag_flg", False), ("dash_ptrn", []), ("line_width", 2), ("line_color", "black"),
        ("lineid", 70 + absid),
    ]
    return chart_object(Setsuzoku, items + list(extra.items()))


def memotext(absid, boxid, **extra):
    items = [
        ("type", "memo"), ("coords", [300.0, 40.5]), ("empty", False), ("displayed", True),
        ("drag_flg", False), ("absid", absid), ("is_tate", True), ("memo", "備考\n二行目"),
        ("tatememo", ["備\n考", "二\n行\n目"]), ("memo_size", 10), ("memo_bold", 0),
        ("memo_italic", 0), ("memofont", font("IPA明朝", 10)), ("memo_color", "blue"),
        ("boxid", boxid),
    ]
    return chart_object(MemoText, items + list(extra.items()))


def chart():
    snapshot = memotext(5, None)
    moved = memotext(5, None, keep=pickle.dumps(snapshot, protocol=2), x=310.0, y=50,
                     evx=311.5, evy=52.0, xmov=1, ymov=2)
    dragged = setsuzoku(3, (1, 2), x=160, y=130.0, keep=[130.0, 125.0, 190.0, 125.0],
                        movtarget=("x", 1), evx=161.0, evy=130.0)
    boxes = [kinbox(1, 11), kinbox(2, 12, skuid=40, x=90.0, y=100.0, evx=91, evy=101,
                                    xmov=140, ymov=0)]
    # A double marriage line with the divorce mark, and the chart's title.
    divorced = setsuzoku(6, (1, 2), double_line=True, divorce_mark=True)
    title = memotext(7, None, is_title=True)
    return {
        "kinboxlist": [[boxes[0], 11, 1], [boxes[1], 12, 2], [dragged, 70, 3],
                       [memotext(4, 1), 0, 4], [moved, 0, 5], [divorced, 76, 6],
                       [title, 0, 7]],
        "absidnow": 8,
        "dispfontname": "IPA明朝",
        "xmax": 2400,
        "ymax": 2000,
        "boxstyles": [[10, 0, 0], [12, 0, 0], [10, 0, 0], [10, 0, 0], [8, 0, 0], [[], 1],
                      ["black"] * 6 + ["#E4E4E4"], [0, 1, [], "black"]],
    }


def cases():
    """(name, value, same): same is True when our writer must give CPython's bytes."""
    shared = [1, 2]
    distinct = ["".join(["dup", "licate"]), "".join(["dupl", "icate"])]
    yield "scalars", [None, True, False], True
    yield "integers", [0, 1, 255, 256, 0xFFFF, 0x10000, -1, -256, 2**31 - 1, 2**31, -2**31,
                       -2**31 - 1, 2**40, -2**40, 2**63 - 1, -2**63], True
    yield "floats", [0.0, -0.0, 50.0, 0.1, 1e16, 1e15, 1e-5, 1.5e-7, 123456.789, 1e300,
                     -2.5e-300, 5e-324, math.inf, -math.inf, math.nan], True
    yield "texts", ["", "a", "相続", "𠮷野家", "\x00\x1f\x7f", "\"quote\" \\ \n\r\t\b\f",
                    "\u2028 \ufeff"], True
    yield "byte strings", [b"\x00\xff", b"abc", b"\xe3\x81\x82"], True
    yield "lists", [[], [1], list(range(1000)), list(range(1001)), list(range(2500)),
                    [[[]], [[1]]]], True
    yield "tuples", [(), (1,), (1, 2), (1, 2, 3), (1, 2, 3, 4), ((), ("a",))], True
    yield "dictionaries", [{}, {"a": 1}, {"b": 2, "a": 1},
                           {"k%04d" % i: i for i in range(1001)}, {"相続": {"x": [1]}}], True
    yield "many references", [str(i) for i in range(300)] + [str(i) for i in range(300)], True
    yield "deep nesting", nested(400), True
    yield "chart", chart(), True
    # CPython shares by identity only: these come back equal but are written
    # otherwise by a writer that shares texts by content and never shares
    # containers.
    yield "shared list", [shared, shared], False
    yield "equal texts that are distinct objects", distinct, False
    yield "repeated byte string", [b"abc", b"abc"], False


def nested(depth):
    value = []
    for _ in range(depth):
        value = [value]
    return value


def interned(value):
    """The value with equal texts made one object, as an attribute name, a
    literal or an interned text is in a running program."""
    if isinstance(value, str):
        return sys.intern(value)
    if isinstance(value, list):
        return [interned(v) for v in value]
    if isinstance(value, tuple):
        return tuple(interned(v) for v in value)
    if isinstance(value, dict):
        return {interned(k): interned(v) for k, v in value.items()}
    if isinstance(value, (Kinbox, Setsuzoku, MemoText)):
        return chart_object(type(value), [(interned(k), interned(v))
                                          for k, v in vars(value).items()])
    return value


def shown(value):
    """The value in the form that json.dumps gives as the dump command's output."""
    if isinstance(value, list):
        return [shown(v) for v in value]
    if isinstance(value, tuple):
        return {"tuple": [shown(v) for v in value]}
    if isinstance(value, dict):
        return {k: shown(v) for k, v in value.items()}
    if isinstance(value, bytes):
        return {"bytes": value.hex()}
    if isinstance(value, (Kinbox, Setsuzoku, MemoText)):
        return {"class": type(value).__name__, "state": shown(vars(value))}
    return value


def same(a, b, path="value"):
    """Strict equality: kinds, order of dictionaries and float bits too."""
    if type(a) is not type(b):
        return "%s: %s against %s" % (path, type(a).__name__, type(b).__name__)
    if isinstance(a, float):
        if struct.pack(">d", a) != struct.pack(">d", b):
            return "%s: %r against %r" % (path, a, b)
    elif isinstance(a, (list, tuple)):
        if len(a) != len(b):
            return "%s: %d elements against %d" % (path, len(a), len(b))
        for i, (x, y) in enumerate(zip(a, b)):
            fault = same(x, y, "%s[%d]" % (path, i))
            if fault:
                return fault
    elif isinstance(a, dict):
        if list(a) != list(b):
            return "%s: keys %r against %r" % (path, list(a), list(b))
        for k in a:
            fault = same(a[k], b[k], "%s[%r]" % (path, k))
            if fault:
                return fault
    elif isinstance(a, (Kinbox, Setsuzoku, MemoText)):
        return same(vars(a), vars(b), path + ".state")
    elif a != b:
        return "%s: %r against %r" % (path, a, b)
    return None


def file_name(case):
    return case.replace(" ", "_")


def write(folder):
    os.makedirs(folder, exist_ok=True)
    lines = []
    for name, value, identical in cases():
        if identical:
            value = interned(value)
        base = os.path.join(folder, file_name(name))
        with open(base + ".pkl", "wb") as f:
            f.write(pickle.dumps(value, protocol=2))
        with open(base + ".json", "w", encoding="utf-8") as f:
            f.write(json.dumps(shown(value), ensure_ascii=False))
        lines.append("%s %s" % (file_name(name), "same" if identical else "equal"))
    with open(os.path.join(folder, "cases.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def verify(folder):
    faults = []
    for name, value, _ in cases():
        path = os.path.join(folder, file_name(name) + ".ours")
        with open(path, "rb") as f:
            ours = f.read()
        try:
            loaded = pickle.loads(ours)
        except Exception as error:  # any failure to load is the finding
            faults.append("%s: pickle.loads failed: %r" % (name, error))
            continue
        fault = same(loaded, value)
        if fault:
            faults.append("%s: %s" % (name, fault))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def main():
    sys.setrecursionlimit(10000)
    command, folder = sys.argv[1], sys.argv[2]
    if command == "write":
        write(folder)
        return 0
    if command == "verify":
        return verify(folder)
    print("unknown command %s" % command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
