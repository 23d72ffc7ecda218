/*
 * Runs a modal sheet for editing one picture, with a zoomable preview on the left and either the
 * options panel or the crop-and-rotate controls on the right. An ImageEditingController does the
 * image work and reports back through delegate calls, which refresh the preview, the progress bar
 * and the enabled state of the buttons. The widgets are built first, then wired, and the
 * controller starts when the sheet is about to appear. m_isInTransformMode decides which
 * right-hand view is up and blocks saving, cancelling and incoming images, while m_closeWhenSaved
 * links a save request to the later closing of the sheet.
 */
#include "media/ImageEditingSheet.h"

#include "media/ImageEditingSheetPreviewView.h"

#include "configuration/ConfigurationView.h"
#include "corewidgets/ShadowView.h"

#include "core/media/ImageEditingControllerImageSettings.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"

#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/TovaneID.h"
#include "platform/widgets/AlertPresenter.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Looks the key up among the app's own strings; keys must be Latin-1 literals.
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key));
}

// Button titles such as Cancel and OK come from the shared CoreCommon table instead of the app's
// own strings.
QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// Tints the named image with the label colour in use at the time of the call. The colour is baked
// into the pixmap, so an icon made here does not follow a later change of appearance.
QIcon templateIcon(const char *name)
{
    QImage image = TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(name), QSize(20, 20));
    // Without an image the button gets an empty icon and can still be recognised by its tooltip or
    // text.
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        image, CommonColorsHelper::labelColor())));
}

// The grey and white squares behind a picture with transparent parts.
class CheckerboardView : public QWidget
{
public:
    explicit CheckerboardView(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("checkerboardView"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const bool dark = CommonColorsHelper::isDarkAppearance();
        const QColor a = dark ? QColor(48, 48, 50) : QColor(236, 236, 236);
        const QColor b = dark ? QColor(62, 62, 64) : QColor(252, 252, 252);
        constexpr int Square = 10;
        // Fills everything with the first colour, so the loop has to paint just every second
        // square. Odd rows start one square further right: row y = 0 paints at x = 0, 20, 40 and
        // row y = 10 at x = 10, 30, 50.
        painter.fillRect(rect(), a);
        for (int y = 0; y < height(); y += Square)
            for (int x = (y / Square % 2) * Square; x < width(); x += 2 * Square)
                painter.fillRect(x, y, Square, Square, b);
    }
};

} // namespace

// Hover strip -------------------------------------------------------------------------------------

ImageEditingSheetHoverToShowOriginalAreaView::ImageEditingSheetHoverToShowOriginalAreaView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hoverToShowOriginalAreaView"));
    setMinimumHeight(34);
    setAttribute(Qt::WA_Hover);
}

// The two callbacks run only while m_target is set, and they come in pairs: an enter is followed
// by an exit before the next enter, because setIsInside ignores calls that change nothing.
void ImageEditingSheetHoverToShowOriginalAreaView::setTarget(QObject *target, std::function<void()> didEnterAction,
                                                             std::function<void()> didExitAction)
{
    m_target = target;
    m_didEnterAction = std::move(didEnterAction);
    m_didExitAction = std::move(didExitAction);
}

QString ImageEditingSheetHoverToShowOriginalAreaView::message() const
{
    return text("_ImageEditingSheetHoverToShowOriginalAreaView_HoverMessage");
}

// The single place where the hover state changes, reached from mouse events and from
// setHoverEnabled. The callback is chosen from the old value of m_isInside, so the flag must be
// updated after the calls: leaving while it is still true runs the exit action.
void ImageEditingSheetHoverToShowOriginalAreaView::setIsInside(bool inside)
{
    // Repeated enters or leaves stop here, so the original is not shown or reverted twice in a
    // row.
    if (inside == m_isInside)
        return;
    if (m_target) {
        if (m_isInside && m_didExitAction)
            m_didExitAction();
        else if (!m_isInside && m_didEnterAction)
            m_didEnterAction();
    }
    m_isInside = inside;
    update();
}

// Keeps the hover state in step when the strip is switched on or off under a resting mouse, where
// no enter or leave event would arrive. Disabling while the original is shown runs the exit
// action, so the preview is not left on the original picture.
void ImageEditingSheetHoverToShowOriginalAreaView::setHoverEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        setIsInside(false);
    else if (underMouse())
        setIsInside(true);
    update();
}

void ImageEditingSheetHoverToShowOriginalAreaView::enterEvent(QEnterEvent *)
{
    // On a disabled strip this passes false, which changes nothing because a disabled strip is
    // never inside.
    setIsInside(m_enabled);
}

void ImageEditingSheetHoverToShowOriginalAreaView::leaveEvent(QEvent *)
{
    setIsInside(false);
}

