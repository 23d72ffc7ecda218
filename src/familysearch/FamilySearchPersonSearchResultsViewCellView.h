#pragma once

#include "core/familysearch/FamilySearchPersonsSearchHandler.h"
#include "familysearch/FamilySearchPersonSearchResultsView.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <QPointer>
#include <QWidget>

#include <memory>

class PersonContextWidget;

// One person found: the gender icon, the name, birth and death, the FamilySearch ID, the
// host's action button and a button with the person's relatives and context.
class FamilySearchPersonSearchResultsViewCellView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchPersonSearchResultsViewCellView(QWidget *parent = nullptr);
    ~FamilySearchPersonSearchResultsViewCellView() override;

    FamilySearchPersonSearchResultsView *familySearchPersonSearchResultsView() const { return m_resultsView; }
    // Given its result view, the cell asks the host for the action button's title.
    void setFamilySearchPersonSearchResultsView(FamilySearchPersonSearchResultsView *view);
    const FamilySearchPersonsSearchResult &objectValue() const { return m_result; }
    void setObjectValue(const FamilySearchPersonsSearchResult &result);
    void prepareForReuse();

    QPushButton *actionButton() const { return m_actionButton; }
    QToolButton *contextButton() const { return m_contextButton; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *detailsLabel() const { return m_detailsLabel; }
    QLabel *familySearchIDLabel() const { return m_idLabel; }
    PersonContextWidget *contextWidget() const;

    void actionButtonClicked();
    void contextButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateGenderIcon();

    QPointer<FamilySearchPersonSearchResultsView> m_resultsView;
    FamilySearchPersonsSearchResult m_result;
    QPointer<QLabel> m_genderIcon;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_detailsLabel;
    QPointer<QLabel> m_idLabel;
    QPointer<QPushButton> m_actionButton;
    QPointer<QToolButton> m_contextButton;
    std::weak_ptr<PersonContextWidget> m_contextWidget;
};
