/*
 * Shows the stored objects of one entity as a grid of thumbnails sorted by date, with editing,
 * renaming and deleting in the bottom bar. A change notification from the object context leads to
 * one deferred updateObjects(), which rebuilds m_current, resets the model and swaps the grid for
 * a badge when nothing is left. Model rows are positions in m_current, so the list and the model
 * have to change together. The actions work on m_selection; renaming and deleting write to the
 * context and leave the refresh to the notification. After teardown a flag makes late refreshes
 * and sheet answers end early.
 */
#include "SavedObjectsGalleryPane.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/dates/DateParser.h"
#include "core/database/Question.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedChart.h"
#include "core/model/SavedReport.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace {
// Starting above Qt::UserRole keeps these clear of Qt's own roles. The item delegate's paint()
// reads both.
enum Roles { ThumbnailRole = Qt::UserRole + 1, DateRole };

// The two classes are tried in turn. Null or an object of another class gives a null image, for
// which paint() draws no picture.
QImage thumbnailOf(BaseObject *object)
{
    if (auto *chart = dynamic_cast<SavedChart *>(object))
        return chart->thumbnailImage();
    if (auto *report = dynamic_cast<SavedReport *>(object))
        return report->thumbnailImage();
    return {};
}
} // namespace

// The current list as rows of one column.
class SavedObjectsGalleryPane::Model : public QAbstractListModel
{
public:
    // Keeps no rows of its own: each request reads the pane's m_current.
    explicit Model(SavedObjectsGalleryPane *pane)
        : QAbstractListModel(pane)
        , m_pane(pane)
    {
    }
    int rowCount(const QModelIndex &parent) const override
    {
        // Rows have no children, so a valid parent must report 0, as Qt expects of a list model.
        return parent.isValid() ? 0 : int(m_pane->m_current.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // value() gives null for a row outside the list. A deleted object can stay in m_current
        // until the deferred refresh, and the check below shows it as a blank item instead of
        // reading from it.
        BaseObject *object = m_pane->m_current.value(index.row());
        if (!object || object->isDeleted())
            return {};
        switch (role) {
        case Qt::DisplayRole: return object->value(QStringLiteral("title"));
        case DateRole: return object->value(QStringLiteral("date"));
        case ThumbnailRole: return thumbnailOf(object);
        default: return {};
        }
    }
    void reset()
    {
        // Runs after the pane has replaced m_current. The view drops its indexes and asks for all
        // rows anew, which suits a list whose order and length may both have changed.
        beginResetModel();
        endResetModel();
    }

private:
    SavedObjectsGalleryPane *m_pane;
};

SavedObjectsGalleryPane::SavedObjectsGalleryPane(const FunctionPaneDescriptionPtr &description, const Texts &texts)
    : BaseFunctionPaneController(description)
    , m_texts(texts)
{
}

SavedObjectsGalleryPane::~SavedObjectsGalleryPane()
{
    // Covers a pane that is destroyed without a teardown before. In a destructor the call reaches
    // this class's own version, and the flag there keeps the gallery's part from running twice.
    teardown();
}

bool SavedObjectsGalleryPane::isReadOnly() const
{
    ManagedObjectContext *context = managedObjectContext();
    // Either the pane's mode or the context is enough. A missing context alone does not count as
    // read-only.
    return isInReadOnlyMode() || (context && context->isReadOnly());
}

QString SavedObjectsGalleryPane::text(const char *key) const
{
    return L10n::app(QString::fromLatin1(key));
}

bool SavedObjectsGalleryPane::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(300, 300);
    m_collectionView = new QListView(view);
    m_collectionView->setViewMode(QListView::IconMode);
    m_collectionView->setResizeMode(QListView::Adjust);
    m_collectionView->setMovement(QListView::Static);
    // The view may take the size of one item for all, which holds because the delegate's
    // sizeHint() is constant.
    m_collectionView->setUniformItemSizes(true);
    m_collectionView->setSpacing(12);
    m_collectionView->setFrameShape(QFrame::NoFrame);
    // Decided once, when the view is created; the methods that change the selection or the objects
    // check isReadOnly() or the context again for themselves.
    m_collectionView->setSelectionMode(isReadOnly() ? QAbstractItemView::NoSelection
                                                          : QAbstractItemView::ExtendedSelection);
    m_collectionView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_collectionView->viewport()->setAutoFillBackground(false);
    m_collectionView->setItemDelegate(new SavedObjectsGalleryItemDelegate(m_collectionView));
    m_model = new Model(this);
    m_collectionView->setModel(m_model);
    // Must come after setModel(), which installs a new selection model; a connection made earlier
    // would not reach it.
    connect(m_collectionView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SavedObjectsGalleryPane::selectionChangedInView);
    connect(m_collectionView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        itemHasBeenDoubleClicked(m_current.value(index.row()));
    });
    // No layout manages the grid, so eventFilter() watches this widget for resizing and places the
    // grid anew.
    view->installEventFilter(this);
    setContentView(view);
    return true;
}

void SavedObjectsGalleryPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (m_galleryTornDown)
        return;
    // Runs before the context is checked, so a pane without one still shows the empty badge.
    updateObjects();
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return;
    QPointer<SavedObjectsGalleryPane> self(this);
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, context, [self](const Notification &notification) {
            // While a refresh is waiting, further notifications need no search: the refresh reads
            // the whole list anyway.
            if (!self || self->m_refreshScheduled)
                return;
            for (const QString &key : {ManagedObjectContext::InsertedObjectsKey, ManagedObjectContext::UpdatedObjectsKey,
                                       ManagedObjectContext::DeletedObjectsKey})
                for (BaseObject *object : ManagedObjectContext::objectsForKey(notification, key))
                    if (object && object->entityName() == self->m_texts.entityName) {
                        // One refresh, once the change is complete.
                        self->m_refreshScheduled = true;
                        // A zero timer fires when control is back in the event loop, so three
                        // changes notified in a row cause one refresh.
                        QTimer::singleShot(0, self, [self] {
                            if (!self)
                                return;
                            // Cleared before the update, so that a change notified during it can
                            // schedule another refresh.
                            self->m_refreshScheduled = false;
                            self->updateObjects();
                        });
                        return;
                    }
        });
}

void SavedObjectsGalleryPane::updateObjects()
{
    if (m_galleryTornDown)
        return;
    ManagedObjectContext *context = managedObjectContext();
    QList<BaseObject *> objects;
    if (context)
        for (BaseObject *o : context->allObjectsOfEntity(m_texts.entityName))
            if (o && !o->isDeleted())
                objects << o;
    // Oldest first. The stable sort keeps objects with equal dates in the order the context gave,
    // so they do not swap places among themselves.
    std::stable_sort(objects.begin(), objects.end(), [](BaseObject *a, BaseObject *b) {
        return a->value(QStringLiteral("date")).toDateTime() < b->value(QStringLiteral("date")).toDateTime();
    });
    m_current = objects;
    QList<BaseObject *> kept;
    for (BaseObject *o : std::as_const(m_selection))
        if (m_current.contains(o))
            kept << o;
    m_selection = kept;
    if (m_model)
        m_model->reset();
    setSelectedObjects(m_selection);
    QWidget *view = contentView();
    if (!m_current.isEmpty()) {
        if (m_collectionView)
            m_collectionView->show();
        updateCollectionViewContentInsets();
        if (m_errorBadgeLayer) {
            // Hidden at once and deleted later. Clearing the pointer lets the next empty list
            // create a new badge.
            m_errorBadgeLayer->hide();
            m_errorBadgeLayer->deleteLater();
            m_errorBadgeLayer = nullptr;
        }
    } else {
        if (m_collectionView)
            m_collectionView->hide();
        // Created only if none is there, so repeated refreshes of an empty gallery do not stack
        // badges.
        if (!m_errorBadgeLayer && view)
            m_errorBadgeLayer = ErrorBadgeLayer::showErrorBadgeWithString(
                text(m_texts.emptyKey), QColor(), QColor(), m_texts.iconName, view, 0, 0, 0, 0);
    }
    updateButtomBarButtons();
}

