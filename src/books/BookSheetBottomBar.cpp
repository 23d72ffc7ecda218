/*
 * Builds the row of Cancel and Done shared by the book sheets and returns it without a parent, so
 * the caller has to hand it to a sheet.
 */
#include "books/BookSheetBottomBar.h"

#include "panes/BaseSheet.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QPushButton>

QWidget *bookSheetCancelDoneBottomBar(BaseSheet *sheet, QPushButton **cancelButton, QPushButton **doneButton)
{
    auto *bar = new QWidget;
    bar->setFixedHeight(48);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 6, 20, 6);
    // Takes up the spare width, which pushes both buttons to the trailing edge.
    buttons->addStretch(1);
    auto *cancel = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")), bar);
    auto *done = new QPushButton(L10n::core(QStringLiteral("_Common_DoneButton"), QStringLiteral("CoreCommon")), bar);
    done->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(done);
    // The sheet is the connection's context, so the handler is dropped when the sheet is
    // destroyed.
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet, cancel] { sheet->close(cancel); });
    *cancelButton = cancel;
    *doneButton = done;
    return bar;
}
