#pragma once

#include "core/model/BaseObject.h"
#include "panes/BaseSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QPushButton>

#include <optional>

class ManagedObjectContext;
class SlideshowView;

// Sets up a slideshow and starts it. The settings live in the user defaults under the
// "Slideshow_" keys; the sheet writes the defaults of those not stored yet when it is made. It
// shows the pictures among the media it is given, or every picture of the database when it is
// given none; with nothing to show it puts up an alert instead of opening.
class SlideshowConfigurationSheet : public BaseSheet
{
    Q_OBJECT
public:
    static inline const QString SecondsToNextObjectKey = QStringLiteral("Slideshow_SecondsToNextObject");
    static inline const QString AnimateKey = QStringLiteral("Slideshow_Animate");
    static inline const QString SortingOrderKey = QStringLiteral("Slideshow_SortingOrder");
    static inline const QString ShowNarrativeReportInDescriptionKey =
        QStringLiteral("Slideshow_ShowNarrativeReportInDescription");
    static inline const QString UpscaleImagesKey = QStringLiteral("Slideshow_UpscaleImages");
    static inline const QString RotateImagesKey = QStringLiteral("Slideshow_RotateImages");
    static inline const QString BackgroundKey = QStringLiteral("Slideshow_Background");

    explicit SlideshowConfigurationSheet(ManagedObjectContext *context, QObject *parent = nullptr);
    ~SlideshowConfigurationSheet() override;
    void teardown() override;

    ManagedObjectContext *managedObjectContext() const;
    // Unset: every picture of the database; set (even empty): the pictures among these.
    const std::optional<ObjectList> &availableObjects() const { return m_availableObjects; }
    void setAvailableObjects(const ObjectList &objects) { m_availableObjects = objects; }
    ObjectList mediaPictureObjectsToShow() const;

    QString nibName() const override { return QStringLiteral("SlideshowConfigurationSheet"); }
    QString titleForHeader() const override;

    // Without pictures to show: an alert on the window, and the sheet does not open (a
    // completion handler is told 0).
    void openAsSheetModalForWindow(QWidget *window) override;
    void openAsSheetModalForWindow(QWidget *window, CompletionHandler completionHandler) override;

    // Closes the sheet and starts the show with the stored settings; answers the show (null
    // when there is nothing to show). The show keeps itself alive while it is open.
    SlideshowView *startSlideshow();

    QDoubleSpinBox *secondsToNextObjectField() const { return m_secondsField; }
    QCheckBox *animateCheckBox() const { return m_animateCheckBox; }
    QComboBox *sortingOrderPopUp() const { return m_sortingOrderPopUp; }
    QCheckBox *upscaleImagesCheckBox() const { return m_upscaleCheckBox; }
    QCheckBox *rotateImagesCheckBox() const { return m_rotateCheckBox; }
    QCheckBox *showNarrativeCheckBox() const { return m_narrativeCheckBox; }
    QComboBox *backgroundPopUp() const { return m_backgroundPopUp; }
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    bool showNoPicturesAlertIfNeeded(QWidget *window);

    QPointer<ManagedObjectContext> m_context;
    std::optional<ObjectList> m_availableObjects;
    QPointer<QDoubleSpinBox> m_secondsField;
    QPointer<QCheckBox> m_animateCheckBox;
    QPointer<QComboBox> m_sortingOrderPopUp;
    QPointer<QCheckBox> m_upscaleCheckBox;
    QPointer<QCheckBox> m_rotateCheckBox;
    QPointer<QCheckBox> m_narrativeCheckBox;
    QPointer<QComboBox> m_backgroundPopUp;
    QPointer<QPushButton> m_startButton;
    QPointer<QPushButton> m_cancelButton;
};
