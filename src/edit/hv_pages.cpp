/*
 * Sets up the two-field dialog for page counts and accepts the input only when both counts are
 * valid and more than one sheet results.
 */
#include "edit/hv_pages.h"

#include <QLineEdit>

HV_pages::HV_pages(AppContext &ctx, QWidget *parent, const QString &title)
    : TwoFieldDialog(ctx, parent, title, page_settings())
{
}

// The pattern wants a first digit from 1 to 9, so neither 0 nor 05 fits.
TwoFieldSettings HV_pages::page_settings()
{
    return {QStringLiteral("A4分割\u3000縦枚数:"), QStringLiteral("A4分割\u3000横枚数:"),
            QStringLiteral("[1-9][0-9]?"), QStringLiteral("1\u301c99までの半角数字")};
}

bool HV_pages::validate()
{
    // Here an empty field fails too: every page count is needed.
    const QString first = entry1()->text().trimmed();
    const QString second = entry2()->text().trimmed();
    if (!matches(first) || !matches(second)) {
        invalid();
        return false;
    }
    // Reached only after both texts have matched, so the conversions yield real counts.
    if (first.toInt() == 1 && second.toInt() == 1) {
        invalid(QStringLiteral("分割数量"), QStringLiteral("分割指定ができていません。"));
        return false;
    }
    return true;
}