void SavedObjectsGalleryPane::setSelectedObjects(const QList<BaseObject *> &objects)
{
    // The selection is built anew: in read-only mode it stays empty whatever is passed, and
    // otherwise only members of m_current get in, each once.
    m_selection.clear();
    if (!isReadOnly())
        for (BaseObject *o : objects)
            if (m_current.contains(o) && !m_selection.contains(o))
                m_selection << o;
    if (m_collectionView && m_model) {
        // select() emits selectionChanged before it returns, and selectionChangedInView() would
        // then rewrite m_selection from the view. The flag keeps that handler out while the code
        // itself sets the selection.
        m_updatingSelection = true;
        QItemSelection selection;
        for (BaseObject *o : std::as_const(m_selection)) {
            // The position in m_current is the model row. It cannot be -1, because the loop above
            // let in only members of that list.
            const QModelIndex index = m_model->index(int(m_current.indexOf(o)));
            selection.select(index, index);
        }
        // One call replaces the old selection, so an empty one clears the view as well.
        m_collectionView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        m_updatingSelection = false;
    }
    updateButtomBarButtons();
}

void SavedObjectsGalleryPane::selectionChangedInView()
{
    if (m_updatingSelection || !m_collectionView)
        return;
    // The way back from the view: selected rows are turned into objects through m_current, which
    // is right only while the model and the list match.
    m_selection.clear();
    if (!isReadOnly())
        for (const QModelIndex &index : m_collectionView->selectionModel()->selectedIndexes())
            if (BaseObject *o = m_current.value(index.row()))
                m_selection << o;
    updateButtomBarButtons();
}

bool SavedObjectsGalleryPane::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed; the event goes on to the base class and is not consumed.
    if (watched == contentView() && event->type() == QEvent::Resize)
        updateCollectionViewContentInsets();
    return BaseFunctionPaneController::eventFilter(watched, event);
}

void SavedObjectsGalleryPane::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    updateCollectionViewContentInsets();
}

void SavedObjectsGalleryPane::updateCollectionViewContentInsets()
{
    // The grid lies between the bars (an item view keeps its viewport margins for itself).
    QWidget *view = contentView();
    // A content view of 800 by 600 with a top margin of 40 and a bottom margin of 50 gives a grid
    // at y 40, 800 wide and 510 high.
    if (m_collectionView && view)
        m_collectionView->setGeometry(view->rect().adjusted(0, topLayoutMargin(), 0, -bottomLayoutMargin()));
}

// Bottom bar ------------------------------------------------------------------------------------

void SavedObjectsGalleryPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    // The base class has added its own views by now. A read-only gallery gets none of the three
    // buttons, which is why later code checks each of them for null.
    if (!bar || m_galleryTornDown || isReadOnly())
        return;
    QPointer<SavedObjectsGalleryPane> self(this);
    // Makes a button only while its field is empty, so filling a bar again reuses the buttons that
    // still exist. The fields are QPointers and turn null when a button is deleted elsewhere. The
    // click handler holds the pane weakly and does nothing once it is gone.
    const auto button = [&](QPointer<ButtonBarButton> &field, const char *image, const char *label,
                            void (SavedObjectsGalleryPane::*method)()) {
        if (!field)
            field = PaneBarButtons::makeButton(QString::fromLatin1(image), text(label), QString(),
                                               [self, method](QWidget *) {
                                                   if (self)
                                                       (self.data()->*method)();
                                               },
                                               ButtonBarButton::EdgeInsets());
        bar->addView(field, true, ButtonBar::Center);
    };
    button(m_editButton, "EditObjectButton", m_texts.editKey, &SavedObjectsGalleryPane::edit);
    button(m_removeButton, "LargeRemoveButton", m_texts.removeKey,
           &SavedObjectsGalleryPane::deleteSelectedWithSafetyQuestion);
    button(m_renameButton, "RenameButton", m_texts.renameKey, &SavedObjectsGalleryPane::rename);
    // New buttons take their enabled state from the current selection at once, without waiting for
    // it to change.
    updateButtomBarButtons();
}

void SavedObjectsGalleryPane::updateButtomBarButtons()
{
    // With two objects selected only Remove is enabled. Edit and Rename need exactly one, and Edit
    // also needs the editor pane to be available.
    const qsizetype count = m_selection.size();
    if (m_removeButton)
        m_removeButton->setEnabled(count >= 1);
    if (m_editButton)
        m_editButton->setEnabled(count == 1 && isFunctionPaneAvailable(m_texts.editorPaneName));
    if (m_renameButton)
        m_renameButton->setEnabled(count == 1);
}

