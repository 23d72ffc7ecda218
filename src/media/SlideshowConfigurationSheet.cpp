/*
 * Builds the slideshow settings form in code and keeps its controls in step with the user
 * defaults. Opening first checks that there is a picture to show; loadNibNamed then creates the
 * widgets, and nibDidLoad fills them from the defaults and connects them. From then on a change in
 * a control goes straight to the defaults, and startSlideshow reads the settings back from there,
 * not from the controls. The pictures come from the objects handed to the sheet or, when none were
 * set, from the context.
 */
#include "media/SlideshowConfigurationSheet.h"

#include "media/SlideshowView.h"

#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key));
}

} // namespace

SlideshowConfigurationSheet::SlideshowConfigurationSheet(ManagedObjectContext *context,
                                                         QObject *parent)
    : BaseSheet(parent)
    , m_context(context)
{
    // Runs before the form exists, so nibDidLoad and startSlideshow find a value for the keys
    // listed here. A stored value is kept: 8 seconds stays 8, while a missing entry becomes 4.0.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QList<std::pair<QString, QVariant>> initial = {
        {SecondsToNextObjectKey, 4.0},
        {AnimateKey, true},
        {SortingOrderKey, 0},
        {ShowNarrativeReportInDescriptionKey, true},
        {UpscaleImagesKey, true},
        {RotateImagesKey, true},
    };
    for (const auto &[key, value] : initial)
        if (defaults.objectIsMissing(key))
            defaults.setObject(key, value);
}

SlideshowConfigurationSheet::~SlideshowConfigurationSheet()
{
    teardown();
}

void SlideshowConfigurationSheet::teardown()
{
    // Afterwards the list counts as unset, not as empty, so mediaPictureObjectsToShow would turn
    // to the context again. The destructor calls this too, so it has to bear a second call.
    m_availableObjects.reset();
    BaseSheet::teardown();
}

ManagedObjectContext *SlideshowConfigurationSheet::managedObjectContext() const
{
    return m_context;
}

QString SlideshowConfigurationSheet::titleForHeader() const
{
    return text("_SlideshowConfigurationSheet_Title");
}

ObjectList SlideshowConfigurationSheet::mediaPictureObjectsToShow() const
{
    ObjectList pictures;
    // A list that was set decides alone, even when nothing in it qualifies. Given one picture, one
    // deleted picture and a null, the result is the one picture; the context is not asked.
    if (m_availableObjects) {
        for (BaseObject *object : *m_availableObjects)
            if (object && !object->isDeleted() && object->isKindOfEntity(QStringLiteral("MediaPicture")))
                pictures.push_back(object);
        return pictures;
    }
    // The QPointer is null once the context has been destroyed, which gives an empty result here.
    if (!m_context)
        return pictures;
    return m_context->allObjectsOfEntity(QStringLiteral("MediaPicture"));
}