void ImageEditingSheetHoverToShowOriginalAreaView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The two flags become 0 or 1 so they can weigh the opacities below. The background goes from
    // 0.025 when disabled to 0.1 when enabled, and the text from 0.1 to 0.9.
    const double e = m_enabled ? 1 : 0;
    const double i = m_isInside ? 1 : 0;
    const QRectF bounds = rect();
    QPainterPath background;
    background.addRoundedRect(bounds, 4, 4);
    painter.fillPath(background, CommonColorsHelper::colorWithAlpha(palette().color(QPalette::Highlight),
                                                                   0.025 + 0.075 * e));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(CommonColorsHelper::colorWithAlpha(CommonColorsHelper::labelColor(), 0.1 + 0.8 * e));
    // The left 40 pixels belong to the icon. A strip 300 wide leaves 260 for the text, and the 8
    // pixel right margin brings that to 252. The max keeps the width from going negative on a
    // strip narrower than 40.
    const QRectF textRect(40, 0, std::max(0.0, bounds.width() - 40), bounds.height());
    painter.drawText(textRect.adjusted(0, 2, -8, -2), Qt::AlignCenter | Qt::TextWordWrap, message());
    const QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ImageEditingSheetHoverForOriginalIcon"),
                                                           QSize(48, 48));
    if (!icon.isNull()) {
        const QImage tinted =
            TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, CommonColorsHelper::labelColor());
        const QRectF strip = QRectF(0, 0, 40, bounds.height()).adjusted(5, 5, -5, -5);
        // Gives 0.1 when disabled, 0.4 when enabled and 0.7 while the mouse is inside. It is set
        // after the background and text are drawn, so it affects the icon alone.
        painter.setOpacity(0.1 + 0.3 * e + 0.3 * i);
        painter.drawImage(TQDrawing_GeometryHelper::scaledRectInBounds(strip, icon.size()), tinted);
    }
}

// Column background ---------------------------------------------------------------------------------

ImageEditingSheetConfigurationBackgroundView::ImageEditingSheetConfigurationBackgroundView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rightSideContainerView"));
}

// Worked out afresh on each paint from the tint and the current appearance, so there is no stored
// colour here that could go stale after a switch between light and dark.
QColor ImageEditingSheetConfigurationBackgroundView::backgroundColor() const
{
    const QColor tint = CommonColorsHelper::generalAppTintColor();
    const double fraction = CommonColorsHelper::isDarkAppearance() ? 0.9 : 0.95;
    return CommonColorsHelper::blendedColor(tint, fraction, CommonColorsHelper::predominentBackgroundColor());
}

void ImageEditingSheetConfigurationBackgroundView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
}

void ImageEditingSheetConfigurationBackgroundView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateTintColor();
    QWidget::changeEvent(event);
}

// Sheet -------------------------------------------------------------------------------------------

ImageEditingSheet::ImageEditingSheet(MediaPicture *mediaPictureToEdit, QObject *parent)
    : BaseSheet(parent),
      m_mediaPicture(mediaPictureToEdit),
      m_imageEditingController(std::make_unique<ImageEditingController>(mediaPictureToEdit))
{
}

// The call reaches this class's teardown even if a subclass overrides it, since the subclass part
// is already gone. An earlier explicit teardown does no harm to the steps here, because each one
// checks its pointer first.
ImageEditingSheet::~ImageEditingSheet()
{
    teardown();
}

// Takes the sheet apart from the outside in: first the views that read the controller's settings
// and images, then the controller, and the base class last. The controller object itself stays in
// place until the sheet is destroyed.
void ImageEditingSheet::teardown()
{
    if (m_configurationView) {
        m_configurationView->teardown();
        // Clearing the pointer makes layoutConfigurationView and the state update skip the panel
        // if a resize or a notification still comes in.
        m_configurationView = nullptr;
    }
    if (m_previewView) {
        // Drops the zoomFactorChanged connection made in sheetWillAppear, so the preview cannot
        // move the slider while it is being torn down.
        m_previewView->disconnect(this);
        m_previewView->teardown();
    }
    if (m_rightSideShadowView)
        m_rightSideShadowView->teardown();
    if (m_alert) {
        m_alert->teardown();
        m_alert.reset();
    }
    if (m_imageEditingController) {
        // The delegate goes first, so that nothing the controller reports while shutting down
        // reaches this half-dismantled sheet.
        m_imageEditingController->setDelegate(nullptr);
        m_imageEditingController->teardown();
    }
    m_mediaPicture = nullptr;
    BaseSheet::teardown();
}

