/*
 * Wraps a sectioned view in a sheet and adds a bar with a Done button that closes it. Title and
 * minimum size are asked of the view while the sheet still points to it; after teardown the title
 * is empty and the size is the base sheet's. Building the content also changes who deletes the
 * view, which m_contentAssigned records for teardown().
 */
#include "familysearch/FamilySearchSectionedViewSheet.h"

#include "familysearch/FamilySearchBaseSectionedView.h"
#include "platform/L10n.h"

#include <QHBoxLayout>

FamilySearchSectionedViewSheet::FamilySearchSectionedViewSheet(FamilySearchBaseSectionedView *sectionedView,
                                                               QObject *parent)
    : FamilySearchBaseSheet(sectionedView ? sectionedView->documentManager() : nullptr, parent)
    , m_sectionedView(sectionedView)
{
}

FamilySearchSectionedViewSheet::~FamilySearchSectionedViewSheet()
{
    // Virtual dispatch in a destructor stops at this class, so an override of teardown() in a
    // subclass does not run from here.
    teardown();
}

void FamilySearchSectionedViewSheet::teardown()
{
    if (m_sectionedView) {
        FamilySearchBaseSectionedView *view = m_sectionedView;
        // Cleared before the view is torn down, so a repeated call, such as the destructor's after
        // an explicit teardown(), skips this block and reaches only the base.
        m_sectionedView = nullptr;
        view->teardown();
        // Until the sheet took it as its content, the view is the sheet's alone.
        if (!m_contentAssigned)
            delete view;
    }
    FamilySearchBaseSheet::teardown();
}

QString FamilySearchSectionedViewSheet::titleForHeader() const
{
    return m_sectionedView ? m_sectionedView->proposedTitle() : QString();
}

QSize FamilySearchSectionedViewSheet::minSheetSize() const
{
    return m_sectionedView ? m_sectionedView->minimumViewSize() : FamilySearchBaseSheet::minSheetSize();
}

void FamilySearchSectionedViewSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    if (!m_sectionedView)
        return;
    m_sectionedView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContentView(m_sectionedView);
    m_contentAssigned = true;

    auto *bar = new QWidget;
    bar->resize(500, 64);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 12, 0);
    // The stretch takes the spare width and pushes Done to the right edge.
    layout->addStretch(1);
    m_doneButton = new QPushButton(L10n::core(QStringLiteral("_Common_Done"), QStringLiteral("CoreCommon")), bar);
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    m_doneButton->setDefault(true);
    m_doneButton->setAutoDefault(true);
    m_doneButton->setMinimumWidth(m_doneButton->sizeHint().width() + 24);
    connect(m_doneButton, &QPushButton::clicked, this, [this] { close(this); });
    layout->addWidget(m_doneButton, 0, Qt::AlignVCenter);
    setBottomBarContentView(bar);
}
