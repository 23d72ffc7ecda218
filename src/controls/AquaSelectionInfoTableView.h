#pragma once

#include "AquaSelectionInfoViewMixin.h"
#include "AquaSelectionTableView.h"

// A table that, while it has no rows, draws a help text in its middle (optionally on a rounded
// plate). After a reload the text waits 0.5 seconds, so that a list about to fill does not
// flash it.
class AquaSelectionInfoTableView : public AquaSelectionInfoViewMixin<AquaSelectionTableView>
{
    Q_OBJECT
public:
    explicit AquaSelectionInfoTableView(QWidget *parent = nullptr);
    ~AquaSelectionInfoTableView() override;

    // Setting the text it has already starts no new check.
    void setEmptyListInformativeString(const QString &text);
    bool shouldDelayShowingEmptyListPlaceholder() const { return m_delay; }
    void setShouldDelayShowingEmptyListPlaceholder(bool delay) { m_delay = delay; }

    // No help text while the busy spinner shows.
    bool shouldDrawEmptyInformationString() const override;
};
