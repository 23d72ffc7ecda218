#pragma once

#include "core/familysearch/FamilySearchPersonsSearchHandler.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class FamilySearchPersonSearchContentView;
class FamilySearchPersonSearchSearchParameterView;

// The criteria of the person search: one row per key of the handler, in its order, and a
// button that adds a row. Rows, the button and the key menus follow the handler's reports only.
class FamilySearchPersonSearchSearchParametersView : public QWidget, public FamilySearchPersonsSearchHandlerDelegate
{
    Q_OBJECT
public:
    static constexpr int MaximumRowAreaWidth = 564;
    static constexpr int RowInset = 64;
    static constexpr int TopMargin = 16;
    static constexpr int RowSpacing = 6;
    static constexpr int AddButtonBandHeight = 50;

    FamilySearchPersonSearchSearchParametersView(FamilySearchPersonSearchContentView *contentView, QWidget *parent = nullptr);
    ~FamilySearchPersonSearchSearchParametersView() override;
    void teardown();

    FamilySearchPersonSearchContentView *personSearchContentView() const { return m_contentView; }
    FamilySearchPersonsSearchHandler *searchHandler() const;
    const QList<FamilySearchPersonSearchSearchParameterView *> &searchParameterViews() const { return m_rows; }
    QPushButton *addFurtherSearchKeyValueButton() const { return m_addButton; }
    QFrame *bottomSeparator() const { return m_bottomSeparator; }

    // What Tab and Shift-Tab go round, in row order: each row's key pop-up, then its value
    // field or value pop-up; the last leads back to the first.
    QList<QWidget *> keyViewLoop() const;

    // The height the rows and the add button take at that width (measured, nothing moves).
    int requiredHeightForWidth(int width) const;
    void addNewSearchKeyValue();

    void familySearchPersonsSearchHandlerDidAddOrRemoveSearchKeys(FamilySearchPersonsSearchHandler *handler) override;
    void familySearchPersonsSearchHandlerDidUpdateSearchKeyValues(FamilySearchPersonsSearchHandler *handler) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Lays the views out for the width, or only measures when layOut is false.
    int layoutForWidth(int width, bool layOut) const;
    void rebuildRows();
    void updateValues();
    void updateAddButton();

    FamilySearchPersonSearchContentView *m_contentView = nullptr; // the owner
    QPointer<FamilySearchPersonsSearchHandler> m_handler;
    QList<FamilySearchPersonSearchSearchParameterView *> m_rows;
    QPointer<QPushButton> m_addButton;
    QPointer<QFrame> m_bottomSeparator;
    bool m_tornDown = false;
};
