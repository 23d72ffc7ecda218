/*
 * Declares a panel that lists one person's ordinances and the row widget that shows a single
 * ordinance. The panel owns its handler and also implements that handler's delegate interface, so
 * state, errors, questions, selection changes and PDF bytes arrive through the overridden
 * callbacks, not as return values. A row keeps its own copy of an ordinance and a guarded pointer
 * back to the panel. Widgets are held through pointers that clear themselves, so code using the
 * getters has to allow for null.
 */
#pragma once

#include "core/familysearch/FamilySearchPersonOrdinancesHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

#include "controls/AquaSelectionInfoTableView.h"
// Forward declarations are enough because this header holds these types through pointers. A caller
// that wants to work with the result of furtherPersonsView() or policySheet() has to include that
// type's own header.
class FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView;
class FamilySearchPersonOrdinancesContentView;
class FamilySearchOrdinancesPolicySheet;
class QStandardItemModel;

// One ordinance in the list: its icon, a check box where it can be ticked, its name, state,
// date and temple, and the persons of a sealing.
class FamilySearchPersonOrdinancesContentCellView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchPersonOrdinancesContentCellView(QWidget *parent = nullptr);

    // Returns a copy, so changing the result leaves the row as it was; a change has to go back
    // through setOrdinance().
    FamilySearchOrdinance ordinance() const { return m_ordinance; }
    // Stores the value and nothing else: the labels and the check box keep what they showed until
    // other code updates them.
    void setOrdinance(const FamilySearchOrdinance &ordinance) { m_ordinance = ordinance; }
    FamilySearchPersonOrdinancesContentView *personOrdinancesContentView() const { return m_contentView; }
    void setPersonOrdinancesContentView(FamilySearchPersonOrdinancesContentView *view) { m_contentView = view; }

    QLabel *typeImageView() const { return m_typeImageView; }
    QCheckBox *checkBox() const { return m_checkBox; }
    QLabel *ordinanceNameTextField() const { return m_ordinanceNameTextField; }
    QLabel *ordinanceStateTextField() const { return m_ordinanceStateTextField; }
    QLabel *ordinanceTempleAndDateTextField() const { return m_ordinanceTempleAndDateTextField; }
    FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView *furtherPersonsView() const
    {
        return m_furtherPersonsView;
    }

    void checkBoxChanged();

private:
    FamilySearchOrdinance m_ordinance;
    // Turns null when the panel is destroyed, so a row that outlives it finds null here and not a
    // dangling pointer.
    QPointer<FamilySearchPersonOrdinancesContentView> m_contentView;
    // These raw pointers have no default value here, so the constructor has to set each one before
    // its getter may be used.
    QLabel *m_typeImageView;
    QCheckBox *m_checkBox;
    QLabel *m_ordinanceNameTextField;
    QLabel *m_ordinanceStateTextField;
    QLabel *m_ordinanceTempleAndDateTextField;
    FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView *m_furtherPersonsView;
};

// The temple ordinances of a FamilySearch person: tick them, reserve them (after the policy,
// every time), share them with the temple, delete the user's reservations, print the cards
// (a PDF opened in the default viewer).
class FamilySearchPersonOrdinancesContentView : public FamilySearchBaseContentView,
                                                public FamilySearchPersonOrdinancesHandlerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchPersonOrdinancesContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchPersonOrdinancesContentView() override;
    void teardown() override;

    // Lends the handler without giving up ownership; the pointer must not be deleted or kept
    // beyond the life of m_handler.
    FamilySearchPersonOrdinancesHandler *personOrdinancesHandler() const { return m_handler.get(); }
    QString familySearchPersonID() const;
    void setFamilySearchPersonID(const QString &personID);
    void start();
    void stop();

    AquaSelectionInfoTableView *tableView() const { return m_tableView; }
    QPushButton *reserveButton() const { return m_reserveButton; }
    QPushButton *shareWithTempleButton() const { return m_shareWithTempleButton; }
    QPushButton *deleteAllReservationsButton() const { return m_deleteAllReservationsButton; }
    QPushButton *printButton() const { return m_printButton; }
    QPushButton *selectAllButton() const { return m_selectAllButton; }
    FamilySearchPersonOrdinancesContentCellView *cellViewAtRow(int row) const;
    int numberOfRows() const;
    // Where the last card PDF was written (empty before the first).
    QString lastPrintedFilePath() const { return m_lastPrintedFilePath; }
    // The policy sheet while it is open.
    FamilySearchOrdinancesPolicySheet *policySheet() const { return m_policySheet.lock().get(); }

    // The date and temple text of an ordinance.
    static QString templeAndDateText(const FamilySearchOrdinance &ordinance);

    void reserveOrdinance();
    void reserveOrdinanceToChurch();
    void deleteAllReservations();
    void printOrdinance();
    void selectAll();
    void updateButtonsForChangedCheckboxes();

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    // The answer goes back through the function, not as a return value. It is passed by value, so
    // it can be stored and called after this callback has returned.
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    void familySearchPersonOrdinancesHandlerDidChangeSelectedOrdinances(FamilySearchPersonOrdinancesHandler *handler) override;
    void familySearchPersonOrdinancesHandlerDidQueryPDFDataToPrintSets(FamilySearchPersonOrdinancesHandler *handler,
                                                                    const QByteArray &pdfData) override;

    void buildNibContent(QWidget *view);

protected:
    // A call from the base class constructor would not reach this override, because the derived
    // part does not exist yet at that time.
    QString nibName() const override { return QStringLiteral("FamilySearchPersonOrdinancesContentView"); }

private:
    void reloadTable();

    std::unique_ptr<FamilySearchPersonOrdinancesHandler> m_handler;
    QPointer<AquaSelectionInfoTableView> m_tableView;
    // Unlike the QPointer members around it, this pointer does not clear itself when the model is
    // destroyed.
    QStandardItemModel *m_model = nullptr;
    QPointer<QPushButton> m_selectAllButton;
    QPointer<QPushButton> m_reserveButton;
    QPointer<QPushButton> m_shareWithTempleButton;
    QPointer<QPushButton> m_deleteAllReservationsButton;
    QPointer<QPushButton> m_printButton;
    QString m_lastPrintedFilePath;
    // Observes the sheet without keeping it alive. policySheet() locks it just for the one
    // expression, so the raw pointer it returns is valid only as long as another owner holds the
    // sheet.
    std::weak_ptr<FamilySearchOrdinancesPolicySheet> m_policySheet;
};
