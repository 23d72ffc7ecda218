/*
 * Declares a resizable sheet that stands between a batch query controller, a list of places and
 * place details, and a lookup view for the selected one. The three delegate interfaces are how
 * news comes in: the batch controller, the lookup controller and the lookup view each call back
 * through their own set of overrides. The sheet owns the batch controller and hands out borrowed
 * pointers to it, which the row cells use to read the state of their object.
 */
#pragma once

#include "PlaceLookupView.h"

#include "core/places/PlaceLookupBatchQueryController.h"
#include "panes/BaseSheet.h"

#include "controls/ControlsSpinner.h"
#include "controls/PlaceholderView.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QPointer>

#include <memory>

// Pointers are all this header needs of these two, so their full definitions stay out of the files
// that include it.
class BatchPlaceLookupSheetCellDelegate;
class BatchPlaceLookupSheetListModel;

// Find Missing Coordinates: every place and place detail without coordinates, with the number
// of places found for each as the batch queries them in the background; the selected row's
// matches in a lookup view, where the user assigns one (the row then gets a check mark and the
// sheet stays open for the next). Stop and Close end the querying.
class BatchPlaceLookupSheet : public BaseSheet,
                              public PlaceLookupBatchQueryControllerDelegate,
                              public PlaceLookupViewDelegate,
                              public PlaceLookupControllerDelegate
{
    Q_OBJECT
public:
    // Takes the controller.
    explicit BatchPlaceLookupSheet(std::unique_ptr<PlaceLookupBatchQueryController> controller,
                                   PlaceLookupController *lookupController = nullptr, QObject *parent = nullptr);
    ~BatchPlaceLookupSheet() override;

    QString nibName() const override { return QStringLiteral("BatchPlaceLookupSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(1200, 700); }
    QSize maxSheetSize() const override { return QSize(3000, 3000); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;

    // Borrowed pointer, since the sheet keeps ownership. The cell views test it for null before
    // they ask for results.
    PlaceLookupBatchQueryController *placeLookupBatchQueryController() const { return m_batch.get(); }
    // The widget getters from here on that read a QPointer member give null before the widget
    // exists and again after Qt has destroyed it.
    QListView *placeAndPlaceDetailsTableView() const { return m_tableView; }
    QWidget *downloadContentView() const { return m_downloadContentView; }
    QWidget *searchContentView() const { return m_searchContentView; }
    ContentDownloadManagerDownloadsView *contentDownloadManagerDownloadsView() const { return m_downloadsView; }
    PlaceLookupView *placeLookupView() const { return m_placeLookupView; }
    QWidget *placeLookupViewPlaceholderProgressIndicator() const;
    PlaceholderView *selectPlacePlaceholderView() const { return m_placeholderView; }
    QPushButton *commitButton() const { return m_commitButton; }
    QPushButton *stopButton() const { return m_stopButton; }
    QLabel *countLabel() const { return m_countLabel; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }

    void commitSelectedPlace();
    void selectRow(int row);

    // Of the four batch callbacks, the one for updated results also names the object concerned;
    // the others carry just the controller.
    void placeLookupBatchQueryControllerDidBeginQuerying(PlaceLookupBatchQueryController *controller) override;
    void placeLookupBatchQueryControllerDidCompleteQuerying(PlaceLookupBatchQueryController *controller) override;
    void placeLookupBatchQueryControllerDidUpdateResultsForPlaceOrPlaceDetail(PlaceLookupBatchQueryController *controller,
                                                                              BaseObject *object) override;
    void placeLookupBatchQueryControllerDidChangeSelectedPlace(PlaceLookupBatchQueryController *controller) override;
    void placeLookupControllerDidChangeState(PlaceLookupController *controller) override;
    void placeLookupViewDidChangeCanCommitState(PlaceLookupView *view) override;
    void placeLookupViewDidAddOrAlterPlace(PlaceLookupView *view, Place *place, BaseObject *placeDetail) override;
    void placeLookupViewDidDoubleClickSelectedPlace(PlaceLookupView *view) override;
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    void sheetWillClose() override;
    // Sees events only of objects on which this sheet was installed as event filter. Returning
    // true keeps an event from reaching the watched object.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyState();
    void frameDidChange();
    void updateCanCommitState();
    void updatePlaceLookupView();
    void updateSelectionInTableView();
    void updateCount();

    // Moved in through the constructor and destroyed with the sheet at the latest.
    std::unique_ptr<PlaceLookupBatchQueryController> m_batch;
    // Plain pointer without an initialiser here, so a constructor must set it. Its ownership is
    // not expressed by the type, unlike that of m_batch.
    PlaceLookupController *m_lookup;
    // These two do not reset themselves as a QPointer does, so code that deletes either object has
    // to clear the pointer as well.
    BatchPlaceLookupSheetListModel *m_model = nullptr;
    BatchPlaceLookupSheetCellDelegate *m_cellDelegate = nullptr;
    QPointer<QWidget> m_downloadContentView;
    QPointer<QWidget> m_searchContentView;
    QPointer<QListView> m_tableView;
    QPointer<QWidget> m_placeLookupViewContainerView;
    QPointer<ControlsSpinner> m_progressIndicator;
    QPointer<QLabel> m_countLabel;
    QPointer<QPushButton> m_stopButton;
    QPointer<QPushButton> m_commitButton;
    QPointer<ContentDownloadManagerDownloadsView> m_downloadsView;
    QPointer<PlaceLookupView> m_placeLookupView;
    // Shared ownership keeps the query alive while it is held here, even after its other holders
    // have let go.
    std::shared_ptr<PlaceLookupControllerPinQuery> m_shownQuery;
    QPointer<ControlsSpinner> m_placeholderSpinner;
    QPointer<PlaceholderView> m_placeholderView;
    bool m_updatingSelection = false;
    bool m_tornDown = false;
};
