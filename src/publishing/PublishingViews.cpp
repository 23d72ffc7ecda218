/*
 * Builds the title label for sheets, taking the label's own font and making it bold and 15 percent
 * larger.
 */
#include "publishing/PublishingViews.h"

#include <QFont>
#include <QLabel>

namespace PublishingViews {

QLabel *sheetTitleLabel(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    title->setFont(font);
    return title;
}

} // namespace PublishingViews