// Asks the controller and not m_mediaPicture, which teardown sets to null.
MediaPicture *ImageEditingSheet::mediaPicture() const
{
    return m_imageEditingController ? m_imageEditingController->mediaPicture() : nullptr;
}

QString ImageEditingSheet::titleForHeader() const
{
    return text("_ImageEditingSheet_Title");
}

void ImageEditingSheet::openAsSheetModalForWindow(QWidget *window, CompletionHandler completionHandler)
{
    // The sheet's first size comes from the window it opens on.
    m_parentWindowForSize = window;
    BaseSheet::openAsSheetModalForWindow(window, std::move(completionHandler));
}

void ImageEditingSheet::openAsSheetModalForWindow(QWidget *window)
{
    m_parentWindowForSize = window;
    BaseSheet::openAsSheetModalForWindow(window);
}

// Sizes the sheet from the outer frame of the top-level window: a window of 1400 by 900 gives 1210
// by 780. The window the sheet is already attached to wins over the one remembered when opening,
// and with neither the base class decides.
QSize ImageEditingSheet::initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const
{
    if (QWidget *parent = windowForSheet() ? windowForSheet() : m_parentWindowForSize.data()) {
        QWidget *root = parent->window();
        return QSize(root->frameGeometry().width() - 190, root->frameGeometry().height() - 120);
    }
    return BaseSheet::initialSheetSizeWithBottomBarHeight(bottomBarHeight, titleBarHeight);
}

