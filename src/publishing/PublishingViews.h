#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace PublishingViews {

// The bold title line at the top of a sheet without a header bar.
QLabel *sheetTitleLabel(const QString &text, QWidget *parent);

} // namespace PublishingViews
