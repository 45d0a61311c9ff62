/*
 * Builds byte streams and state dictionaries for tests and prints bytes and texts in failure
 * messages. h() turns a listing into bytes, and stream() puts a fixed start and end around such a
 * body. The state functions return a new dictionary on each call; the caller chooses the absid and
 * the other entries are fixed.
 */
#include "stream_test_support.h"

// Outside quotes a space is skipped and anything else is read two characters at a time as one hex
// byte, so digits must come in pairs: h("63 'ab' 71") gives 63 61 62 71. Quotes have no escape, so
// a quote byte has to be written as 27.
QByteArray h(const char *listing)
{
    QByteArray out;
    for (const char *p = listing; *p;) {
        if (*p == ' ') {
            ++p;
        } else if (*p == '\'') {
            for (++p; *p && *p != '\''; ++p)
                out.append(*p);
            if (*p)
                ++p;
        } else {
            out.append(char(QByteArray(p, 2).toInt(nullptr, 16)));
            p += 2;
        }
    }
    return out;
}

QByteArray stream(const QByteArray &body)
{
    return h("80 02") + body + h("2E");
}

namespace
{

// Bold and italic are left out when unset, so the tuple has two to four items: size 8 with italic
// alone gives (family, 8, "italic"). The flags must agree with the _bold and _italic entries of
// the same state.
Value font(const char *family, int size, bool bold, bool italic)
{
    ValueList items{family, size};
    if (bold)
        items.push_back("bold");
    if (italic)
        items.push_back("italic");
    return Value::tuple(items);
}

} // namespace

ValueDict kinbox_state(int absid)
{
    // Order and kind of the entries count when dictionaries are compared: 50.0 is not 50, and
    // false is not 0.
    return ValueDict{
        {"type", "box"},
        {"absid", absid},
        {"kukei", ValueList{50.0, 50.0, 130.0, 200.0}},
        {"skukei", ValueList{}},
        {"lineids", ValueList{3, 4}},
        {"memoids", ValueList{}},
        {"edit_cancel", false},
        {"zoku", "長男"},
        {"name", "山田\n太郎"},
        {"birth", "昭和1年1月1日"},
        {"die", ""},
        {"addr", "東京都"},
        {"tate_zoku", "長\n男"},
        {"tate_name", ValueList{"山\n田", "太\n郎"}},
        {"tate_birth", "昭\n和"},
        {"tate_die", ""},
        {"tate_addr", ""},
        {"size_zoku", 10},
        {"zoku_bold", 0},
        {"zoku_italic", 0},
        {"size_name", 12},
        {"name_bold", 1},
        {"name_italic", 0},
        {"size_birth", 10},
        {"birth_bold", 0},
        {"birth_italic", 0},
        {"size_die", 10},
        {"die_bold", 0},
        {"die_italic", 0},
        {"size_addr", 8},
        {"addr_bold", 0},
        {"addr_italic", 1},
        {"dashptn", ValueList{}},
        {"outlinewidth", 1},
        {"zoku_color", "black"},
        {"name_color", "black"},
        {"birth_color", "black"},
        {"die_color", "black"},
        {"addr_color", "black"},
        {"outline_color", "black"},
        {"bg_color", "#E4E4E4"},
        {"diagline", 0},
        {"diagwidth", 1},
        {"diagptrn", ValueList{}},
        {"diagcolor", "black"},
        {"zokufont", font("IPA明朝", 10, false, false)},
        {"namefont", font("IPA明朝", 12, true, false)},
        {"birthfont", font("IPA明朝", 10, false, false)},
        {"diefont", font("IPA明朝", 10, false, false)},
        {"addrfont", font("IPA明朝", 8, false, true)},
        {"kuid", 17},
    };
}

ValueDict setsuzoku_state(int absid)
{
    // The line starts on the right edge of the box in kinbox_state, x 130, at half its height: (50
    // + 200) / 2 = 125.
    return ValueDict{
        {"type", "line"},         {"absid", absid},
        {"twoof", "fuhu"},        {"frtoids", ValueList{1, 2}},
        {"lineids", ValueList{}}, {"linecoords", ValueList{130.0, 125.0, 190.0, 125.0}},
        {"drag_flg", false},      {"dash_ptrn", ValueList{}},
        {"line_width", 2},        {"line_color", "black"},
        {"lineid", 40},
    };
}

ValueDict memotext_state(int absid)
{
    return ValueDict{
        {"type", "memo"},
        {"coords", ValueList{300.0, 40.5}},
        {"empty", false},
        {"displayed", true},
        {"drag_flg", false},
        {"absid", absid},
        {"is_tate", true},
        {"memo", "備考"},
        {"tatememo", ValueList{"備\n考"}},
        {"memo_size", 10},
        {"memo_bold", 0},
        {"memo_italic", 0},
        {"memofont", font("IPA明朝", 10, false, false)},
        {"memo_color", "black"},
        {"boxid", 1},
    };
}

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the Qt type. The spaced hex can be pasted back into h().
void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << bytes.toHex(' ').toStdString();
}

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