// Builds the whole widget tree in code and hands the content and the bottom bar to the base class.
// Any name other than nibName() is refused with false before anything is created. Signals are
// connected later in nibDidLoad, so setting ranges and default values here triggers none of this
// class's handlers.
bool ImageEditingSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ImageEditingSheetContent"));
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    // Left: the preview over a checkerboard, the hover strip and the zoom slider.
    auto *left = new QWidget(content);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(12, 12, 12, 10);
    leftLayout->setSpacing(8);
    m_checkerboardView = new CheckerboardView(left);
    auto *checkerLayout = new QVBoxLayout(m_checkerboardView);
    checkerLayout->setContentsMargins(0, 0, 0, 0);
    m_previewViewScrollView = new QScrollArea(m_checkerboardView);
    m_previewViewScrollView->setObjectName(QStringLiteral("previewViewScrollView"));
    m_previewViewScrollView->setFrameShape(QFrame::NoFrame);
    // The preview sets its own size as the zoom changes, so the scroll area must not stretch it to
    // the viewport. The same flag on the configuration scroll area is why layoutConfigurationView
    // sizes that panel by hand.
    m_previewViewScrollView->setWidgetResizable(false);
    m_previewViewScrollView->setAutoFillBackground(false);
    // The scroll area, its viewport and the preview all have to leave their backgrounds unpainted,
    // or the checkerboard would not show through transparent parts of the picture.
    m_previewViewScrollView->viewport()->setAutoFillBackground(false);
    m_previewViewScrollView->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_previewView = new ImageEditingSheetPreviewView;
    m_previewView->setAutoFillBackground(false);
    m_previewView->setImageEditingSheet(this);
    m_previewViewScrollView->setWidget(m_previewView);
    // Needed a second time because QScrollArea::setWidget turns autoFillBackground on for the
    // widget it takes over.
    m_previewView->setAutoFillBackground(false);
    checkerLayout->addWidget(m_previewViewScrollView);
    leftLayout->addWidget(m_checkerboardView, 1);

    auto *belowPreview = new QHBoxLayout;
    belowPreview->setSpacing(12);
    m_hoverArea = new ImageEditingSheetHoverToShowOriginalAreaView(left);
    belowPreview->addWidget(m_hoverArea, 1);
    m_zoomLabel = new QLabel(text("_ImageEditingSheet_Zoom"), left);
    belowPreview->addWidget(m_zoomLabel);
    m_zoomSlider = new QSlider(Qt::Horizontal, left);
    m_zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
    m_zoomSlider->setFixedWidth(180);
    m_zoomSlider->setToolTip(text("_ImageEditingSheet_Zoom"));
    belowPreview->addWidget(m_zoomSlider);
    leftLayout->addLayout(belowPreview);
    columns->addWidget(left, 1);

    // Right: the options panel, or the crop-and-rotate controls.
    m_rightSideContainerView = new ImageEditingSheetConfigurationBackgroundView(content);
    // This column keeps its width while the left one, with stretch 1, takes the rest: 680 of the
    // initial 1000 pixels. It has no layout of its own, so placeRightSideView positions whatever
    // it holds.
    m_rightSideContainerView->setFixedWidth(320);
    m_configurationScrollView = new QScrollArea(m_rightSideContainerView);
    m_configurationScrollView->setObjectName(QStringLiteral("configurationScrollView"));
    m_configurationScrollView->setFrameShape(QFrame::NoFrame);
    m_configurationScrollView->setWidgetResizable(false);
    m_configurationScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_configurationScrollView->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_configurationScrollView->viewport()->setAutoFillBackground(false);

    m_transformSettingsView = new QWidget(m_rightSideContainerView);
    m_transformSettingsView->setObjectName(QStringLiteral("transformSettingsView"));
    auto *transform = new QVBoxLayout(m_transformSettingsView);
    transform->setContentsMargins(18, 18, 18, 18);
    transform->setSpacing(10);
    auto *transformTitle = new QLabel(text("_ImageEditingSheet_CropAndRotateTitle"), m_transformSettingsView);
    QFont titleFont = transformTitle->font();
    titleFont.setBold(true);
    transformTitle->setFont(titleFont);
    transform->addWidget(transformTitle);
    transform->addWidget(new QLabel(text("_ImageEditingSheet_Rotation"), m_transformSettingsView));
    m_transformRotationSlider = new QSlider(Qt::Horizontal, m_transformSettingsView);
    m_transformRotationSlider->setObjectName(QStringLiteral("transformRotationSlider"));
    // Covers half a turn in each direction; with a tick interval of 45 this gives nine marks from
    // -180 to 180.
    m_transformRotationSlider->setRange(-180, 180);
    m_transformRotationSlider->setTickPosition(QSlider::TicksBelow);
    m_transformRotationSlider->setTickInterval(45);
    transform->addWidget(m_transformRotationSlider);
    auto *turns = new QHBoxLayout;
    // Makes one icon button. m_transformSettingsView must exist already, as it becomes the parent.
    // The tip doubles as the accessible name because the button shows no text.
    const auto toolButton = [this](const char *icon, const char *tip, const char *object) {
        auto *button = new QToolButton(m_transformSettingsView);
        button->setObjectName(QString::fromLatin1(object));
        button->setIcon(templateIcon(icon));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(text(tip));
        button->setAccessibleName(text(tip));
        button->setAutoRaise(false);
        button->setFixedSize(36, 30);
        return button;
    };
    m_rotateLeftButton = toolButton("ImageEditingSheetRotateLeftIcon", "_ImageEditingSheet_RotateLeft", "rotateLeftButton");
    m_rotateRightButton = toolButton("ImageEditingSheetRotateRightIcon", "_ImageEditingSheet_RotateRight", "rotateRightButton");
    m_flipXButton = toolButton("ImageEditingSheetFlipHorizontalIcon", "_ImageEditingSheet_FlipHorizontally", "flipXButton");
    m_flipYButton = toolButton("ImageEditingSheetFlipVerticalIcon", "_ImageEditingSheet_FlipVertically", "flipYButton");
    turns->addWidget(m_rotateLeftButton);
    turns->addWidget(m_rotateRightButton);
    turns->addSpacing(10);
    turns->addWidget(m_flipXButton);
    turns->addWidget(m_flipYButton);
    turns->addStretch(1);
    transform->addLayout(turns);
    m_keepInsideCheckBox = new QCheckBox(text("_ImageEditingSheet_KeepInside"), m_transformSettingsView);
    m_keepInsideCheckBox->setObjectName(QStringLiteral("keepInsideCheckBox"));
    transform->addWidget(m_keepInsideCheckBox);
    m_transformResetButton = new QPushButton(templateIcon("ImageEditingSheetResetIcon"),
                                             text("_ImageEditingSheet_Reset"), m_transformSettingsView);
    m_transformResetButton->setObjectName(QStringLiteral("transformResetButton"));
    transform->addWidget(m_transformResetButton, 0, Qt::AlignLeft);
    transform->addStretch(1);
    m_exitTransformModeButton = new QPushButton(text("_ImageEditingSheet_ExitTransformMode"), m_transformSettingsView);
    m_exitTransformModeButton->setObjectName(QStringLiteral("exitTransformModeButton"));
    transform->addWidget(m_exitTransformModeButton);
    // Starts hidden, since the sheet opens on the options panel; enterTransformMode brings this
    // view up through placeRightSideView.
    m_transformSettingsView->hide();
    columns->addWidget(m_rightSideContainerView);
    setContentView(content);
    content->resize(1000, 640);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_progressIndicator = new QProgressBar(bottomBar);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    // A thousand steps, matching the progress value of 0 to 1 that the state update multiplies by
    // 1000.
    m_progressIndicator->setRange(0, 1000);
    m_progressIndicator->setTextVisible(false);
    m_progressIndicator->setFixedWidth(200);
    m_progressIndicator->hide();
    buttons->addWidget(m_progressIndicator);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(commonText("_Common_CancelButton"), bottomBar);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_cancelButton);
    m_saveButton = new QPushButton(text("_ImageEditingSheet_Save"), bottomBar);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setDefault(true);
    buttons->addWidget(m_saveButton);
    setBottomBarContentView(bottomBar);
    return true;
}

