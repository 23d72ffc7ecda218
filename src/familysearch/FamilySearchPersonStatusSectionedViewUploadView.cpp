/*
 * Lays out an upload section and keeps it in step with a status handler. The constructor builds
 * the widgets once, update() fills them from the handler's present state, and upload() hands the
 * local person to the handler and calls update() again when the answer arrives. The handler is
 * never stored: statusHandler() asks the owning sectioned view each time, so both methods must
 * cope with getting null. The widgets are held in QPointers, which turn null once teardown() has
 * deleted the content view.
 */
#include "familysearch/FamilySearchPersonStatusSectionedViewUploadView.h"

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchPersonStatusHandler.h"
#include "core/model/Person.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "platform/L10n.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchPersonStatusSectionedViewUploadView::FamilySearchPersonStatusSectionedViewUploadView(
    FamilySearchBaseSectionedView *handlerView)
    : FamilySearchSectionedViewBaseSectionView(handlerView)
{
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    auto *layout = new QVBoxLayout(m_contentView);
    layout->setContentsMargins(60, 40, 60, 40);
    layout->setSpacing(14);
    // This stretch of 1 and the closing stretch of 2 share the spare height, so the content sits
    // above the middle: of 90 spare pixels, 30 go above it and 60 below.
    layout->addStretch(1);
    m_explanationLabel = new QLabel(m_contentView);
    m_explanationLabel->setObjectName(QStringLiteral("explanationLabel"));
    m_explanationLabel->setWordWrap(true);
    m_explanationLabel->setAlignment(Qt::AlignCenter);
    // The text will contain a person's name. Plain text keeps a name with angle brackets from
    // being read as markup.
    m_explanationLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_explanationLabel);
    m_checkMatchesTabLabel = new QLabel(text("_FamilySearchPersonStatusSectionedViewUploadView_CheckMatchesHint"), m_contentView);
    m_checkMatchesTabLabel->setObjectName(QStringLiteral("checkMatchesTabLabel"));
    m_checkMatchesTabLabel->setWordWrap(true);
    m_checkMatchesTabLabel->setAlignment(Qt::AlignCenter);
    QFont bold = m_checkMatchesTabLabel->font();
    bold.setBold(true);
    m_checkMatchesTabLabel->setFont(bold);
    m_checkMatchesTabLabel->hide();
    layout->addWidget(m_checkMatchesTabLabel);
    m_uploadButton = new QPushButton(text("_FamilySearchPersonStatusSectionedViewUploadView_UploadButton"), m_contentView);
    m_uploadButton->setObjectName(QStringLiteral("uploadButton"));
    // In a dialog, an auto-default button can be triggered by the Return key. An upload has to be
    // a deliberate click.
    m_uploadButton->setAutoDefault(false);
    layout->addWidget(m_uploadButton, 0, Qt::AlignHCenter);
    m_notAvailableLabel = new QLabel(text("_FamilySearchPersonStatusSectionedViewUploadView_NotAvailable"), m_contentView);
    m_notAvailableLabel->setObjectName(QStringLiteral("notAvailableLabel"));
    m_notAvailableLabel->setWordWrap(true);
    m_notAvailableLabel->setAlignment(Qt::AlignCenter);
    m_notAvailableLabel->setForegroundRole(QPalette::PlaceholderText);
    m_notAvailableLabel->hide();
    layout->addWidget(m_notAvailableLabel);
    layout->addStretch(2);
    m_contentView->setGeometry(rect());
    connect(m_uploadButton, &QPushButton::clicked, this, &FamilySearchPersonStatusSectionedViewUploadView::upload);
}

FamilySearchPersonStatusSectionedViewUploadView::~FamilySearchPersonStatusSectionedViewUploadView()
{
    teardown();
}

void FamilySearchPersonStatusSectionedViewUploadView::teardown()
{
    // The labels and the button are children of this widget and go with it. The QPointer is null
    // afterwards, so the second call, from the destructor, deletes nothing.
    delete m_contentView;
    FamilySearchSectionedViewBaseSectionView::teardown();
}

FamilySearchPersonStatusHandler *FamilySearchPersonStatusSectionedViewUploadView::statusHandler() const
{
    // Gives null when the owning view is of another class, as well as when it has no handler.
    auto *view = qobject_cast<FamilySearchPersonStatusSectionedView *>(handlerView());
    return view ? view->familySearchPersonStatusHandler() : nullptr;
}

void FamilySearchPersonStatusSectionedViewUploadView::update()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    if (!handler || !m_contentView)
        return;
    // The person may be null; the explanation then gets an empty name in place of its %1.
    Person *person = handler->localPerson();
    m_explanationLabel->setText(text("_FamilySearchPersonStatusSectionedViewUploadView_Explanation")
                                    .arg(person ? person->fullName() : QString()));
    m_checkMatchesTabLabel->setVisible(!handler->matchResultsToDisplay().isEmpty());
    const bool canUpload = handler->canUploadLocalPerson();
    m_uploadButton->setEnabled(canUpload);
    // A database that cannot change cannot take the new link.
    m_notAvailableLabel->setVisible(handler->documentManager() && handler->documentManager()->isReadOnly());
}

void FamilySearchPersonStatusSectionedViewUploadView::upload()
{
    FamilySearchPersonStatusHandler *handler = statusHandler();
    if (!handler)
        return;
    // Pressed once: the button stays off until the sections are built again.
    m_uploadButton->setEnabled(false);
    // The answer can arrive after this view is gone, so the QPointer is tested before any member
    // is touched. The result flag is ignored: after success or failure alike, update() reads the
    // state from the handler again.
    handler->uploadLocalPersonAsNewPersonToFamilySearch(handler->localPerson(), [this, self = QPointer(this)](bool) {
        if (self)
            update();
    });
}

void FamilySearchPersonStatusSectionedViewUploadView::resizeEvent(QResizeEvent *event)
{
    FamilySearchSectionedViewBaseSectionView::resizeEvent(event);
    // No layout manages the content view, so it has to be fitted by hand on each resize. It is
    // null after teardown().
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

ALR_REGISTER_FAMILYSEARCH_SECTION_VIEW(FamilySearchPersonStatusSectionedViewUploadView)
