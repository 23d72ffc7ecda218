/*
 * Narrows two steps of the help-text mixin for tables: setting an unchanged text and deciding
 * whether to draw.
 */
#include "AquaSelectionInfoTableView.h"

AquaSelectionInfoTableView::AquaSelectionInfoTableView(QWidget *parent)
    : AquaSelectionInfoViewMixin<AquaSelectionTableView>(parent)
{
}

AquaSelectionInfoTableView::~AquaSelectionInfoTableView()
{
    teardown();
}

void AquaSelectionInfoTableView::setEmptyListInformativeString(const QString &text)
{
    // QString compares null and empty as equal, so the isNull test is what lets a change from null
    // to empty through.
    const QString current = emptyListInformativeString();
    if (text == current && text.isNull() == current.isNull())
        return;
    AquaSelectionInfoViewMixin<AquaSelectionTableView>::setEmptyListInformativeString(text);
}

bool AquaSelectionInfoTableView::shouldDrawEmptyInformationString() const
{
    return AquaSelectionInfoViewMixin<AquaSelectionTableView>::shouldDrawEmptyInformationString() &&
           !progressIndicatorIsVisible();
}