// Connects the widgets made by loadNibNamed, so it must run after it. Buttons that end or save the
// sheet lead to its own methods, while the crop-and-rotate controls go straight to the preview.
void ImageEditingSheet::nibDidLoad()
{
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveAndClose(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this] { zoomChanged(); });
    connect(m_exitTransformModeButton, &QPushButton::clicked, this, [this] { exitTransformMode(); });
    // Both scroll bars report here, so that the overlay is updated on horizontal as well as
    // vertical scrolling.
    connect(m_previewViewScrollView->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidScroll(); });
    connect(m_previewViewScrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidScroll(); });
    // The lambdas hold a guarded pointer, which turns null when the preview is deleted. This
    // matters most for the hover callbacks, which are plain functions and are not disconnected
    // along with the preview as the signal connections are.
    QPointer<ImageEditingSheetPreviewView> preview = m_previewView;
    m_hoverArea->setTarget(
        m_previewView, [preview] { if (preview) preview->temporarilyShowOriginal(); },
        [preview] { if (preview) preview->revertTemporarilyShowOriginal(); });
    // The crop-and-rotate controls act on the preview.
    m_previewView->setTransformControls(m_transformRotationSlider, m_transformResetButton, m_keepInsideCheckBox);
    connect(m_transformRotationSlider, &QSlider::valueChanged, m_previewView,
            [preview](int value) { if (preview) preview->transformRotationChanged(value); });
    connect(m_rotateRightButton, &QToolButton::clicked, m_previewView, [preview] { if (preview) preview->rotateBy90Degrees(); });
    connect(m_rotateLeftButton, &QToolButton::clicked, m_previewView, [preview] { if (preview) preview->rotateByMinus90Degrees(); });
    connect(m_flipXButton, &QToolButton::clicked, m_previewView, [preview] { if (preview) preview->transformFlipX(); });
    connect(m_flipYButton, &QToolButton::clicked, m_previewView, [preview] { if (preview) preview->transformFlipY(); });
    connect(m_transformResetButton, &QPushButton::clicked, m_previewView, [preview] { if (preview) preview->resetAllTransforms(); });
    connect(m_keepInsideCheckBox, &QCheckBox::toggled, m_previewView,
            [preview](bool checked) { if (preview) preview->makeSureThatCropRectIsCompletelyInImageRectChanged(checked); });

    // The initial size is a placeholder: placeRightSideView stretches the shadow to the full
    // height of the column, keeping it 5 pixels wide.
    m_rightSideShadowView = new ShadowView(QRect(0, 0, 5, 100), m_rightSideContainerView);
    m_rightSideShadowView->setType(ShadowView::SoftType);
    m_rightSideShadowView->setShadowOpacity(0.4);
    m_rightSideShadowView->setDirection(ShadowView::FromLeft);
    // Lets eventFilter see each resize of the column, which stands in for a layout.
    m_rightSideContainerView->installEventFilter(this);
    placeRightSideView(m_configurationScrollView);
}

// Makes the given view fill the right column and shows it. It does not hide the other view, so
// callers switching between the two must do that themselves. The shadow is raised afterwards, as
// the view would otherwise be able to cover it.
void ImageEditingSheet::placeRightSideView(QWidget *view)
{
    if (!m_rightSideContainerView || !view)
        return;
    view->setGeometry(m_rightSideContainerView->rect());
    view->show();
    if (m_rightSideShadowView) {
        m_rightSideShadowView->setGeometry(0, 0, 5, m_rightSideContainerView->height());
        m_rightSideShadowView->raise();
    }
}

// Refits the right column when it or the whole content changes size. Qt has already stored a
// widget's new size when its resize event arrives, so rect() is up to date here. The event is not
// consumed and goes on to the base class.
bool ImageEditingSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == m_rightSideContainerView || watched == contentView())) {
        placeRightSideView(m_isInTransformMode ? m_transformSettingsView.data() : m_configurationScrollView.data());
        layoutConfigurationView();
    }
    return BaseSheet::eventFilter(watched, event);
}

// Gives the panel the width of the viewport, which leaves out a visible vertical scroll bar, and
// then the height it needs at that width. A panel taller than the viewport scrolls. Before
// sheetWillAppear there is no panel and this does nothing.
void ImageEditingSheet::layoutConfigurationView()
{
    if (!m_configurationView || !m_configurationScrollView)
        return;
    const int width = m_configurationScrollView->viewport()->width();
    m_configurationView->setGeometry(0, 0, width, m_configurationView->requiredHeightForWidth(width));
}

