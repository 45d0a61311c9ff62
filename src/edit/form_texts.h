#pragma once

#include "state/registry.h"

#include <QDate>
#include <QString>

// The title proposed for the 法定相続情報一覧図: "被相続人 {name} 法定相続情報"
// with the name of the first box whose relationship contains "被相続人" (its
// lines joined by blanks), or "法定相続情報" when no box does.
QString proposed_title(const Registry &kinboxlist);

// A date as Japanese documents write it, in the era: "令和6年5月1日", the
// first year of an era "元年".
QString era_date(const QDate &date);