// Actions ---------------------------------------------------------------------------------------

void SavedObjectsGalleryPane::edit()
{
    PathPaneContainerController *container = pathPaneContainerController();
    // The conditions of the button are tested again, because a double click gets here without it.
    if (m_selection.size() != 1 || !container || !isFunctionPaneAvailable(m_texts.editorPaneName))
        return;
    auto description = FunctionPaneDescription::create(m_texts.editorPaneName, managedObjectContext());
    // The variant holds a BaseObject pointer, the type SavedObjectEditorSupport::liveSavedObject()
    // reads back before it casts. Storing a pointer to a derived class would change the variant's
    // type.
    description->setAttribute(m_texts.editorAttribute, QVariant::fromValue(m_selection.first()));
    container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

void SavedObjectsGalleryPane::itemHasBeenDoubleClicked(BaseObject *object)
{
    if (isReadOnly() || !object)
        return;
    // edit() works on m_selection, so the clicked object has to become the only selected one
    // first.
    setSelectedObjects({object});
    edit();
}

void SavedObjectsGalleryPane::rename()
{
    if (m_selection.size() != 1 || isReadOnly())
        return;
    auto sheet = std::make_shared<CustomSaveSheetController>(m_selection.first()->value(QStringLiteral("title")).toString());
    sheet->setIcon(TQDrawing_ImagesHelper::imageNamed(m_texts.iconName, true));
    sheet->setMessageText(text(m_texts.renameMessageKey));
    sheet->setInformativeText(text(m_texts.renameInformativeKey));
    // Makes this pane the receiver of saveChanges(), which is where the new title is written.
    sheet->setDelegate(this);
    sheet->setDiscardButtonHidden(true);
    // The member keeps the sheet alive after this method returns and lets teardown() detach it. A
    // second rename replaces the former sheet here.
    m_renameSheet = sheet;
    sheet->openSheetForWindow(contentView() ? contentView()->window() : nullptr);
}

void SavedObjectsGalleryPane::saveChanges(CustomSaveSheetController *sheet)
{
    // Tested again, since the selection and the mode can change while the sheet is open. The name
    // goes to the object selected at this moment; with none or several, nothing is written.
    if (!sheet || m_galleryTornDown || m_selection.size() != 1 || isReadOnly())
        return;
    m_selection.first()->setValue(QStringLiteral("title"), sheet->saveName());
    // The grid is not refreshed from here: the observer set when the pane was added reacts to the
    // changed object.
    if (ManagedObjectContext *context = managedObjectContext())
        context->processPendingChanges();
}

void SavedObjectsGalleryPane::deleteSelectedWithSafetyQuestion()
{
    if (m_selection.isEmpty() || isReadOnly())
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Once the user has chosen not to be asked again, deletion starts without a question.
    if (defaults.boolForKey(m_texts.suppressDeleteAlertKey)) {
        deleteSelectedNow();
        return;
    }
    Question question(text(m_texts.deleteMessageKey));
    question.setIconName(m_texts.iconName);
    question.setOkButtonTitle(L10n::core(QStringLiteral("_Common_DeleteButton"), QStringLiteral("CoreCommon")));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    // The check box counts only with Delete: a cancelled question keeps asking.
    question.setQuestionIdentifierToTrackDoNotAskAgain(m_texts.suppressDeleteAlertKey);
    QPointer<SavedObjectsGalleryPane> self(this);
    const QString key = m_texts.suppressDeleteAlertKey;
    QuestionPresentationHelper::showQuestion(&question, contentView() ? contentView()->window() : nullptr,
                                             [self, key](int answer) {
                                                 // Any answer but Delete leaves both the objects and
                                                 // the stored setting as they are.
                                                 if (!self || answer != Question::OKAnswer)
                                                     return;
                                                 // The first question is a local of the enclosing
                                                 // method, so the handler does not refer to it. A
                                                 // second one with the same identifier tells whether
                                                 // the box was checked.
                                                 Question asked;
                                                 asked.setQuestionIdentifierToTrackDoNotAskAgain(key);
                                                 if (asked.shouldNotBeAskedAgain())
                                                     UserDefaults::standardUserDefaults().setBool(key, true);
                                                 self->deleteSelectedNow();
                                             });
}

void SavedObjectsGalleryPane::deleteSelectedNow()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    // The loop runs over its own list, so a change to m_selection during the deletions cannot
    // disturb it.
    const QList<BaseObject *> doomed = m_selection;
    for (BaseObject *o : doomed)
        context->deleteObject(o);
    // Called once after the loop, so the deletions are processed together.
    context->processPendingChanges();
}

