/*
 * Builds a name sheet in code and runs it either modally or attached to a window. Both ways go
 * through prepareRun(), which clears the previous answer and makes the controller hold itself.
 * Each button action, and Escape or a close request through the event filter, records its flag,
 * calls closeWindow() and only then tells the delegate. The shown flag guards against a second
 * opening and against closing twice. teardown() is final: afterwards neither way of running opens
 * the sheet.
 */
#include "CustomSaveSheetController.h"

#include "platform/ReleaseLater.h"

#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_FontHelper.h"
#include "platform/widgets/SheetPresenter.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Side of the icon label and the bound that setIcon() scales images to, so a scaled picture fits
// the label.
constexpr int IconSide = 64;
}

CustomSaveSheetController::CustomSaveSheetController(const QString &proposedSaveName)
{
    buildSheet();
    if (!proposedSaveName.isEmpty())
        m_saveName->setText(proposedSaveName);
    // The text field signals only real changes, so with no proposed name nothing would have
    // disabled Save yet.
    controlTextDidChange();
}

CustomSaveSheetController::~CustomSaveSheetController()
{
    teardown();
}

// Creates the widgets without parents; the layout installed on the sheet at the end adopts them,
// so they are deleted with it. The sheet has no parent itself and is deleted by teardown().
void CustomSaveSheetController::buildSheet()
{
    // CustomizeWindowHint drops the default window decorations, so only the title bar is asked
    // for.
    auto *sheet = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Key presses that the name field ignores travel up to the dialog, where the filter sees
    // Escape before QDialog would reject itself.
    sheet->installEventFilter(this);
    m_saveSheet = sheet;

    m_iconView = new QLabel;
    m_iconView->setFixedSize(IconSide, IconSide);
    m_iconView->setAlignment(Qt::AlignCenter);
    setIcon(ImageCatalog::imageNamed(QStringLiteral("AppIcon"), QSize(IconSide, IconSide)));

    m_saveMessageText = new QLabel;
    m_saveMessageText->setWordWrap(true);
    m_saveMessageText->setFont(
        TQDrawing_FontHelper::boldSystemFontOfSize(TQDrawing_FontHelper::systemFontSize()));
    m_saveInformativeText = new QLabel;
    m_saveInformativeText->setWordWrap(true);
    m_saveInformativeText->setFont(
        TQDrawing_FontHelper::systemFontOfSize(TQDrawing_FontHelper::smallSystemFontSize()));
    m_saveName = new QLineEdit;
    m_saveName->setMinimumWidth(280);
    connect(m_saveName, &QLineEdit::textChanged, this,
            &CustomSaveSheetController::controlTextDidChange);

    m_discardButton = new QPushButton(L10n::core("_Common_Discard", "CoreCommon"));
    m_cancelButton = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"));
    m_saveButton = new QPushButton(L10n::core("_Common_Save", "CoreCommon"));
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would take
    // Return. Turning that off for all three keeps Return on Save.
    m_discardButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    m_saveButton->setAutoDefault(false);
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, &CustomSaveSheetController::saveChanges);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &CustomSaveSheetController::cancelChanges);
    connect(m_discardButton, &QPushButton::clicked, this,
            &CustomSaveSheetController::discardChanges);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(m_saveMessageText);
    texts->addWidget(m_saveInformativeText);
    texts->addWidget(m_saveName);
    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(m_iconView, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_discardButton);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint, so it shrinks when the informative text or
    // Discard is hidden, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CustomSaveSheetController::eventFilter(QObject *watched, QEvent *event)
{
    // The event type first: a sheet destroyed with its window still sends events, and its
    // guarded pointer may then no longer be read as a dialog.
    const bool keyOrClose = event->type() == QEvent::KeyPress || event->type() == QEvent::Close;
    if (keyOrClose && m_isShown && watched == m_saveSheet) {
        // Escape and the window manager's close button are the Cancel button.
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            cancelChanges();
            return true;
        }
        if (event->type() == QEvent::Close) {
            // Ignoring the event and returning true keeps Qt from closing the dialog itself;
            // cancelChanges() ends the sheet instead, so flag and delegate are served as for the
            // button.
            event->ignore();
            cancelChanges();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString CustomSaveSheetController::saveName() const
{
    return m_saveName ? m_saveName->text() : QString();
}

void CustomSaveSheetController::setDiscardButtonHidden(bool hidden)
{
    if (m_discardButton)
        m_discardButton->setHidden(hidden);
}

void CustomSaveSheetController::setMessageText(const QString &text)
{
    if (m_saveMessageText)
        m_saveMessageText->setText(text);
}

void CustomSaveSheetController::setInformativeText(const QString &text)
{
    if (m_saveInformativeText) {
        m_saveInformativeText->setText(text);
        // A hidden label takes no room in the layout, whereas an empty visible one would leave a
        // gap.
        m_saveInformativeText->setHidden(text.isEmpty());
    }
}

void CustomSaveSheetController::setIcon(const QImage &icon)
{
    if (!m_iconView)
        return;
    // A null image empties the label. Others keep their proportions: 128 by 64 pixels becomes 64
    // by 32, centred in the square.
    if (icon.isNull())
        m_iconView->clear();
    else
        m_iconView->setPixmap(QPixmap::fromImage(icon.scaled(
            QSize(IconSide, IconSide), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void CustomSaveSheetController::setSaveButtonTitle(const QString &title)
{
    if (m_saveButton)
        m_saveButton->setText(title);
}

void CustomSaveSheetController::setModalWindowTitle(const QString &title)
{
    if (m_saveSheet)
        m_saveSheet->setWindowTitle(title);
}

void CustomSaveSheetController::controlTextDidChange()
{
    if (m_saveButton)
        m_saveButton->setEnabled(!saveName().isEmpty());
}

// Resets the answer of an earlier run, so one controller can be shown again. The self-retain stays
// null when no shared_ptr manages the controller; the caller must then keep it alive.
void CustomSaveSheetController::prepareRun(bool modal)
{
    m_saveButtonPressed = false;
    m_cancelButtonPressed = false;
    m_discardButtonPressed = false;
    m_isRunningModal = modal;
    m_isShown = true;
    if (!m_selfRetain)
        m_selfRetain = weak_from_this().lock();
    if (m_saveName) {
        m_saveName->setFocus();
        m_saveName->selectAll();
    }
}

void CustomSaveSheetController::runModal()
{
    if (m_tornDown || !m_saveSheet || m_isShown)
        return;
    prepareRun(true);
    // Alive until the run returns, even when closing gives up the retain.
    const std::shared_ptr<CustomSaveSheetController> keep = m_selfRetain;
    SheetPresenter::openAsModal(m_saveSheet);
    // Covers a modal run that ended without closeWindow(), which would otherwise block every later
    // opening.
    m_isShown = false;
}

void CustomSaveSheetController::openSheetForWindow(QWidget *window)
{
    if (m_tornDown || !m_saveSheet || m_isShown || !window)
        return;
    prepareRun(false);
    if (!SheetPresenter::openAsSheetModalForWindow(m_saveSheet, window, {}))
        m_isShown = false;
}

void CustomSaveSheetController::closeWindow()
{
    if (!m_isShown)
        return;
    // Cleared before the sheet ends, so a close event sent while ending passes the filter and is
    // not taken for a second Cancel.
    m_isShown = false;
    if (m_saveSheet)
        SheetPresenter::endSheet(m_saveSheet, 0);
    if (m_selfRetain) {
        // After the current event: the button action still runs on this object.
        ReleaseLater::release(std::move(m_selfRetain));
        m_selfRetain.reset();
    }
}

void CustomSaveSheetController::saveChanges()
{
    if (saveName().isEmpty())
        return; // Save is disabled for an empty name; Return must not get round that
    m_saveButtonPressed = true;
    // The flag is set before closing and the delegate is called after it, so the delegate finds
    // the sheet ended and the answer readable.
    closeWindow();
    if (m_delegate)
        m_delegate->saveChanges(this);
}

void CustomSaveSheetController::discardChanges()
{
    m_discardButtonPressed = true;
    closeWindow();
    if (m_delegate)
        m_delegate->discardChanges(this);
}

void CustomSaveSheetController::cancelChanges()
{
    m_cancelButtonPressed = true;
    closeWindow();
    if (m_delegate)
        m_delegate->cancelChanges(this);
}

// Runs once, whether called by the owner or by the destructor. The delegate is dropped first, so
// ending a sheet that is still shown reports no button.
void CustomSaveSheetController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegate = nullptr;
    if (m_saveSheet) {
        // Without the filter, a close event from ending the sheet cannot come back as
        // cancelChanges().
        m_saveSheet->removeEventFilter(this);
        if (m_isShown)
            SheetPresenter::endSheet(m_saveSheet, 0);
        m_saveSheet->hide();
        // Deferred, because teardown may be reached from within one of the sheet's own events. The
        // guarded pointers become null once the widgets are gone.
        m_saveSheet->deleteLater();
    }
    m_isShown = false;
    m_userData.clear();
    if (m_selfRetain) {
        ReleaseLater::release(std::move(m_selfRetain));
        m_selfRetain.reset();
    }
}