// True means that the alert was put up and the caller must not open the sheet. Both ways of
// opening go through here.
bool SlideshowConfigurationSheet::showNoPicturesAlertIfNeeded(QWidget *window)
{
    if (!mediaPictureObjectsToShow().empty())
        return false;
    // The handler holds a copy of this pointer, which keeps the alert alive after this function
    // returns. The lambda is mutable because reset() changes that captured copy.
    auto alert = std::make_shared<AlertPresenter>();
    alert->setAlertStyle(AlertPresenter::Style::Informational);
    alert->setMessageText(text("_SlideshowConfigurationSheet_NoPicturesMessageText"));
    alert->setInformativeText(text("_SlideshowConfigurationSheet_NoPicturesInformativeText"));
    alert->addButtonWithTitle(L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
    // The alert keeps itself until it ends.
    alert->beginSheetModalForWindow(window, [alert](int) mutable {
        alert->teardown();
        alert.reset();
    });
    return true;
}

void SlideshowConfigurationSheet::openAsSheetModalForWindow(QWidget *window)
{
    if (showNoPicturesAlertIfNeeded(window))
        return;
    BaseSheet::openAsSheetModalForWindow(window);
}

void SlideshowConfigurationSheet::openAsSheetModalForWindow(QWidget *window,
                                                            CompletionHandler completionHandler)
{
    if (showNoPicturesAlertIfNeeded(window)) {
        // The caller hears of the refusal before this function returns. 0 stands apart from the 1
        // that startSlideshow sets as the result. The handler may be empty, hence the test.
        if (completionHandler)
            completionHandler(0);
        return;
    }
    BaseSheet::openAsSheetModalForWindow(window, std::move(completionHandler));
}

bool SlideshowConfigurationSheet::loadNibNamed(const QString &name)
{
    // A name other than the sheet's own builds nothing and reports failure.
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 18, 24, 12);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);

    m_secondsField = new QDoubleSpinBox(content);
    // The spin box clamps what it is given: a stored 0.5 shows as 1. As nibDidLoad sets the value
    // before connecting, the stored 0.5 remains until the field changes.
    m_secondsField->setRange(1, 600);
    m_secondsField->setDecimals(1);
    m_secondsField->setSingleStep(1);
    form->addRow(text("_SlideshowConfigurationSheet_SecondsToNextObject"), m_secondsField);

    m_sortingOrderPopUp = new QComboBox(content);
    // The number beside each title is what gets stored and searched for, so entries can be
    // reordered without changing what a stored setting means. Changing a number would change it.
    m_sortingOrderPopUp->addItem(text("_SlideshowConfigurationSheet_SortingOrderByDate"), 0);
    m_sortingOrderPopUp->addItem(text("_SlideshowConfigurationSheet_SortingOrderByDescription"), 1);
    m_sortingOrderPopUp->addItem(text("_SlideshowConfigurationSheet_SortingOrderRandom"), 2);
    form->addRow(text("_SlideshowConfigurationSheet_SortingOrder"), m_sortingOrderPopUp);

    m_backgroundPopUp = new QComboBox(content);
    m_backgroundPopUp->addItem(text("_SlideshowConfigurationSheet_BackgroundDark"), 0);
    m_backgroundPopUp->addItem(text("_SlideshowConfigurationSheet_BackgroundBlack"), 1);
    m_backgroundPopUp->addItem(text("_SlideshowConfigurationSheet_BackgroundWhite"), 2);
    form->addRow(text("_SlideshowConfigurationSheet_Background"), m_backgroundPopUp);

    m_animateCheckBox = new QCheckBox(text("_SlideshowConfigurationSheet_Animate"), content);
    form->addRow(QString(), m_animateCheckBox);
    m_upscaleCheckBox = new QCheckBox(text("_SlideshowConfigurationSheet_UpscaleImages"), content);
    form->addRow(QString(), m_upscaleCheckBox);
    m_rotateCheckBox = new QCheckBox(text("_SlideshowConfigurationSheet_RotateImages"), content);
    form->addRow(QString(), m_rotateCheckBox);
    m_narrativeCheckBox =
        new QCheckBox(text("_SlideshowConfigurationSheet_ShowNarrativeReportInDescription"), content);
    form->addRow(QString(), m_narrativeCheckBox);
    layout->addLayout(form);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
                                     bottomBar);
    buttons->addWidget(m_cancelButton);
    m_startButton = new QPushButton(text("_SlideshowConfigurationSheet_StartButton"), bottomBar);
    m_startButton->setDefault(true);
    buttons->addWidget(m_startButton);
    setBottomBarContentView(bottomBar);
    return true;
}