void SavedObjectsGalleryPane::teardown()
{
    if (!m_galleryTornDown) {
        // Set first, so that anything called during the steps below already finds the gallery
        // closed. A refresh scheduled earlier still fires, but updateObjects() then returns at
        // once.
        m_galleryTornDown = true;
        NotificationCenter::defaultCenter().removeObserver(this);
        if (m_renameSheet) {
            // Detached before it is released, so a sheet still held elsewhere cannot call back
            // into this pane.
            m_renameSheet->setDelegate(nullptr);
            m_renameSheet.reset();
        }
        // The lists hold plain pointers to objects of the context, so none are kept beyond this
        // point. The model is not reset, but its lookups now find null and give empty data.
        m_current.clear();
        m_selection.clear();
        // Only buttons that no bar has taken in are deleted here; the others belong to their
        // parent widget.
        for (ButtonBarButton *b : {m_editButton.data(), m_removeButton.data(), m_renameButton.data()})
            if (b && !b->parentWidget())
                delete b;
    }
    // Outside the guard, so the base class is called each time.
    BaseFunctionPaneController::teardown();
}

// Items -----------------------------------------------------------------------------------------

QSize SavedObjectsGalleryItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The same size for each item, whatever its content, as the view's uniform item sizes require.
    return SavedObjectsGalleryPane::ItemSize;
}

void SavedObjectsGalleryItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    // The view uses one painter for many items, so pen, font and render hint must be put back at
    // the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(option.rect).adjusted(2, 2, -2, -2);
    // Selection shows as a rounded patch in the highlight colour at 20 percent opacity, drawn
    // first so that picture and text lie on top.
    if (option.state & QStyle::State_Selected) {
        QColor tint = option.palette.color(QPalette::Highlight);
        tint.setAlphaF(0.2);
        QPainterPath path;
        path.addRoundedRect(r, 12, 12);
        painter->fillPath(path, tint);
    }
    // The 64 are 10 above the picture and 54 below for the text. An item of 200 by 200 at the
    // origin gives a picture area of 176 by 132 from y 12 to 144, the title from 150 to 170 and
    // the date from 170 to 188, which leaves 10 to the lower edge at 198.
    const QRectF imageArea(r.left() + 10, r.top() + 10, r.width() - 20, r.height() - 64);
    const QImage thumbnail = index.data(ThumbnailRole).value<QImage>();
    if (!thumbnail.isNull()) {
        QSizeF size = thumbnail.size();
        // Scales up as well as down: a thumbnail of 400 by 200 in an area of 176 by 132 becomes
        // 176 by 88 and is then centred in the area.
        size.scale(imageArea.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(imageArea.center());
        painter->drawImage(target, thumbnail);
        painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
        painter->drawRect(target);
    }
    QFont titleFont = option.font;
    titleFont.setBold(true);
    painter->setFont(titleFont);
    painter->setPen(option.palette.color(QPalette::Text));
    const QRectF titleRect(r.left() + 6, imageArea.bottom() + 6, r.width() - 12, 20);
    // Shortened with the metrics of the bold font it is drawn in; those of the regular font would
    // let long titles run past the edge.
    painter->drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetricsF(titleFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                          titleRect.width()));
    QFont dateFont = option.font;
    dateFont.setPointSizeF(option.font.pointSizeF() * 0.9);
    painter->setFont(dateFont);
    painter->setPen(CommonColorsHelper::secondaryLabelColor());
    const QDateTime date = index.data(DateRole).toDateTime();
    // An object without a valid date, or one already deleted, gets no date line.
    if (date.isValid())
        painter->drawText(QRectF(titleRect.left(), titleRect.bottom(), titleRect.width(), 18),
                          Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                          DateParser::stringFromDateAndTimeInDefaultFormat(date));
    painter->restore();
}
