/*
 * Declares the pane that lists reservations as table rows and the widget for one such row. The
 * pane owns the handler and is also its delegate, so updates, state changes and errors come back
 * to it through the callbacks declared below. A static helper turns each reservation into a
 * dictionary, the form in which a row widget accepts and returns its value. Each row keeps a
 * guarded link back to the pane, and showOrdinancesForFamilySearchPersonID takes the ID of the
 * person whose sheet is wanted.
 */
#pragma once

#include "core/familysearch/FamilySearchOrdinancesReservationListHandler.h"
#include "familysearch/FamilySearchBasePane.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QVariantMap>

#include <memory>

// Only pointers to these types are needed here, so forward declarations are enough. Code that
// calls into them must include their full headers.
class AquaSelectionInfoTableView;
class FamilySearchOrdinancesReservationListPane;
class FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView;
class QStandardItemModel;

// One reserved person: gender icon, name, birth and death, the earliest reservation date, an
// icon for each of the six ordinances, the persons of a single sealing, and the button that
// opens the person's FamilySearch sheet at the ordinances.
class FamilySearchOrdinancesReservationListPaneCellView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchOrdinancesReservationListPaneCellView(QWidget *parent = nullptr);

    // Returns null before a pane has been set and again once that pane has been destroyed, because
    // the member behind it is a QPointer.
    FamilySearchOrdinancesReservationListPane *ordinancesReservationListPane() const { return m_pane; }
    void setOrdinancesReservationListPane(FamilySearchOrdinancesReservationListPane *pane) { m_pane = pane; }
    QVariantMap objectValue() const { return m_objectValue; }
    void setObjectValue(const QVariantMap &value);

    QLabel *iconViewForType(quint32 type) const;
    QLabel *personNameLabel() const { return m_nameLabel; }
    QLabel *lifeLabel() const { return m_lifeLabel; }
    QLabel *earliestReservationDateLabel() const { return m_dateLabel; }
    FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView *furtherPersonsView() const
    {
        return m_furtherPersonsView;
    }
    QPushButton *showButton() const { return m_showButton; }

    void showOrdinanceReservation();

private:
    // The row does not own the pane. The guarded pointer keeps a row that outlives its pane from
    // holding a dangling address.
    QPointer<FamilySearchOrdinancesReservationListPane> m_pane;
    QVariantMap m_objectValue;
    // The widget pointers from here to the show button have no initialisers, except that the
    // constructor may set them, so no accessor may be used before construction has finished.
    QLabel *m_genderIconView;
    QLabel *m_nameLabel;
    QLabel *m_lifeLabel;
    QLabel *m_dateLabel;
    // Indexed by ordinance type, so valid indexes run from 0 to TypeCount - 1. TypeCount itself is
    // already past the end.
    QLabel *m_iconViews[FamilySearchOrdinance::TypeCount];
    FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView *m_furtherPersonsView;
    QPushButton *m_showButton;
};

// The ordinances the signed-in user reserved on FamilySearch, one row a person, with a filter
// in the bottom bar; a row's button opens the person's FamilySearch sheet at the ordinances.
class FamilySearchOrdinancesReservationListPane : public FamilySearchBasePane,
                                                  public FamilySearchOrdinancesReservationListHandlerDelegate
{
    Q_OBJECT
public:
    // Being inline, these constants have one definition shared by all files that include this
    // header.
    static inline const QString SectionedViewSheetName = QStringLiteral("FamilySearchSectionedViewSheet");
    static inline const QString OrdinancesSectionName = QStringLiteral("FamilySearchPersonStatusSectionedViewOrdinancesView");

    explicit FamilySearchOrdinancesReservationListPane(const FunctionPaneDescriptionPtr &description);
    ~FamilySearchOrdinancesReservationListPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);

    // Lends the handler without giving up ownership. The result is null while the pane holds no
    // handler, and must not be kept beyond the pane's life.
    FamilySearchOrdinancesReservationListHandler *ordinancesReservationListHandler() const { return m_handler.get(); }
    AquaSelectionInfoTableView *tableView() const { return m_tableView; }
    QWidget *filterSegmentedControl() const { return m_filterSegmentedControl; }
    QButtonGroup *filterButtons() const { return m_filterButtons; }
    FamilySearchOrdinancesReservationListPaneCellView *cellViewAtRow(int row) const;
    int numberOfRows() const;

    // The row dictionary of a reservation.
    static QVariantMap rowDictionaryForReservation(const FamilySearchOrdinanceReservation &reservation);
    // The persons drawn beside a reservation (type of the further-persons view, and the entries).
    QList<FamilySearchPersonEntry> furtherPersonsForReservation(const FamilySearchOrdinanceReservation &reservation,
                                                                qint32 *type) const;

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void teardown() override;
    void layoutMarginsChanged() override;
    void populateBottomButtonBar(ButtonBar *bar) override;

    void updateFilterSegmentedControl();
    void filterSegmentedControlChanged(int filterType);
    void showOrdinancesForFamilySearchPersonID(const QString &familySearchID);

    void familySearchOrdinancesReservationListHandlerDidUpdateReservedResults(
        FamilySearchOrdinancesReservationListHandler *handler) override;
    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;

protected:
    QWidget *createContainerViewForContent() override;

private:
    void reloadTable();
    void updateFilterEnabled();

    // Sole owner of the handler, which goes away with the pane at the latest.
    std::unique_ptr<FamilySearchOrdinancesReservationListHandler> m_handler;
    // Guarded because Qt deletes child widgets along with their parent, which can happen before
    // the pane itself goes. Test for null before use.
    QPointer<AquaSelectionInfoTableView> m_tableView;
    // A plain pointer, unlike its neighbours: it does not turn null when the model is deleted, so
    // its use must stay within the model's lifetime.
    QStandardItemModel *m_model = nullptr;
    QPointer<QWidget> m_filterSegmentedControl;
    QPointer<QButtonGroup> m_filterButtons;
};