// Creates the options panel from the controller's settings and starts the controller, once per
// sheet. The start comes last on purpose: by then the panel, the zoom range and the delegate are
// in place for whatever the controller reports first.
void ImageEditingSheet::sheetWillAppear()
{
    // The flag makes a second appearance harmless; without it a new panel would be built and the
    // controller started again.
    if (m_startedController || !m_imageEditingController)
        return;
    m_startedController = true;
    ImageEditingControllerImageSettings *settings = m_imageEditingController->settings();
    m_configurationView = new ConfigurationView({settings}, this, ConfigurationView::PopoverOrSheetDisplayIntent);
    m_configurationView->setObjectName(QStringLiteral("configurationView"));
    m_configurationView->setWindowForSheets(contentView());
    m_configurationScrollView->setWidget(m_configurationView);
    m_configurationScrollView->viewport()->setAutoFillBackground(false);
    // Set again after setWidget, which switches the background fill on and would hide the tinted
    // column behind the panel.
    m_configurationView->setAutoFillBackground(false);
    placeRightSideView(m_isInTransformMode ? m_transformSettingsView.data() : m_configurationScrollView.data());
    layoutConfigurationView();
    // The slider works in whole percent, so a zoom factor of 0.25 is 25 and 4.0 is 400. If the new
    // range forces the slider to another value, zoomChanged passes that value to the preview.
    m_zoomSlider->setRange(int(std::round(m_previewView->minZoomFactor() * 100)),
                           int(std::round(m_previewView->maxZoomFactor() * 100)));
    connect(m_previewView, &ImageEditingSheetPreviewView::zoomFactorChanged, this, [this](double zoom) {
        if (!m_zoomSlider)
            return;
        // Without the blocker the rounded value would come back through zoomChanged: a fitted zoom
        // of 0.333 would move the slider to 33 and then be overwritten with 0.33.
        const QSignalBlocker blocker(m_zoomSlider);
        m_zoomSlider->setValue(int(std::round(zoom * 100)));
    });
    m_imageEditingController->setDelegate(this);
    // Brings the buttons, the slider and the progress bar into line with the controller's state
    // before it has reported anything.
    imageEditingControllerDidChangeStateOrProgress(m_imageEditingController.get());
    m_imageEditingController->start();
}

void ImageEditingSheet::sheetDidAppear()
{
    if (contentView()) {
        // The columns have their final sizes now.
        contentView()->installEventFilter(this);
        placeRightSideView(m_isInTransformMode ? m_transformSettingsView.data() : m_configurationScrollView.data());
        layoutConfigurationView();
    }
    TovaneID *account = TovaneID::sharedController();
    if (account->isUserLoggedIn())
        return;
    // There is no sign-in view to present here: the sign-in ends at once, unfinished.
    QPointer<ImageEditingSheet> self(this);
    // Waits for the next turn of the event loop, so the sheet is not closed from inside its own
    // appearance handler. The guarded pointer covers a sheet deleted in between.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->loginControllerDidFinish(nullptr);
    });
}

// Checks the login state again instead of relying on how the sign-in ended. A logged-in user
// carries on editing; otherwise the controller is cancelled and the sheet closes without a result
// being set here.
void ImageEditingSheet::loginControllerDidFinish(QObject *)
{
    if (TovaneID::sharedController()->isUserLoggedIn())
        return;
    if (m_imageEditingController)
        m_imageEditingController->cancel();
    close(nullptr);
}

// Ignored in transform mode, where the crop has not been written to the settings yet, and while
// the controller is busy. Closing has two routes: straight away below if the picture is stored
// when the call returns, or later from the state update, which looks for hasSaved() together with
// m_closeWhenSaved.
void ImageEditingSheet::saveAndClose()
{
    if (!m_imageEditingController || m_isInTransformMode || m_imageEditingController->isCurrentlyExecuting())
        return;
    // The sheet closes once the picture is stored; a failure keeps it open with the error.
    m_closeWhenSaved = true;
    m_imageEditingController->stopAndSaveCurrentImageToMediaPicture();
    if (m_imageEditingController && m_imageEditingController->hasSaved()) {
        setModalSessionResult(1);
        close(nullptr);
    }
}

// Does nothing in transform mode, which has to be left through its own button first. Otherwise it
// withdraws a pending close after saving, stops the controller and closes with result 0, where a
// successful save gives 1.
void ImageEditingSheet::cancel()
{
    if (m_isInTransformMode)
        return;
    m_closeWhenSaved = false;
    if (m_imageEditingController)
        m_imageEditingController->cancel();
    setModalSessionResult(0);
    close(nullptr);
}

