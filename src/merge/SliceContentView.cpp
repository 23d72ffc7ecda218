/*
 * Builds the full-size pages that the slicing sheets swap in, and turns clicks on them into calls
 * on the slice controller. Each page borrows a controller pointer, which teardown sets to null, so
 * button actions test it before use. Bottom buttons are made on the first request and kept in the
 * page, though the sheet places them in its own bar. Chosen persons go from the selection view
 * through commit to a handler or the controller; progress comes back through setters that redraw
 * at limited intervals. The end pages read the outcome once, while they are constructed.
 */
#include "merge/SliceContentView.h"

#include "core/maintenance/SliceController.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

SliceContentView::SliceContentView(const QRect &frame, SliceController *sliceController, QWidget *parent)
    : QWidget(parent), m_sliceController(sliceController)
{
    setGeometry(frame);
    // The colour is looked up again at each paint, so a repaint is enough to follow an appearance
    // change. The callback captures this, which is why teardown has to remove the observer.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("CommonColorsHelper_UserInterfaceAppearanceDidChange"),
                                                    [this](const Notification &) { update(); });
}

SliceContentView::~SliceContentView()
{
    // Virtual dispatch no longer reaches subclasses in a base destructor, so only this class's
    // part runs here. A subclass's own teardown takes effect only when it was called before
    // deletion.
    SliceContentView::teardown();
}

void SliceContentView::teardown()
{
    // An explicit teardown is followed by a second one from the destructor, which must do nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_sliceController = nullptr;
}

QString SliceContentView::text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreSlice"));
}

QPushButton *SliceContentView::bottomButtonWithTitle(const QString &title, const std::function<void()> &action)
{
    // Made without a parent, because the button is shown outside the page. Its lifetime is tied to
    // the page by the destroyed connection below; if the button goes first, Qt drops that
    // connection.
    auto *button = new QPushButton(title);
    button->adjustSize();
    button->resize(button->width() + 20, button->height());
    // With the page as context object, Qt disconnects the action when the page dies. The button
    // can outlive the page until the event loop handles deleteLater, and a click in that time does
    // nothing.
    connect(button, &QPushButton::clicked, this, [action] {
        if (action)
            action();
    });
    // The page keeps its buttons; they die with it.
    connect(this, &QObject::destroyed, button, &QObject::deleteLater);
    return button;
}

QColor SliceContentView::backgroundColor() const
{
    return CommonColorsHelper::isDarkAppearance() ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor(242, 242, 242);
}

void SliceContentView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), backgroundColor());
}

void SliceContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

