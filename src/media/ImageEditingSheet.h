/*
 * Declares the sheet for editing a picture and two small helper widgets for it. The sheet sits
 * between an ImageEditingController, which it owns, and the widgets that show and change its
 * state: the controller reports back through its delegate interface, and the configuration view
 * through another. The preview view draws the picture and handles zoom, loupe and crop dragging;
 * in turn it reads the controller through the sheet to learn whether an edit is running. Widgets
 * are held through guarded pointers, while the controller and the alert are held by smart
 * pointers.
 */
#pragma once

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewDelegate.h"
#include "core/media/ImageEditingController.h"
#include "core/model/MediaPicture.h"
#include "corewidgets/ShadowView.h"
#include "media/ImageEditingSheetPreviewView.h"
#include "panes/BaseSheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <memory>

// A forward declaration is enough here, because shared_ptr fixes its deleter when it is created
// and does not need the complete type in this header.
class AlertPresenter;

// The strip under the preview: while the mouse is over it (and it is enabled) the preview
// shows the unedited picture. Its target is told didEnterAction and didExitAction.
class ImageEditingSheetHoverToShowOriginalAreaView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageEditingSheetHoverToShowOriginalAreaView(QWidget *parent = nullptr);

    // The two callbacks are stored beside a guarded pointer to the target. The callbacks
    // themselves don't notice when the target dies; only that pointer does.
    void setTarget(QObject *target, std::function<void()> didEnterAction, std::function<void()> didExitAction);
    bool isInside() const { return m_isInside; }
    void setIsInside(bool inside);
    // Enabled exactly when some option changes the picture (the sheet decides).
    void setHoverEnabled(bool enabled);
    bool isHoverEnabled() const { return m_enabled; }
    QString message() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Becomes null by itself when the target is destroyed, which a plain pointer would not do.
    QPointer<QObject> m_target;
    std::function<void()> m_didEnterAction;
    std::function<void()> m_didExitAction;
    // The strip starts disabled, so hovering has to be switched on through setHoverEnabled first.
    bool m_enabled = false;
    bool m_isInside = false;
};