// Turns the slider's percent back into a factor, so 150 becomes 1.5.
void ImageEditingSheet::zoomChanged()
{
    if (m_previewView && m_zoomSlider)
        m_previewView->setZoomFactor(m_zoomSlider->value() / 100.0);
}

void ImageEditingSheet::scrollViewDidScroll()
{
    if (m_previewView)
        m_previewView->updateOverlayView();
}

// Gives the preview the current image along with the one to compare it with. Used for new images
// and also on leaving transform mode, when the preview still holds the transform image.
void ImageEditingSheet::showImagesFromController()
{
    ImageEditingController *controller = m_imageEditingController.get();
    if (!controller || !m_previewView)
        return;
    m_previewView->setImageRefToDisplay(controller->currentImageToDisplay(),
                                        controller->imageToDisplayForCompareAsBefore());
}

// Derives the state of all controls from the controller. Besides serving as the delegate call, it
// is run by this class after start-up, a new image and the end of transform mode, so it must give
// the right result however often it is called.
void ImageEditingSheet::imageEditingControllerDidChangeStateOrProgress(ImageEditingController *controller)
{
    if (!controller || !m_saveButton)
        return;
    const bool executing = controller->isCurrentlyExecuting();
    m_progressIndicator->setVisible(executing);
    // A progress of 0.42 becomes 420 on the bar's scale of 0 to 1000. When nothing runs the bar is
    // hidden and its old value does not matter.
    if (executing)
        m_progressIndicator->setValue(int(std::round(controller->progress() * 1000)));
    const bool ready = controller->state() == ImageEditingController::ReadyState;
    m_zoomSlider->setEnabled(!executing);
    // Being ready is not enough: a state change during transform mode must not switch Save back on
    // after enterTransformMode turned it off.
    m_saveButton->setEnabled(ready && !m_isInTransformMode);
    // Comparing with the original makes sense only if some option besides the transform changes
    // the picture, so a pure crop or rotation leaves the strip disabled.
    if (m_hoverArea)
        m_hoverArea->setHoverEnabled(!executing && controller->settings()
                                     && controller->settings()->wouldResultInAnyChangesIgnoringTransform());
    if (m_configurationView)
        m_configurationView->setEnabled(!executing);
    if (m_previewView)
        m_previewView->updateOverlayView();
    if (controller->hasSaved() && m_closeWhenSaved) {
        // Cleared before the close is scheduled, so further notifications about the same save do
        // not schedule another one.
        m_closeWhenSaved = false;
        setModalSessionResult(1);
        QPointer<ImageEditingSheet> self(this);
        // Closing is put off to the event loop because this code may be running inside a call made
        // by the controller, which should return before the sheet goes away.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->close(nullptr);
        });
    }
}

// Passes a new image to the preview and refreshes its before and after overlay. In transform mode
// it returns at once, since the preview then shows the image being cropped; exitTransformMode
// fetches the current one afterwards.
void ImageEditingSheet::imageEditingControllerDidChangeImageToDisplay(ImageEditingController *controller,
                                                                     bool shouldSizeToFit)
{
    if (m_isInTransformMode || !m_previewView || !controller)
        return;
    showImagesFromController();
    m_previewView->setImageToDisplayAsBeforeInOverlayView(controller->imageToDisplayForCompareAsBefore());
    m_previewView->setImageToDisplayAsResultInOverlayView(controller->imageToDisplayForCompareAsAfter());
    m_previewView->updateOverlayView();
    if (shouldSizeToFit)
        m_previewView->sizeToFit();
    // The hover strip follows the options.
    imageEditingControllerDidChangeStateOrProgress(controller);
}

// Shows the error in an alert on the sheet, or on the content view if there is no sheet window. It
// also drops the wish to close after saving, so the sheet stays open and the user can try again.
void ImageEditingSheet::imageEditingControllerDidEncounterError(ImageEditingController *controller, const Error &error)
{
    Q_UNUSED(controller)
    m_closeWhenSaved = false;
    QWidget *window = sheet() ? static_cast<QWidget *>(sheet()) : contentView();
    // Errors can follow one another, so an alert still on display is taken down before a new one
    // replaces it.
    if (m_alert)
        m_alert->teardown();
    m_alert = std::make_shared<AlertPresenter>();
    m_alert->setAlertStyle(AlertPresenter::Style::Warning);
    m_alert->setMessageText(text("_ImageEditingSheet_ErrorMessage"));
    m_alert->setInformativeText(error.localizedDescription());
    m_alert->addButtonWithTitle(commonText("_Common_OKButton"));
    const QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditMediaMaskIcon"), QSize(48, 48));
    if (!icon.isNull() && m_alert->messageBox())
        m_alert->messageBox()->setIconPixmap(QPixmap::fromImage(
            TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, CommonColorsHelper::labelColor())));
    // The handler holds a weak reference because the alert may keep the handler: a shared one
    // could then make the alert keep itself alive. If the alert has been replaced in the meantime,
    // lock() returns null and nothing happens.
    std::weak_ptr<AlertPresenter> weak = m_alert;
    m_alert->beginSheetModalForWindow(window, [weak](int) {
        if (auto alert = weak.lock())
            alert->teardown();
    });
}

