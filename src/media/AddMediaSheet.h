#pragma once

#include "core/media/AddMediaController.h"
#include "core/model/BaseObject.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "media/AddMediaSheetDroppedFilesView.h"
#include "media/AddURLSheet.h"
#include "media/AppleMediaLibrarySheet.h"
#include "media/RecordAudioSheet.h"
#include "media/RecordPictureSheet.h"
#include "media/RecordVideoSheet.h"
#include "media/ScanPictureSheet.h"
#include "panes/BaseSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

#include <memory>

class AddMediaSheet;
class BaseMedia;
class CoreDataPackageController;
class MediaRelation;
class MediaSelectionWidget;
class QMediaDevices;
class SegmentedInspectorView;

class AddMediaSheetDelegate
{
public:
    virtual ~AddMediaSheetDelegate() = default;
    // After the media were added, before the sheet closes.
    virtual void addMediaSheetDidAddMedia(AddMediaSheet *sheet, const QList<BaseMedia *> &media,
                                          const QList<MediaRelation *> &mediaRelations) = 0;
};

// The one way media are added: the sheet settles which objects receive them (persons,
// families, places, sources, person events and facts, family events), collects candidates from
// files, drops, pasted pictures and PDF documents, existing media, a web address and the
// pictures folder, shows them as thumbnails and adds them all at once.
//
// Opened with fixed containers it starts on the add page; opened with proposed ones it first
// shows the chooser, with the proposed objects preselected when they share a class. Files the
// sheet writes into the temporary folder are removed when it closes (the package has its own
// copies by then). Candidates that could not be added are named with the reason.
class AddMediaSheet : public BaseSheet,
                      public AddMediaControllerDelegate,
                      public SegmentedInspectorViewSelectionDelegateProtocol,
                      public AppleMediaLibrarySheetDelegate,
                      public RecordAudioSheetDelegate,
                      public RecordVideoSheetDelegate
{
    Q_OBJECT
public:
    // The tags of the container type pop-up and their classes.
    static QString containerClassForTag(int tag);
    static int tagForContainerClass(const QString &className);
    static QList<int> containerTags() { return {0, 1, 2, 3, 10, 11, 12}; }

    static std::unique_ptr<AddMediaSheet>
    initWithMediaContainersToAddTo(const ObjectList &mediaContainers,
                                   CoreDataPackageController *coreDataPackageController,
                                   AddMediaSheetDelegate *delegate);
    static std::unique_ptr<AddMediaSheet>
    initWithProposedMediaContainers(const ObjectList &proposedMediaContainers,
                                    CoreDataPackageController *coreDataPackageController,
                                    AddMediaSheetDelegate *delegate);

    AddMediaSheet(CoreDataPackageController *coreDataPackageController,
                  AddMediaSheetDelegate *delegate, QObject *parent = nullptr);
    ~AddMediaSheet() override;
    void teardown() override;

    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    AddMediaController *addMediaController() const { return m_addMediaController.get(); }
    AddMediaSheetDelegate *delegate() const { return m_delegate; }
    const ObjectList &mediaContainers() const { return m_mediaContainers; }
    const ObjectList &proposedMediaContainers() const { return m_proposedMediaContainers; }

    QString nibName() const override { return QStringLiteral("AddMediaSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(1000, 600); }
    QSize maxSheetSize() const override { return QSize(1500, 1500); }

    // Pages and controls, as a user sees them.
    QWidget *selectMediaContainerView() const { return m_selectMediaContainerView; }
    QWidget *addMediaView() const { return m_addMediaView; }
    QWidget *currentFrontView() const { return m_currentFrontView; }
    QComboBox *selectMediaTypePopup() const { return m_selectMediaTypePopup; }
    QPushButton *selectMediaButton() const { return m_selectMediaButton; }
    QLabel *selectButtonLabel() const { return m_selectButtonLabel; }
    QLabel *addMediaTopLabel() const { return m_addMediaTopLabel; }
    QPushButton *addMediaToContainerButton() const { return m_addMediaToContainerButton; }
    QPushButton *addURLButton() const { return m_addURLButton; }
    QPushButton *addExistingMediaButton() const { return m_addExistingMediaButton; }
    QPushButton *addFromAppleMediaLibraryButton() const { return m_addFromAppleMediaLibraryButton; }
    QPushButton *recordVideoButton() const { return m_recordVideoButton; }
    QPushButton *recordAudioButton() const { return m_recordAudioButton; }
    QPushButton *recordPictureButton() const { return m_recordPictureButton; }
    QPushButton *scanPictureButton() const { return m_scanPictureButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    SegmentedInspectorView *segmentedInspectorView() const { return m_segmentedInspectorView; }
    AddMediaSheetDroppedFilesView *addMediaSheetDroppedFilesView() const { return m_droppedFilesView; }
    // The open panel while it is up, the existing-media picker while it is up.
    QWidget *openPanel() const { return m_openPanel; }
    MediaSelectionWidget *existingMediaPicker() const { return m_existingMediaPicker.get(); }
    // The web-address sheet last opened from this sheet (while it exists).
    AddURLSheet *addURLSheet() const { return m_addURLSheet.lock().get(); }

    // Actions.
    void selectMediaContainerTypeControlDidChange();
    void continueWithSelectMedia();
    void finallyAddMediaToContainer();
    void addFromAppleMediaLibrary();
    void addURL();
    void addExistingMedia();
    void recordAudio();
    void recordVideo();
    void recordPicture();
    void scanPicture();

    // What the sources call back.
    void selectFilesWithOpenPanel();
    void addURLWithURL(const QUrl &url, const QString &title);
    void selectMediaDidCommit(const ObjectList &selectedMedia);
    void addMediaControllerDidChangeEntries(AddMediaController *controller) override;
    void appleMediaLibrarySheetDidChoosePhotosOrVideosWithDictionaries(
        AppleMediaLibrarySheet *sheet, const QList<QVariantMap> &dictionaries) override;
    // The recordings and the photo: copied into the temporary folder as candidates.
    void recordAudioSheetDidFinishRecordingToPath(const QString &path) override;
    void recordVideoSheetDidFinishRecordingToPath(const QString &path) override;
    void saveRecordedPictureWithData(const QByteArray &jpegData);
    // The scan: copied into the temporary folder as a candidate with the name as its title.
    void saveScanWithPathWithProposedName(const QString &path, const QString &proposedName);
    // The scan sheet last opened from this sheet (while it exists).
    ScanPictureSheet *scanPictureSheet() const { return m_scanPictureSheet.lock().get(); }
    // The recording sheet last opened from this sheet (while it exists).
    BaseRecordSheet *recordSheet() const { return m_recordSheet.lock().get(); }
    // The pictures-folder sheet last opened from this sheet (while it exists).
    AppleMediaLibrarySheet *appleMediaLibrarySheet() const { return m_appleMediaLibrarySheet.lock().get(); }
    // Writes data the sheet received into the temporary folder under a new name; the file is
    // removed when the sheet closes. Empty when the file could not be written.
    QString writeTemporaryFile(const QByteArray &data, const QString &suffix);
    // Tells the user which candidates could not be added and why (an alert on the sheet, or
    // on the window below once the sheet has closed).
    void presentFailures(const QList<AddMediaController::Failure> &failures);
    // Names each of these files as no media that can be added (nothing when none).
    void presentRefusedFiles(const QStringList &paths);
    // The file chooser's patterns of media: only the kinds that can be added.
    static QStringList openPanelMediaPatterns();
    QStringList temporaryFilesWritten() const { return m_temporaryFiles; }

    // Inspector selection delegate.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return false;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return true; }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override { return false; }
    std::optional<ObjectList> objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *) override
    {
        return ObjectList();
    }
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                const ObjectList &objects) override;
    void segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *inspector,
                                                    BaseObject *object) override;

    // The objects' descriptions joined with ", "; empty for none.
    static QString stringForMediaContainers(const ObjectList &containers);
    // The class shared by all objects; empty for none or mixed classes.
    static QString commonClassOfObjects(const ObjectList &objects);

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;
    void sheetWillClose() override;

private:
    void setCurrentFrontView(QWidget *view, QWidget *buttonsView);
    void showSelectMediaContainersView();
    void rebuildSegmentedInspectorView();
    void updateSelectButtons();
    void showAddMediaView();
    void updateAddMediaContainerButtons();
    void removeTemporaryFiles();
    QPushButton *makeSourceButton(const QString &titleKey, QWidget *parent);
    // Copies a file a sub-sheet hands over into the temporary folder and offers the copy.
    void addCopyOfFile(const QString &path, const QString &proposedTitle);
    void openRecordSheet(const std::shared_ptr<BaseRecordSheet> &recordSheet);
    void startLookingForScanners();
    void stopLookingForScanners();

    QPointer<CoreDataPackageController> m_packageController;
    std::unique_ptr<AddMediaController> m_addMediaController;
    AddMediaSheetDelegate *m_delegate = nullptr;
    ObjectList m_mediaContainers;
    ObjectList m_proposedMediaContainers;
    QStringList m_temporaryFiles;

    QPointer<QWidget> m_containerView;
    QPointer<QStackedLayout> m_containerLayout;
    QPointer<QWidget> m_buttonsContainerView;
    QPointer<QStackedLayout> m_buttonsLayout;
    QPointer<QWidget> m_currentFrontView;
    QPointer<QWidget> m_currentButtonsView;

    QPointer<QWidget> m_selectMediaContainerView;
    QPointer<QWidget> m_selectMediaContainerButtonsView;
    QPointer<QWidget> m_segmentedListContainerView;
    QPointer<QComboBox> m_selectMediaTypePopup;
    QPointer<QPushButton> m_selectMediaButton;
    QPointer<QLabel> m_selectButtonLabel;
    QPointer<SegmentedInspectorView> m_segmentedInspectorView;

    QPointer<QWidget> m_addMediaView;
    QPointer<QWidget> m_addMediaButtonsView;
    QPointer<QWidget> m_addMediaSheetDroppedFilesViewContainerView;
    QPointer<QLabel> m_addMediaTopLabel;
    QPointer<QPushButton> m_addMediaToContainerButton;
    QPointer<QPushButton> m_addURLButton;
    QPointer<QPushButton> m_addExistingMediaButton;
    QPointer<QPushButton> m_addFromAppleMediaLibraryButton;
    QPointer<QPushButton> m_recordVideoButton;
    QPointer<QPushButton> m_recordAudioButton;
    QPointer<QPushButton> m_recordPictureButton;
    QPointer<QPushButton> m_scanPictureButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<AddMediaSheetDroppedFilesView> m_droppedFilesView;
    QPointer<QWidget> m_openPanel;
    std::shared_ptr<MediaSelectionWidget> m_existingMediaPicker;
    std::weak_ptr<AddURLSheet> m_addURLSheet;
    std::weak_ptr<AppleMediaLibrarySheet> m_appleMediaLibrarySheet;
    std::weak_ptr<BaseRecordSheet> m_recordSheet;
    std::weak_ptr<ScanPictureSheet> m_scanPictureSheet;
    QPointer<ScannerBackend> m_scannerBackend;
    QPointer<QMediaDevices> m_mediaDevices;
    bool m_tornDown = false;
};