// The background of the sheet's right-hand column: the window's tint, mostly faded to the
// background colour.
class ImageEditingSheetConfigurationBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageEditingSheetConfigurationBackgroundView(QWidget *parent = nullptr);
    QColor backgroundColor() const;
    // The class has no colour field, so a new tint needs nothing but a repaint.
    void updateTintColor() { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// Edits the picture of one MediaPicture: the adjustments in an options panel on the right, the
// zoomable result on the left with a loupe comparing before and after, a strip that shows the
// unedited picture while hovered, and a crop-and-rotate mode. Save writes the result as a new
// file of the medium (undoable) and closes once it is stored; an error keeps the sheet open.
// Cancel changes nothing.
class ImageEditingSheet : public BaseSheet,
                          public ImageEditingControllerDelegate,
                          public ConfigurationViewDelegate
{
    Q_OBJECT
public:
    explicit ImageEditingSheet(MediaPicture *mediaPictureToEdit, QObject *parent = nullptr);
    ~ImageEditingSheet() override;
    void teardown() override;

    MediaPicture *mediaPicture() const;
    // Borrowed pointer; the sheet keeps ownership. The preview checks it for null and hides its
    // loupe while this controller is executing.
    ImageEditingController *imageEditingController() const { return m_imageEditingController.get(); }
    bool isInTransformMode() const { return m_isInTransformMode; }

    QString nibName() const override { return QStringLiteral("ImageEditingSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    int headerStyle() const override { return 0; }
    // Together with maxSheetSize this gives the resizable sheet its range, from 900 x 580 up to
    // 4000 x 4000.
    QSize minSheetSize() const override { return QSize(900, 580); }
    QSize maxSheetSize() const override { return QSize(4000, 4000); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;
    void openAsSheetModalForWindow(QWidget *window, CompletionHandler completionHandler) override;
    void openAsSheetModalForWindow(QWidget *window) override;

    // Actions.
    void saveAndClose();
    void cancel();
    void zoomChanged();
    void enterTransformMode();
    void exitTransformMode();
    void scrollViewDidScroll();

    // ImageEditingControllerDelegate.
    void imageEditingControllerDidChangeStateOrProgress(ImageEditingController *controller) override;
    void imageEditingControllerDidChangeImageToDisplay(ImageEditingController *controller, bool shouldSizeToFit) override;
    void imageEditingControllerDidEncounterError(ImageEditingController *controller, const Error &error) override;
    // The answer comes back through completionHandler and not as a return value, so it can be
    // given after this method has returned. Its two flags are independent: whether the user
    // cancelled, and whether the warning is to be suppressed.
    void imageEditingControllerWantsToDisplayWarningAboutMLModelInternetUpload(
        ImageEditingController *controller, const QString &messageText, const QString &informativeText,
        const QString &continueButtonText, const QString &cancelButtonText,
        const std::function<void(bool cancelled, bool suppressWarning)> &completionHandler) override;
    void imageEditingControllerRequestsTransformEdit(ImageEditingController *controller) override;

    // The sign-in view's end: without a signed-in user the sheet closes unsaved.
    void loginControllerDidFinish(QObject *loginViewController);

    // Outlets.
    ImageEditingSheetPreviewView *previewView() const { return m_previewView; }
    // Like the other widget getters here, this reads a guarded pointer, so it gives null before
    // the widget is assigned and again after the widget has been destroyed.
    QWidget *checkerboardView() const { return m_checkerboardView; }
    QScrollArea *previewViewScrollView() const { return m_previewViewScrollView; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QProgressBar *progressIndicator() const { return m_progressIndicator; }
    ImageEditingSheetHoverToShowOriginalAreaView *hoverToShowOriginalAreaView() const { return m_hoverArea; }
    QWidget *rightSideContainerView() const { return m_rightSideContainerView; }
    QScrollArea *configurationScrollView() const { return m_configurationScrollView; }
    ConfigurationView *configurationView() const { return m_configurationView; }
    QWidget *transformSettingsView() const { return m_transformSettingsView; }
    QPushButton *exitTransformModeButton() const { return m_exitTransformModeButton; }
    // The preview writes its rotation here rounded to whole degrees, from -180 to 180. It blocks
    // the slider's signals while doing so.
    QSlider *transformRotationSlider() const { return m_transformRotationSlider; }
    QToolButton *rotateLeftButton() const { return m_rotateLeftButton; }
    QToolButton *rotateRightButton() const { return m_rotateRightButton; }
    QToolButton *flipXButton() const { return m_flipXButton; }
    QToolButton *flipYButton() const { return m_flipYButton; }
    QCheckBox *keepInsideCheckBox() const { return m_keepInsideCheckBox; }
    QPushButton *transformResetButton() const { return m_transformResetButton; }
    // Null while no alert is held. The caller gets no share in the ownership, so the pointer
    // should not be kept beyond immediate use.
    AlertPresenter *currentAlert() const { return m_alert.get(); }

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void sheetWillAppear() override;
    void sheetDidAppear() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showImagesFromController();
    void placeRightSideView(QWidget *view);
    void layoutConfigurationView();

    // A plain pointer, neither owned nor cleared when the picture is destroyed, unlike the guarded
    // widget pointers below.
    MediaPicture *m_mediaPicture = nullptr;
    QPointer<QWidget> m_parentWindowForSize;
    // Sole owner of the controller: it is destroyed with the sheet at the latest, and pointers
    // handed out by imageEditingController() end with it.
    std::unique_ptr<ImageEditingController> m_imageEditingController;
    bool m_isInTransformMode = false;
    bool m_startedController = false;
    bool m_closeWhenSaved = false;
    // From here on the widgets are held by QPointer, which does not own them. Deleting a widget,
    // for example together with its parent, sets its member to null.
    QPointer<ConfigurationView> m_configurationView;
    QPointer<ShadowView> m_rightSideShadowView;
    QPointer<ImageEditingSheetPreviewView> m_previewView;
    QPointer<QWidget> m_checkerboardView;
    QPointer<QScrollArea> m_previewViewScrollView;
    QPointer<QSlider> m_zoomSlider;
    QPointer<QLabel> m_zoomLabel;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QProgressBar> m_progressIndicator;
    QPointer<ImageEditingSheetHoverToShowOriginalAreaView> m_hoverArea;
    QPointer<QWidget> m_rightSideContainerView;
    QPointer<QScrollArea> m_configurationScrollView;
    QPointer<QWidget> m_transformSettingsView;
    QPointer<QPushButton> m_exitTransformModeButton;
    QPointer<QSlider> m_transformRotationSlider;
    QPointer<QToolButton> m_rotateLeftButton;
    QPointer<QToolButton> m_rotateRightButton;
    QPointer<QToolButton> m_flipXButton;
    QPointer<QToolButton> m_flipYButton;
    QPointer<QCheckBox> m_keepInsideCheckBox;
    QPointer<QPushButton> m_transformResetButton;
    // Shared ownership lets a copy of this pointer held elsewhere keep the alert alive after the
    // sheet drops its own.
    std::shared_ptr<AlertPresenter> m_alert;
};