// No dialog appears and the texts are ignored. The completion handler is called before this
// returns, so the controller is not left waiting for an answer.
void ImageEditingSheet::imageEditingControllerWantsToDisplayWarningAboutMLModelInternetUpload(
    ImageEditingController *, const QString &messageText, const QString &informativeText,
    const QString &continueButtonText, const QString &cancelButtonText,
    const std::function<void(bool, bool)> &completionHandler)
{
    // This program never uploads pictures; should a controller ask anyway, the answer is no.
    Q_UNUSED(messageText)
    Q_UNUSED(informativeText)
    Q_UNUSED(continueButtonText)
    Q_UNUSED(cancelButtonText)
    if (completionHandler)
        completionHandler(true, false);
}

void ImageEditingSheet::imageEditingControllerRequestsTransformEdit(ImageEditingController *)
{
    enterTransformMode();
}

// Swaps the preview to the image meant for cropping, loads the stored transform into it and
// replaces the options panel with the transform controls. The result goes back to the settings
// only in exitTransformMode.
void ImageEditingSheet::enterTransformMode()
{
    if (m_isInTransformMode || !m_imageEditingController || !m_previewView)
        return;
    ImageEditingController *controller = m_imageEditingController.get();
    // Checked before anything changes, so without an image to crop the sheet simply stays in its
    // normal mode.
    if (controller->imageToDisplayForTransform().isNull())
        return;
    // Set ahead of the image swap, so that images arriving from the controller no longer replace
    // the one being cropped.
    m_isInTransformMode = true;
    // The empty second image means there is nothing to compare with while cropping.
    m_previewView->setImageRefToDisplay(controller->imageToDisplayForTransform(), QImage());
    ImageEditingControllerImageSettings *settings = controller->settings();
    m_previewView->enterTransformMode(settings->transformCropRect(), settings->transformCenterRotation(),
                                      settings->transformFlipX(), settings->transformFlipY(),
                                      settings->makeSureThatCropRectIsCompletelyInImageRect());
    m_previewView->sizeToFit();
    m_configurationScrollView->hide();
    placeRightSideView(m_transformSettingsView);
    // Both buttons stay off until the mode ends, which leaves the exit button as the way back.
    // saveAndClose and cancel test the flag as well.
    m_saveButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    m_hoverArea->hide();
}

// Copies the crop, rotation and flips from the preview to the settings, then returns to the normal
// image and the options panel. Its steps mirror enterTransformMode.
void ImageEditingSheet::exitTransformMode()
{
    if (!m_isInTransformMode || !m_imageEditingController || !m_previewView)
        return;
    // Cleared before the settings are written, as an image change set off by one of the setters
    // would otherwise be ignored by imageEditingControllerDidChangeImageToDisplay.
    m_isInTransformMode = false;
    m_previewView->exitTransformMode();
    ImageEditingControllerImageSettings *settings = m_imageEditingController->settings();
    // These values are read after the preview has left its transform mode, so the preview has to
    // keep them beyond that call.
    settings->setTransformCropRect(m_previewView->currentCropRect());
    settings->setTransformCenterRotation(m_previewView->currentCenterRotation());
    settings->setTransformFlipX(m_previewView->currentFlipX());
    settings->setTransformFlipY(m_previewView->currentFlipY());
    settings->setMakeSureThatCropRectIsCompletelyInImageRect(
        m_previewView->currentMakeSureThatCropRectIsCompletelyInImageRect());
    showImagesFromController();
    m_previewView->sizeToFit();
    m_transformSettingsView->hide();
    placeRightSideView(m_configurationScrollView);
    // The column may have been resized while the panel was hidden, so its width and height are
    // worked out again.
    layoutConfigurationView();
    m_cancelButton->setEnabled(true);
    m_hoverArea->show();
    // Save is not switched on directly like Cancel: whether it may be used depends on the
    // controller, which could be busy applying the new transform.
    imageEditingControllerDidChangeStateOrProgress(m_imageEditingController.get());
}