// Needs the widgets made by loadNibNamed. The values are set before the signals are connected, so
// filling the form writes nothing back to the defaults.
void SlideshowConfigurationSheet::nibDidLoad()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    m_secondsField->setValue(defaults.doubleForKey(SecondsToNextObjectKey));
    m_animateCheckBox->setChecked(defaults.boolForKey(AnimateKey));
    m_upscaleCheckBox->setChecked(defaults.boolForKey(UpscaleImagesKey));
    m_rotateCheckBox->setChecked(defaults.boolForKey(RotateImagesKey));
    m_narrativeCheckBox->setChecked(defaults.boolForKey(ShowNarrativeReportInDescriptionKey));
    // A stored number that no entry carries selects the first entry: for 7, findData answers -1
    // and index 0 is used. The stored 7 stays until another entry is picked.
    const auto selectData = [](QComboBox *popUp, qint64 value) {
        const int index = popUp->findData(int(value));
        popUp->setCurrentIndex(index >= 0 ? index : 0);
    };
    selectData(m_sortingOrderPopUp, defaults.integerForKey(SortingOrderKey));
    selectData(m_backgroundPopUp, defaults.integerForKey(BackgroundKey));

    // Changes are stored at once, so Cancel closes the sheet but does not take them back.
    connect(m_secondsField, &QDoubleSpinBox::valueChanged, this, [](double seconds) {
        UserDefaults::standardUserDefaults().setDouble(SecondsToNextObjectKey, seconds);
    });
    const auto bindCheckBox = [this](QCheckBox *box, const QString &key) {
        connect(box, &QCheckBox::toggled, this,
                [key](bool on) { UserDefaults::standardUserDefaults().setBool(key, on); });
    };
    bindCheckBox(m_animateCheckBox, AnimateKey);
    bindCheckBox(m_upscaleCheckBox, UpscaleImagesKey);
    bindCheckBox(m_rotateCheckBox, RotateImagesKey);
    bindCheckBox(m_narrativeCheckBox, ShowNarrativeReportInDescriptionKey);
    // The signal passes the entry's index, but its data is stored. The pop-up is the sender, so
    // the captured pointer is valid whenever the lambda runs.
    const auto bindPopUp = [this](QComboBox *popUp, const QString &key) {
        connect(popUp, &QComboBox::currentIndexChanged, this, [popUp, key](int) {
            UserDefaults::standardUserDefaults().setInteger(key, popUp->currentData().toInt());
        });
    };
    bindPopUp(m_sortingOrderPopUp, SortingOrderKey);
    bindPopUp(m_backgroundPopUp, BackgroundKey);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    connect(m_startButton, &QPushButton::clicked, this, [this] { startSlideshow(); });
}

SlideshowView *SlideshowConfigurationSheet::startSlideshow()
{
    // The sheet may be released when it closes: everything needed is taken first.
    const ObjectList pictures = mediaPictureObjectsToShow();
    // A local guarded copy, because no member may be touched after close(). It turns null if the
    // context goes away meanwhile, and the connection below is then skipped.
    QPointer<ManagedObjectContext> context = m_context;
    // Set before close() so that the result is in place when the sheet ends.
    setModalSessionResult(1);
    close(m_startButton);
    // The sheet has closed by now, with result 1, even if the pictures went away while it was
    // open.
    if (pictures.empty())
        return nullptr;
    // The defaults already hold each change made in the form, and unlike the controls they do not
    // depend on the sheet still existing.
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    auto *show = new SlideshowView;
    show->setSecondsToNextObject(float(defaults.doubleForKey(SecondsToNextObjectKey)));
    show->setAnimateSlideshow(defaults.boolForKey(AnimateKey));
    show->setSortingOrder(int(defaults.integerForKey(SortingOrderKey)));
    show->setUpscaleImages(defaults.boolForKey(UpscaleImagesKey));
    show->setRotateImages(defaults.boolForKey(RotateImagesKey));
    show->setShowNarrativeReportInDescription(defaults.boolForKey(ShowNarrativeReportInDescriptionKey));
    show->setBackground(int(defaults.integerForKey(BackgroundKey)));
    show->setObjects(pictures);
    show->openInFullscreenWindow();
    // The pictures belong to the database: closing it ends the show.
    if (context)
        QObject::connect(context, &QObject::destroyed, show, [show] { show->closeFullscreenWindow(); });
    // Because the show is the receiver of the connection above, the connection ends with it and
    // the lambda does not run on a destroyed show.
    return show;
}
