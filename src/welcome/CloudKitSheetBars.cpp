/*
 * Builds two unconnected widgets for the cloud sheets, each returned to the caller for placing.
 */
#include "welcome/CloudKitSheetBars.h"

#include "panes/BaseSheet.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

QWidget *CloudKitSheetBars::doneBottomBar(BaseSheet *sheet)
{
    auto *bar = new QWidget;
    bar->setFixedHeight(48);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 6, 20, 6);
    buttons->addStretch(1);
    auto *done = new QPushButton(L10n::core(QStringLiteral("_Common_DoneButton"), QStringLiteral("CoreCommon")), bar);
    done->setDefault(true);
    buttons->addWidget(done);
    // With the sheet as context, the connection ends when the sheet is destroyed, so the captured
    // pointer is not used afterwards.
    QObject::connect(done, &QPushButton::clicked, sheet, [sheet, done] {
        // Set before close, so the result is already in place when closing begins.
        sheet->setModalSessionResult(1);
        sheet->close(done);
    });
    return bar;
}

QProgressBar *CloudKitSheetBars::busyIndicator(QWidget *parent, int width)
{
    auto *indicator = new QProgressBar(parent);
    // An empty range makes Qt draw a moving busy bar instead of a percentage.
    indicator->setRange(0, 0);
    indicator->setTextVisible(false);
    indicator->setFixedWidth(width);
    return indicator;
}