QLabel *SliceContentView::makeHeader()
{
    auto *label = new QLabel(this);
    QFont font = label->font();
    // Half as large again as the default, for example 12 points become 18.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QLabel *SliceContentView::makeMessage()
{
    auto *label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// ---------------------------------------------------------------------------------------------

SlicePersonGroupSelectionView::SlicePersonGroupSelectionView(const QRect &frame, SliceController *sliceController,
                                                             QWidget *parent)
    : SliceContentView(frame, sliceController, parent)
{
    // The 500 by 500 size is only a start value, replaced by the layoutSubviews call below.
    m_selectionView = new PersonGroupSelectionView(QRect(0, 0, 500, 500),
                                                   sliceController ? sliceController->managedObjectContext() : nullptr,
                                                   this);
    m_selectionView->setPersonGroupSelectionViewDelegate(this);
    // The base constructor set the frame before m_selectionView existed, so the first layout has
    // to be done here.
    layoutSubviews();
}

void SlicePersonGroupSelectionView::layoutSubviews()
{
    if (m_selectionView)
        m_selectionView->setGeometry(rect());
}

QList<QPushButton *> SlicePersonGroupSelectionView::rightAlignedBottomButtons()
{
    // The title is read only when the button is made, so setCommitButtonText must be called before
    // the buttons are first requested.
    if (!m_commitButton) {
        m_commitButton = bottomButtonWithTitle(m_commitButtonText, [this] { commit(); });
        m_commitButton->setObjectName(QStringLiteral("commitButton"));
        m_commitButton->setEnabled(false);
    }
    return {m_commitButton};
}

void SlicePersonGroupSelectionView::commit()
{
    // Disabled before anything is handed over, so a second click cannot commit the same persons
    // again. It stays disabled until the selection changes or commitDeclined is called.
    if (m_commitButton)
        m_commitButton->setEnabled(false);
    if (!sliceController() || !m_selectionView)
        return;
    if (m_commitHandler)
        m_commitHandler(m_selectionView->selectedPersons());
    else
        sliceController()->delegateSelectedPersons(m_selectionView->selectedPersons());
}

void SlicePersonGroupSelectionView::commitDeclined()
{
    // Works from the current selection instead of simply enabling the button, so it stays disabled
    // if nobody is chosen any more.
    selectionChanged(m_selectionView);
}

void SlicePersonGroupSelectionView::selectionChanged(PersonGroupSelectionView *view)
{
    if (m_commitButton)
        m_commitButton->setEnabled(view && !view->selectedPersons().empty());
}

void SlicePersonGroupSelectionView::teardown()
{
    if (m_selectionView) {
        // The delegate is cleared first, so that changes during the selection view's teardown are
        // not reported to this page.
        m_selectionView->setPersonGroupSelectionViewDelegate(nullptr);
        m_selectionView->teardown();
    }
    SliceContentView::teardown();
}

// ---------------------------------------------------------------------------------------------

SliceProgressView::SliceProgressView(const QRect &frame, SliceController *sliceController, QWidget *parent)
    : SliceContentView(frame, sliceController, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(120, 60, 120, 60);
    layout->addStretch();
    m_header = makeHeader();
    m_header->setObjectName(QStringLiteral("headerTextField"));
    m_status = makeMessage();
    m_status->setObjectName(QStringLiteral("sliceStatusTextField"));
    m_indicator = new QProgressBar(this);
    m_indicator->setObjectName(QStringLiteral("sliceProgressIndicator"));
    m_indicator->setRange(0, 100);
    m_indicator->setValue(0);
    m_indicator->setTextVisible(false);
    m_progress = makeMessage();
    m_progress->setObjectName(QStringLiteral("sliceProgressTextField"));
    layout->addWidget(m_header);
    layout->addWidget(m_status);
    layout->addWidget(m_indicator);
    layout->addWidget(m_progress);
    layout->addStretch();
}

void SliceProgressView::setHeaderText(const QString &text)
{
    // An empty text keeps the header already shown.
    if (!text.isEmpty())
        m_header->setText(text);
    updateProgressIfNeeded();
}

void SliceProgressView::setProgress(double level)
{
    // The level is a fraction: 0.426 gives 43. QProgressBar ignores values outside its range, so
    // 1.2 would leave the bar where it was.
    m_indicator->setValue(qRound(level * 100));
    updateProgressIfNeeded();
}

void SliceProgressView::setSliceStatus(const QString &text)
{
    m_status->setText(text);
    updateProgressIfNeeded();
}

void SliceProgressView::setSliceProgress(const QString &text)
{
    m_progress->setText(text);
    updateProgressIfNeeded();
}

void SliceProgressView::updateProgressIfNeeded()
{
    // The first call always draws. After a redraw ending at 0 ms, a call at 150 ms returns here
    // and one at 210 ms draws. Skipped values are not lost, since the setters have already stored
    // them in the widgets.
    if (m_lastUpdate.isValid() && m_lastUpdate.elapsed() <= 200)
        return;
    // The work keeps the main thread busy: the page paints now.
    m_status->repaint();
    m_indicator->repaint();
    m_progress->repaint();
    // Handles pending events for up to about 20 ms. User input stays queued for later, but timers
    // and queued calls can run inside the setter, so callers must tolerate re-entry.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    ++m_redraws;
    // Started after the drawing, so the time spent on it does not count towards the 200 ms.
    m_lastUpdate.start();
}

// ---------------------------------------------------------------------------------------------

namespace {

// The stretches above and below share the spare height, which keeps the texts vertically centred.
void layoutEndPage(QWidget *page, QLabel *header, QLabel *message)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(120, 60, 120, 60);
    layout->addStretch();
    layout->addWidget(header);
    layout->addSpacing(12);
    layout->addWidget(message);
    layout->addStretch();
}

} // namespace

SliceExportSubtreeFinishedView::SliceExportSubtreeFinishedView(const QRect &frame, SliceController *sliceController,
                                                               QWidget *parent)
    : SliceContentView(frame, sliceController, parent)
{
    m_header = makeHeader();
    m_header->setObjectName(QStringLiteral("headerTextField"));
    m_message = makeMessage();
    m_message->setObjectName(QStringLiteral("messageTextField"));
    // An empty URL marks the failure, so the controller must have its result before this page is
    // created. Without a controller the page shows the success texts.
    const bool failed = sliceController && sliceController->exportedSubtreeURL().isEmpty();
    if (failed) {
        // A failed export says why instead of claiming the new tree.
        m_header->setText(text(QStringLiteral("_Slice_ExportSubtree_Failed_Header")));
        m_message->setText(sliceController->lastError().localizedDescription());
    } else {
        m_header->setText(text(QStringLiteral("_Slice_ExportSubtree_Finished_Header")));
        m_message->setText(text(QStringLiteral("_Slice_ExportSubtree_Finished_Message_Mac")));
    }
    layoutEndPage(this, m_header, m_message);
}

QList<QPushButton *> SliceExportSubtreeFinishedView::rightAlignedBottomButtons()
{
    if (!m_closeButton) {
        // The members are read at click time, so this can be defined before either button exists.
        // Both are set by then, as they are made in the same call.
        auto disableBoth = [this] {
            m_closeButton->setEnabled(false);
            m_openButton->setEnabled(false);
        };
        m_closeButton = bottomButtonWithTitle(text(QStringLiteral("_Slice_Finished_CloseButton")), [this, disableBoth] {
            // Both go off before the controller is called, so the page sends one answer, either
            // close or open.
            disableBoth();
            if (sliceController())
                sliceController()->delegateRequestsClose();
        });
        m_closeButton->setObjectName(QStringLiteral("closeButton"));
        m_openButton = bottomButtonWithTitle(text(QStringLiteral("_Slice_Finished_OpenExportedSubtree")), [this, disableBoth] {
            disableBoth();
            if (sliceController())
                sliceController()->delegateRequestsOpenExportedSubtree();
        });
        m_openButton->setObjectName(QStringLiteral("openExportedSubtreeButton"));
        // After a failed export the button is still shown, but disabled.
        m_openButton->setEnabled(sliceController() && !sliceController()->exportedSubtreeURL().isEmpty());
    }
    return {m_closeButton, m_openButton};
}

SliceRemoveSubtreeFinishedView::SliceRemoveSubtreeFinishedView(const QRect &frame, SliceController *sliceController,
                                                               QWidget *parent)
    : SliceContentView(frame, sliceController, parent)
{
    m_header = makeHeader();
    m_header->setObjectName(QStringLiteral("headerTextField"));
    m_header->setText(text(QStringLiteral("_Slice_RemoveSubtree_Finished_Header")));
    m_message = makeMessage();
    m_message->setObjectName(QStringLiteral("messageTextField"));
    m_message->setText(text(QStringLiteral("_Slice_RemoveSubtree_Finished_Message")));
    layoutEndPage(this, m_header, m_message);
}

QList<QPushButton *> SliceRemoveSubtreeFinishedView::rightAlignedBottomButtons()
{
    if (!m_closeButton) {
        m_closeButton = bottomButtonWithTitle(text(QStringLiteral("_Slice_Finished_CloseButton")), [this] {
            // Prevents a second close request while the first is being handled.
            m_closeButton->setEnabled(false);
            if (sliceController())
                sliceController()->delegateRequestsClose();
        });
        m_closeButton->setObjectName(QStringLiteral("closeButton"));
    }
    return {m_closeButton};
}
